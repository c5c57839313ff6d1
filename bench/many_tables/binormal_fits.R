# What both R sides of the many-tables benchmark fit, kept in one place so
# that the two time the same fits: the equal-variance probit GLM of a count
# table and the unequal-variance negative log-likelihood nlminb minimises.

# The GLM: one intercept per row (the criterion) and the Signal shift mu_s.
equal_glm <- function(counts) {
  rows <- nrow(counts)
  yes <- c(counts[, 1], counts[, 3])
  no <- c(counts[, 2], counts[, 4])
  row <- factor(rep(seq_len(rows), 2))
  signal <- rep(c(0, 1), each = rows)
  # One row: a single intercept (a factor needs two levels).
  form <- if (rows == 1) cbind(yes, no) ~ 1 + signal else cbind(yes, no) ~ 0 + row + signal
  suppressWarnings(glm(form, family = binomial(link = "probit")))
}

# The GLM's estimates as the unequal-variance fit starts from them.
equal_estimates <- function(fit, rows) {
  coefs <- coef(fit)
  list(mu = unname(coefs["signal"]), lambda = -unname(coefs[seq_len(rows)]), nll = -as.numeric(logLik(fit)))
}

# In mu_s, log sigma_s and the criteria.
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

# nlminb from the GLM's estimates (a criterion the GLM sent off starts at 0).
unequal_nlminb <- function(counts, equal) {
  start <- c(equal$mu, 0, equal$lambda)
  start[!is.finite(start)] <- 0
  nlminb(start, neg_log_lik, counts = counts)
}

# The count files of a folder, in name order.
count_files <- function(folder) sort(list.files(folder, pattern = "\\.csv$", full.names = TRUE))
