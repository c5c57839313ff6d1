# The many-tables benchmark's R side with intervals: the fits of
# fit_tables.R, then the 95 % profile-likelihood intervals of mu_s (both
# models) and sigma_s (unequal variance), as an analyst would get them in R:
# confint of the GLM (MASS's profile), and for nlminb's fit a root search
# (uniroot) on the profile deviance, each of its points an nlminb fit with
# the quantity held, started from the estimates.
#
# R is not one of the project's dependencies; for the benchmark only:
#   apt-get install r-base-core
# Usage: Rscript fit_tables_profiles.R FOLDER  (one line per file and model)

# The shared fits, from this script's own folder.
script <- sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))
source(file.path(dirname(script), "binormal_fits.R"))
args <- commandArgs(trailingOnly = TRUE)
files <- count_files(args[1])
bound <- qchisq(0.95, 1)

fit_equal <- function(counts) {
  fit <- equal_glm(counts)
  interval <- tryCatch(suppressWarnings(suppressMessages(confint(fit, "signal"))),
                       error = function(e) c(NA, NA))
  c(equal_estimates(fit, nrow(counts)), list(interval = unname(interval)))
}

# The profile deviance less the bound with p[index] held at value.
profile_excess <- function(value, index, fit, counts) {
  inner <- nlminb(fit$par[-index], function(q) {
    p <- append(q, value, after = index - 1)
    neg_log_lik(p, counts)
  })
  2 * (inner$objective - fit$objective) - bound
}

# One end: steps outward, doubling, until the deviance passes the bound,
# then uniroot in the bracket; NA where it stays within the bound.
profile_end <- function(index, fit, counts, direction) {
  estimate <- fit$par[index]
  excess <- function(value) profile_excess(value, index, fit, counts)
  step <- 0.25
  while (step < 64 && excess(estimate + direction * step) < 0) step <- step * 2
  if (step >= 64) return(NA)
  ends <- sort(c(estimate, estimate + direction * step))
  tryCatch(uniroot(excess, ends, tol = 1e-7)$root, error = function(e) NA)
}

profile_interval <- function(index, fit, counts) {
  c(profile_end(index, fit, counts, -1), profile_end(index, fit, counts, 1))
}

fit_unequal <- function(counts, equal) {
  fit <- unequal_nlminb(counts, equal)
  list(mu = fit$par[1], sigma = exp(fit$par[2]), nll = fit$objective,
       mu_interval = profile_interval(1, fit, counts),
       sigma_interval = exp(profile_interval(2, fit, counts)))
}

for (file in files) {
  counts <- as.matrix(read.csv(file, header = FALSE))
  equal <- fit_equal(counts)
  unequal <- fit_unequal(counts, equal)
  cat(basename(file), "equal", equal$mu, equal$interval, 1, "\n")
  cat(basename(file), "unequal", unequal$mu, unequal$mu_interval, unequal$sigma, unequal$sigma_interval, "\n")
}
