# The other side of the many-tables benchmark: every count file of a folder
# fitted in one R process, as an analyst would do it in R. Equal variance:
# a probit GLM (one intercept per row, the criterion, and the Signal shift
# mu_s). Unequal variance: nlminb on the negative log-likelihood in mu_s,
# log sigma_s and the criteria, started from the GLM's estimates.
#
# R is not one of the project's dependencies; for the benchmark only:
#   apt-get install r-base-core
# Usage: Rscript fit_tables.R FOLDER  (writes one line per file and model)

args <- commandArgs(trailingOnly = TRUE)
files <- sort(list.files(args[1], pattern = "\\.csv$", full.names = TRUE))

fit_equal <- function(counts) {
  rows <- nrow(counts)
  yes <- c(counts[, 1], counts[, 3])
  no <- c(counts[, 2], counts[, 4])
  row <- factor(rep(seq_len(rows), 2))
  signal <- rep(c(0, 1), each = rows)
  # One row: a single intercept (a factor needs two levels).
  form <- if (rows == 1) cbind(yes, no) ~ 1 + signal else cbind(yes, no) ~ 0 + row + signal
  fit <- suppressWarnings(glm(form, family = binomial(link = "probit")))
  coefs <- coef(fit)
  list(mu = unname(coefs["signal"]), lambda = -unname(coefs[seq_len(rows)]), nll = -as.numeric(logLik(fit)))
}

neg_log_lik <- function(p, counts) {
  rows <- nrow(counts)
  mu <- p[1]
  sigma <- exp(p[2])
  lambda <- p[2 + seq_len(rows)]
  fa <- pnorm(-lambda, log.p = TRUE)
  cr <- pnorm(lambda, log.p = TRUE)
  hit <- pnorm((mu - lambda) / sigma, log.p = TRUE)
  miss <- pnorm((lambda - mu) / sigma, log.p = TRUE)
  -sum(counts[, 1] * fa + counts[, 2] * cr + counts[, 3] * hit + counts[, 4] * miss)
}

fit_unequal <- function(counts, equal) {
  start <- c(equal$mu, 0, equal$lambda)
  start[!is.finite(start)] <- 0
  fit <- nlminb(start, neg_log_lik, counts = counts)
  list(mu = fit$par[1], sigma = exp(fit$par[2]), nll = fit$objective)
}

for (file in files) {
  counts <- as.matrix(read.csv(file, header = FALSE))
  equal <- fit_equal(counts)
  unequal <- fit_unequal(counts, equal)
  cat(basename(file), "equal", equal$mu, 1, "\n")
  cat(basename(file), "unequal", unequal$mu, unequal$sigma, "\n")
}
