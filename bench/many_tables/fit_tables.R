# The other side of the many-tables benchmark: every count file of a folder
# fitted in one R process, as an analyst would do it in R. Equal variance:
# a probit GLM (one intercept per row, the criterion, and the Signal shift
# mu_s). Unequal variance: nlminb on the negative log-likelihood in mu_s,
# log sigma_s and the criteria, started from the GLM's estimates.
#
# R is not one of the project's dependencies; for the benchmark only:
#   apt-get install r-base-core
# Usage: Rscript fit_tables.R FOLDER  (writes one line per file and model)

# The shared fits, from this script's own folder.
script <- sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))
source(file.path(dirname(script), "binormal_fits.R"))
args <- commandArgs(trailingOnly = TRUE)
files <- count_files(args[1])

fit_equal <- function(counts) equal_estimates(equal_glm(counts), nrow(counts))

fit_unequal <- function(counts, equal) {
  fit <- unequal_nlminb(counts, equal)
  list(mu = fit$par[1], sigma = exp(fit$par[2]), nll = fit$objective)
}

for (file in files) {
  counts <- as.matrix(read.csv(file, header = FALSE))
  equal <- fit_equal(counts)
  unequal <- fit_unequal(counts, equal)
  cat(basename(file), "equal", equal$mu, 1, "\n")
  cat(basename(file), "unequal", unequal$mu, unequal$sigma, "\n")
}
