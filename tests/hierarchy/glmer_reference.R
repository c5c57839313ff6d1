# The equal-variance hierarchical model as lme4's glmer fits it: a probit
# binomial model with one fixed effect per table row (its criterion, as
# -lambda), the condition effects on the signal indicator (beta_c) and a
# random slope of the signal indicator per participant (u_j, SD tau_mu).
# Each fit is polished from glmer's end on its own deviance function with
# tight tolerances, so the values hold to far better than the test's 1e-5.
# Prints the study's counts and the reference values as C++ literals.
# Run: Rscript tests/hierarchy/glmer_reference.R
suppressMessages(library(lme4))

set.seed(20270104)
participants <- 8; conditions <- 2; rows <- 3; trials <- 50
criteria <- c(-0.3, 0.4, 1.1)
beta <- c(1.0, 1.5); tau <- 0.5
d <- NULL
for (j in 1:participants) {
  u <- rnorm(1, 0, tau)
  for (c in 1:conditions) for (k in 1:rows) {
    lam <- criteria[k] + rnorm(1, 0, 0.2)
    yn <- rbinom(1, trials, pnorm(-lam)); ys <- rbinom(1, trials, pnorm(beta[c] + u - lam))
    d <- rbind(d, data.frame(j = j, c = c, k = k, yn = yn, ys = ys))
  }
}
cat("// participant, condition, YES/Noise, NO/Noise, YES/Signal, NO/Signal\n")
for (i in seq_len(nrow(d))) cat(sprintf("{%d, %d, %d, %d, %d, %d},\n", d$j[i] - 1, d$c[i] - 1, d$yn[i], trials - d$yn[i], d$ys[i], trials - d$ys[i]))

long <- rbind(data.frame(p = d$j, cond = d$c, crit = interaction(d$j, d$c, d$k), signal = 0, yes = d$yn, no = trials - d$yn),
              data.frame(p = d$j, cond = d$c, crit = interaction(d$j, d$c, d$k), signal = 1, yes = d$ys, no = trials - d$ys))
long$p <- factor(long$p); long$cond <- factor(long$cond)
constant <- sum(lchoose(long$yes + long$no, long$yes))
# The saturated model's log-likelihood (each group's rate fitted exactly),
# without the binomial coefficients: glmer's quadrature deviance (nAGQ > 1)
# is the sum of the deviance residuals, -2 (log L - this), where its
# Laplace deviance is -2 log L itself.
rate <- long$yes / (long$yes + long$no)
saturated <- sum(ifelse(long$yes > 0, long$yes * log(rate), 0) + ifelse(long$no > 0, long$no * log(1 - rate), 0))

for (nagq in c(25, 1)) {
  f <- cbind(yes, no) ~ 0 + crit + cond:signal + (0 + signal | p)
  fit <- glmer(f, data = long, family = binomial(link = "probit"), nAGQ = nagq,
               control = glmerControl(optimizer = "bobyqa", optCtrl = list(maxfun = 1e5), tolPwrss = 1e-13))
  dev <- glmer(f, data = long, family = binomial(link = "probit"), nAGQ = nagq, devFunOnly = TRUE,
               control = glmerControl(tolPwrss = 1e-13))
  start <- c(getME(fit, "theta"), fixef(fit))
  polished <- nlminb(start, dev, lower = c(0, rep(-Inf, length(start) - 1)),
                     control = list(rel.tol = 1e-15, x.tol = 1e-15, eval.max = 1e5, iter.max = 1e4))
  polished <- optim(polished$par, dev, method = "BFGS", control = list(reltol = 1e-16, maxit = 1e4))
  par <- polished$par
  loglik <- if (nagq > 1) -polished$value / 2 + saturated else -polished$value / 2 - constant
  b <- par[grep("^cond", names(par))]
  cat(sprintf("// nAGQ = %d (glmer's own end: -2 log L %.12f, polished %.12f)\n", nagq, deviance(fit), polished$value))
  cat(sprintf("logLik (without the binomial coefficients) %.12f\n", loglik))
  cat(sprintf("tau_mu %.12f\n", abs(par[1])))
  cat(sprintf("beta %.12f %.12f\n", b[1], b[2]))
  first <- par[sprintf("crit1.%d.%d", rep(1:conditions, each = rows), rep(1:rows, conditions))]
  cat(sprintf("lambda of participant 1: %s\n", paste(sprintf("%.12f", -first), collapse = " ")))
}

# The model with one mu_s for both conditions, for the likelihood-ratio test
# of a condition effect (nAGQ = 25).
common <- cbind(yes, no) ~ 0 + crit + signal + (0 + signal | p)
fit <- glmer(common, data = long, family = binomial(link = "probit"), nAGQ = 25,
             control = glmerControl(optimizer = "bobyqa", optCtrl = list(maxfun = 1e5), tolPwrss = 1e-13))
dev <- glmer(common, data = long, family = binomial(link = "probit"), nAGQ = 25, devFunOnly = TRUE,
             control = glmerControl(tolPwrss = 1e-13))
polished <- nlminb(c(getME(fit, "theta"), fixef(fit)), dev, lower = c(0, rep(-Inf, length(fixef(fit)))),
                   control = list(rel.tol = 1e-15, x.tol = 1e-15, eval.max = 1e5, iter.max = 1e4))
cat(sprintf("// one mu_s, nAGQ = 25: logLik (without the binomial coefficients) %.12f, beta %.12f\n",
            -polished$objective / 2 + saturated, polished$par["signal"]))
