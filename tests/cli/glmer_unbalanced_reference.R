# The equal-variance hierarchical model of tests/cli/data/hierarchy-study.csv
# without participant p2's condition c2 (an unbalanced study) and of its
# condition c1 alone (one condition), as lme4's glmer fits them with the
# Laplace approximation: a probit binomial model with one fixed effect per
# table row, the condition effects on the signal indicator and a random
# slope of the signal indicator per participant. Each fit is polished on
# glmer's own deviance function.
# Run: Rscript tests/cli/glmer_unbalanced_reference.R
suppressMessages(library(lme4))

study <- read.csv("tests/cli/data/hierarchy-study.csv")
study$row <- ave(seq_len(nrow(study)), study$participant, study$condition, FUN = seq_along)

fit <- function(d) {
  long <- rbind(data.frame(p = d$participant, cond = d$condition, crit = interaction(d$participant, d$condition, d$row),
                           signal = 0, yes = d$yes_noise, no = d$no_noise),
                data.frame(p = d$participant, cond = d$condition, crit = interaction(d$participant, d$condition, d$row),
                           signal = 1, yes = d$yes_signal, no = d$no_signal))
  long$p <- factor(long$p); long$cond <- factor(long$cond); long$crit <- droplevels(long$crit)
  f <- if (nlevels(long$cond) > 1) cbind(yes, no) ~ 0 + crit + cond:signal + (0 + signal | p)
       else cbind(yes, no) ~ 0 + crit + signal + (0 + signal | p)
  control <- glmerControl(optimizer = "bobyqa", optCtrl = list(maxfun = 1e5), tolPwrss = 1e-13)
  g <- glmer(f, data = long, family = binomial(link = "probit"), nAGQ = 1, control = control)
  dev <- glmer(f, data = long, family = binomial(link = "probit"), nAGQ = 1, devFunOnly = TRUE,
               control = glmerControl(tolPwrss = 1e-13))
  start <- c(getME(g, "theta"), fixef(g))
  polished <- nlminb(start, dev, lower = c(0, rep(-Inf, length(start) - 1)),
                     control = list(rel.tol = 1e-15, x.tol = 1e-15, eval.max = 1e5, iter.max = 1e4))
  polished <- optim(polished$par, dev, method = "BFGS", control = list(reltol = 1e-16, maxit = 1e4))
  constant <- sum(lchoose(long$yes + long$no, long$yes))
  cat(sprintf("-log L (without the binomial coefficients) %.12f, tau_mu %.12f\n",
              polished$value / 2 + constant, abs(polished$par[1])))
}

cat("unbalanced: "); fit(study[!(study$participant == "p2" & study$condition == "c2"), ])
cat("one condition: "); fit(study[study$condition == "c1", ])
