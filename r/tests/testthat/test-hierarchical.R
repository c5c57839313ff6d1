# qhierarchical() against quillon-fit --by participant --hierarchical
# condition --quadrature 1 --csv on the shipped study.

study <- utils::read.csv(example_path("study.csv"))
reference <- utils::read.csv(reference_path("study-hierarchical.csv"), colClasses = "character")

test_that("every line and figure is the command line's", {
  fit <- qhierarchical(study, quadrature = 1)
  expect_equal(names(fit), names(reference))
  expect_equal(nrow(fit), nrow(reference))
  for (column in c("record", "name", "condition", "quantity")) expect_equal(fit[[column]], reference[[column]])
  for (column in c("at", "value", "standard_error", "lower", "upper")) {
    expected <- ifelse(reference[[column]] == "", NA_real_, suppressWarnings(as.numeric(reference[[column]])))
    expect_same_number(fit[[column]], expected, column)
  }
})

test_that("a participant that cannot be used is named and nothing is fitted", {
  broken <- study
  broken$yes_noise[1] <- -3
  expect_error(qhierarchical(broken, quadrature = 1), class = "quillon_input", regexp = "participant p01")
})
