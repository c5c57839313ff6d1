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

args <- commandArgs(trailingOnly = TRUE)
files <- sort(list.files(args[1], pattern = "\\.csv$", full.names = TRUE))
bound <- qchisq(0.95, 1)

fit_equal <- function(counts) {
  rows <- nrow(counts)
  yes <- c(counts[, 1], counts[, 3])
  no <- c(counts[, 2], counts[, 4])
  row <- factor(rep(seq_len(rows), 2))
  signal <- rep(c(0, 1), each = rows)
  form <- if (rows == 1) cbind(yes, no) ~ 1 + signal else cbind(yes, no) ~ 0 + row + signal
  fit <- suppressWarnings(glm(form, family = binomial(link = "probit")))
  coefs <- coef(fit)
  interval <- tryCatch(suppressWarnings(suppressMessages(confint(fit, "signal"))),
                       error = function(e) c(NA, NA))
  list(mu = unname(coefs["signal"]), lambda = -unname(coefs[seq_len(rows)]), nll = -as.numeric(logLik(fit)),
       interval = unname(interval))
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
  start <- c(equal$mu, 0, equal$lambda)
  start[!is.finite(start)] <- 0
  fit <- nlminb(start, neg_log_lik, counts = counts)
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
