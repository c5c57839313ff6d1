# qcompare() against quillon-fit --by participant --compare condition
# --summary --json on the shipped study.

study <- utils::read.csv(example_path("study.csv"))
lines <- reference_json("study-compare.jsonl")
participants <- Filter(function(l) is.null(l$summary), lines)
summary_json <- Filter(function(l) !is.null(l$summary), lines)[[1]]$summary

comparison <- qcompare(study, by = "participant", condition = "condition", jobs = 2)

test_that("every joint model's figures are the command line's", {
  for (json in participants) {
    who <- json$group$participant
    for (variance in c("equal", "unequal")) {
      for (fit in names(json$compare[[variance]])) {
        m <- json$compare[[variance]][[fit]]
        row <- comparison$models[comparison$models$participant == who & comparison$models$model == variance &
                                   comparison$models$fit == fit, ]
        label <- paste(who, variance, fit)
        for (field in c("neg_log_lik", "aic", "bic", "g2")) expect_same_number(row[[field]], m[[field]], label)
        expect_equal(row$parameters, m$parameters, label = label)
        e <- comparison$estimates[comparison$estimates$participant == who & comparison$estimates$model == variance &
                                    comparison$estimates$fit == fit, ]
        for (field in c("mu_s", "sigma_s", "d_a", "az")) expect_same_number(e[[field]], m$estimates[[field]], label)
      }
      expect_equal(comparison$accounts$account[comparison$accounts$participant == who &
                                                 comparison$accounts$model == variance],
                   json$account[[variance]])
    }
    t <- comparison$tests[comparison$tests$participant == who, ]
    expect_same_number(t$statistic, json$tests$statistic, paste(who, "tests"))
    expect_same_number(t$p, json$tests$p, paste(who, "p"))
    d <- comparison$differences[comparison$differences$participant == who, ]
    expect_same_number(d$value, json$differences$value, paste(who, "differences"))
    expect_same_number(d$lower, json$differences$lower, paste(who, "lower"))
  }
})

test_that("the group summary is the command line's", {
  q <- comparison$summary$quantities
  expect_equal(nrow(q), nrow(summary_json$quantities))
  expect_same_number(q$mean, summary_json$quantities$mean, "means")
  expect_same_number(q$upper, summary_json$quantities$upper, "upper")
  p <- comparison$summary$pairs
  expect_same_number(p$p, summary_json$pairs$p, "paired p")
  expect_equal(comparison$summary$rejections$rejected, summary_json$rejections$rejected)
})

test_that("a participant with one condition is not compared, and says why", {
  one <- study[!(study$participant == "p02" & study$condition == "hard"), ]
  expect_warning(c1 <- qcompare(one), class = "quillon_warning")
  expect_equal(c1$failures$participant, "p02")
  expect_equal(sort(unique(c1$models$participant)), setdiff(sort(unique(study$participant)), "p02"))
})

test_that("a participant whose conditions are not the study's is refused by the command line's rule", {
  odd <- study
  odd$condition[odd$participant == "p03" & odd$condition == "hard"] <- "odd"
  expect_warning(c2 <- qcompare(odd), class = "quillon_warning")
  expect_equal(c2$failures$participant, "p03")
  expect_equal(c2$failures$kind, "group")
  expect_match(c2$failures$message, "odd")
  expect_equal(c2$summary$failed$participant, "p03")
})
