# The model methods against the command line's values.

json <- reference_json("eighteen-conditions.jsonl")[[1]]
fit <- suppressWarnings(qfit(example_path("eighteen-conditions.csv")))

test_that("logLik carries the parameters as df, so AIC is the program's and BIC uses the trials", {
  for (model in c("equal", "unequal")) {
    s <- json$statistics[[model]]
    ll <- logLik(fit, model = model)
    expect_same_number(ll, -s$neg_log_lik, model)
    expect_equal(attr(ll, "df"), length(json[[model]]$lambda) + if (model == "equal") 1L else 2L)
    expect_same_number(AIC(ll), s$aic, model)
  }
  expect_same_number(AIC(fit), json$statistics$unequal$aic)
  trials <- sum(utils::read.csv(example_path("eighteen-conditions.csv"), header = FALSE))
  expect_equal(nobs(fit), trials)
  expect_equal(BIC(fit), -2 * as.numeric(logLik(fit)) + log(trials) * 20)
})

test_that("coef and vcov name the free parameters; vcov's diagonal squares the standard errors", {
  expect_named(coef(fit, model = "equal"), c("mu_s", paste0("lambda_", 1:18)))
  expect_named(coef(fit), c("mu_s", "sigma_s", paste0("lambda_", 1:18)))
  expect_same_number(coef(fit), c(json$unequal$mu_s, json$unequal$sigma_s, json$unequal$lambda))
  v <- vcov(fit)
  expect_equal(dimnames(v), list(names(coef(fit)), names(coef(fit))))
  se <- json$statistics$unequal$se
  expect_equal(sqrt(diag(v)), stats::setNames(c(se$mu_s, se$sigma_s, se$lambda), names(coef(fit))),
               tolerance = 1e-14)
  expect_equal(v, t(v))
})

test_that("confint gives the profile intervals by default and the Wald ones on request", {
  s <- json$statistics$unequal
  expect_same_number(confint(fit)["d_a", ], json_ends(s$profile95$d_a))
  expect_same_number(confint(fit, "az", method = "wald"), json_ends(s$ci95$az))
  expect_equal(colnames(confint(fit)), c("2.5 %", "97.5 %"))
  expect_error(confint(fit, level = 0.9), class = "quillon_error")
})

test_that("summary holds the estimates, the tests of fit and the likelihood-ratio test", {
  s <- summary(fit)
  expect_s3_class(s, "summary.quillon_fit")
  expect_same_number(s$models$unequal$fit$G2, json$statistics$unequal$g2)
  expect_same_number(s$lr_test$p, json$statistics$lr_test$p)
  expect_output(print(s), "Likelihood-ratio test of equal variance")
  expect_output(print(fit), "Unequal variance:")
})

test_that("tidy, glance and augment give one row per quantity, per model and per table row", {
  t <- tidy(fit)
  expect_equal(nrow(t), 2 * (18 + 6))
  row <- t[t$model == "unequal" & t$term == "az", ]
  expect_same_number(c(row$conf.low, row$conf.high), json_ends(json$statistics$unequal$profile95$az))
  g <- glance(fit)
  expect_equal(g$model, c("equal", "unequal"))
  expect_same_number(g$AIC, c(json$statistics$equal$aic, json$statistics$unequal$aic))
  expect_same_number(g$lr.p[2], json$statistics$lr_test$p)
  a <- augment(fit)
  expect_equal(nrow(a), 18)
  expect_same_number(a$.zh, json$zh)
  expect_same_number(a$.lambda_unequal, json$unequal$lambda)
})

test_that("plot draws, and autoplot gives a ggplot where ggplot2 is installed", {
  file <- tempfile(fileext = ".pdf")
  grDevices::pdf(file)
  expect_invisible(plot(fit))
  grDevices::dev.off()
  expect_gt(file.size(file), 0)
  skip_if_not_installed("ggplot2")
  expect_s3_class(ggplot2::autoplot(fit), "ggplot")
})

test_that("the rating analysis is the default of a fit asked for it alone", {
  rating <- qfit(example_path("rating-five-categories.csv"), model = "rating")
  reference <- reference_json("rating-five-categories.jsonl")[[1]]
  expect_same_number(coef(rating), c(reference$rating$unequal$mu_s, reference$rating$unequal$sigma_s,
                                     reference$rating$unequal$lambda))
  expect_same_number(logLik(rating), -reference$rating$statistics$unequal$neg_log_lik)
  expect_error(coef(fit, analysis = "rating"), class = "quillon_error")
})
