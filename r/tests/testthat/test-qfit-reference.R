# qfit() against quillon-fit --json on the shipped examples: every field.

expect_fit_like_json <- function(fit, json, label) {
  expect_same_number(fit$mu_s, json$mu_s, paste(label, "mu_s"))
  expect_same_number(fit$sigma_s, json$sigma_s, paste(label, "sigma_s"))
  expect_same_number(fit$lambda, json$lambda, paste(label, "lambda"))
  expect_same_number(fit$neg_log_lik, json$neg_log_lik, paste(label, "neg_log_lik"))
  expect_equal(fit$evaluations, json$evaluations, label = paste(label, "evaluations"))
  expect_equal(fit$polished, json$polished, label = paste(label, "polished"))
}

expect_statistics_like_json <- function(s, json, label) {
  for (field in c("neg_log_lik", "g2", "df", "p_g2", "chi2", "p_chi2", "aic")) {
    expect_same_number(s[[field]], json[[field]], paste(label, field))
  }
  e <- s$estimates
  for (term in c("mu_s", "sigma_s", "a", "b", "d_a", "az")) {
    row <- e[e$term == term, ]
    if (term %in% c("a", "b", "d_a", "az")) expect_same_number(row$estimate, json[[term]], paste(label, term))
    expect_same_number(row$std.error, json$se[[term]], paste(label, term, "se"))
    expect_same_number(c(row$wald.low, row$wald.high), json_ends(json$ci95[[term]], c(NA, NA)),
                       paste(label, term, "Wald"))
    expect_same_number(c(row$profile.low, row$profile.high), json_ends(json$profile95[[term]]),
                       paste(label, term, "profile"))
  }
  lambda <- e[startsWith(e$term, "lambda_"), ]
  expect_same_number(lambda$std.error, json$se$lambda, paste(label, "lambda se"))
  wald <- if (is.matrix(json$ci95$lambda)) json$ci95$lambda else do.call(rbind, json$ci95$lambda)
  expect_same_number(cbind(lambda$wald.low, lambda$wald.high), wald, paste(label, "lambda Wald"))
  profile <- t(vapply(seq_len(nrow(lambda)), function(i) {
    json_ends(if (is.matrix(json$profile95$lambda)) json$profile95$lambda[i, ] else json$profile95$lambda[[i]])
  }, numeric(2)))
  expect_same_number(cbind(lambda$profile.low, lambda$profile.high), profile, paste(label, "lambda profile"))
}

expect_analysis_like_json <- function(holder, json, label) {
  for (model in c("equal", "unequal")) {
    expect_fit_like_json(holder[[model]], json[[model]], paste(label, model))
    expect_statistics_like_json(holder[[model]]$statistics, json$statistics[[model]], paste(label, model))
  }
  expect_same_number(unlist(holder$lr_test), unlist(json$statistics$lr_test), paste(label, "lr_test"))
  expect_equal(holder$warnings, as.character(json$statistics$warnings), label = paste(label, "warnings"))
}

cases <- list(
  list(file = "eighteen-conditions.csv", reference = "eighteen-conditions.jsonl", way = "direct", seed = NULL),
  list(file = "rating-five-categories.csv", reference = "rating-five-categories.jsonl", way = "direct", seed = NULL),
  list(file = "rating-five-categories.csv", reference = "rating-five-categories-seed-11.jsonl",
       way = "minimiser", seed = 11)
)

for (case in cases) {
  test_that(paste("qfit gives quillon-fit's numbers on", case$reference), {
    json <- reference_json(case$reference)[[1]]
    fit <- suppressWarnings(qfit(example_path(case$file), model = "both", way = case$way, seed = case$seed))
    expect_s3_class(fit, "quillon_fit")
    expect_equal(fit$rows, json$rows)
    expect_same_number(fit$zf, json$zf, "zf")
    expect_same_number(fit$zh, json$zh, "zh")
    expect_equal(fit$corrected, json$corrected)
    expect_analysis_like_json(fit, json, "conditions")
    if (is.null(json$rating)) {
      expect_null(fit$rating)
      expect_equal(fit$not_rating_data, json$not_rating_data)
    } else {
      expect_analysis_like_json(fit$rating, json$rating, "rating")
    }
  })
}

test_that("a matrix, a data frame and the count file give the same fit", {
  path <- example_path("eighteen-conditions.csv")
  counts <- as.matrix(utils::read.csv(path, header = FALSE))
  from_file <- qfit(path)
  from_matrix <- qfit(unname(counts))
  frame <- stats::setNames(as.data.frame(counts), c("Yes_Noise", "NO_NOISE", "yes_signal", "No_Signal"))
  from_frame <- qfit(frame[c(4, 3, 2, 1)])
  named <- stats::setNames(as.data.frame(counts), c("yes_noise", "no_noise", "yes_signal", "no_signal"))
  from_named <- qfit(cbind(note = "x", named[c(4, 3, 2, 1)]))
  for (other in list(from_matrix, from_frame, from_named)) {
    expect_identical(coef(other), coef(from_file))
    expect_identical(other$unequal$statistics$estimates, from_file$unequal$statistics$estimates)
  }
})

test_that("a seeded minimiser run repeats, and set.seed repeats an unseeded one", {
  path <- example_path("eighteen-conditions.csv")
  expect_identical(qfit(path, way = "minimiser", seed = 5)$unequal$lambda,
                   qfit(path, way = "minimiser", seed = 5)$unequal$lambda)
  set.seed(1)
  first <- qfit(path, way = "minimiser")
  set.seed(1)
  second <- qfit(path, way = "minimiser")
  expect_identical(first$unequal$evaluations, second$unequal$evaluations)
})
