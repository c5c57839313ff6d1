# The unequal-variance maximum of a rating-free table against
# ordinal::clm(answer ~ signal + row, scale = ~ signal, link = "probit"),
# computed once with ordinal 2022.11-16 (gradTol 1e-12): the answer NO below
# YES, a criterion per row, the signal's spread exp(the scale coefficient).

test_that("the unequal-variance maximum is ordinal::clm's location-scale probit maximum", {
  counts <- matrix(c(49, 11, 63, 5, 25, 15, 54, 6, 38, 47, 32, 3,
                     24, 39, 69, 14, 2, 40, 25, 12, 7, 40, 32, 26), ncol = 4, byrow = TRUE)
  fit <- qfit(counts)
  clm_log_lik <- -334.68212638232455
  clm_signal <- 1.8327926695250574
  clm_scale <- 0.51874751891533466
  clm_threshold <- 1.27533706924573531
  # The row effects of rows 1 to 5, row 6 the baseline.
  clm_rows <- c(2.12287989881569628, 1.59431380452426197, 1.18739561788866999, 0.99339023485292122,
                -0.13382200862796265, 0)
  # clm's optimiser stops at its gradient tolerance: agreement to 1e-9.
  expect_equal(as.numeric(logLik(fit)), clm_log_lik, tolerance = 1e-12)
  expect_equal(unname(coef(fit)["mu_s"]), clm_signal, tolerance = 1e-9)
  expect_equal(unname(coef(fit)["sigma_s"]), exp(clm_scale), tolerance = 1e-9)
  expect_equal(unname(coef(fit)[paste0("lambda_", 1:6)]), clm_threshold - clm_rows, tolerance = 1e-9)
})
