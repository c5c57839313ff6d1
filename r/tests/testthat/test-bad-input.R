# Bad input from R gives R errors of class quillon_error with the command
# line's messages, never a crash.

test_that("bad counts give the command line's messages and places", {
  cases <- list(
    list(counts = matrix(c(1, -2, 3, 4), ncol = 4), message = "\"-2\" is a negative count", row = 1L, column = 2L),
    list(counts = matrix(c(1, NA, 3, 4), ncol = 4), message = "\"NA\" is not a whole number", row = 1L, column = 2L),
    list(counts = matrix(c(1, 2, 3.5, 4), ncol = 4), message = "\"3.5\" is not a whole number", row = 1L, column = 3L),
    list(counts = data.frame(a = "x", b = 1, c = 2, d = 3), message = "\"x\" is not a whole number", row = 1L,
         column = 1L),
    list(counts = matrix(c(1, 2, Inf, 4), ncol = 4), message = "\"Inf\" is not a whole number", row = 1L,
         column = 3L),
    list(counts = matrix(c(0, 0, 3, 4), ncol = 4), message = "Noise", row = 1L, column = NA)
  )
  for (case in cases) {
    condition <- tryCatch(qfit(case$counts), quillon_error = function(e) e)
    expect_s3_class(condition, "quillon_invalid_table")
    expect_match(conditionMessage(condition), case$message, fixed = TRUE)
    expect_equal(condition$row, case$row)
    if (!is.na(case$column)) expect_equal(condition$column, case$column)
  }
})

test_that("a table of 20 rows is refused, one of 19 gets the equal-variance fit and a warning", {
  row <- c(10, 10, 12, 8)
  expect_error(qfit(matrix(rep(row, 20), ncol = 4, byrow = TRUE)),
               "at most 19 rows and the unequal-variance fit at most 18; the table has 20", class = "quillon_too_many_rows")
  expect_warning(fit <- qfit(matrix(rep(row, 19), ncol = 4, byrow = TRUE)), class = "quillon_too_many_rows")
  expect_null(fit$unequal)
  expect_length(coef(fit, model = "equal"), 20)
  expect_error(coef(fit), class = "quillon_error")
})

test_that("the wrong shapes, a missing file and bad settings are R errors", {
  expect_error(qfit(matrix(1:6, ncol = 3)), class = "quillon_error")
  expect_error(qfit(list(1, 2)), class = "quillon_error")
  expect_error(qfit(data.frame(a = 1, b = 2)), class = "quillon_error")
  expect_error(qfit(matrix(numeric(0), ncol = 4)), class = "quillon_error")
  expect_error(qfit(file.path(tempdir(), "no-such-file.csv")), "File not found", class = "quillon_read")
  expect_error(qfit(matrix(1:4, ncol = 4), way = "minimiser", seed = -1), class = "quillon_error")
  expect_error(qfit(matrix(1:4, ncol = 4), model = "all"))
})

test_that("huge counts and tables at the edges are fitted or refused, never crash", {
  edges <- list(matrix(c(1e15, 1, 1, 1e15), ncol = 4), matrix(c(0, 100, 100, 0), ncol = 4),
                matrix(c(50, 50, 50, 50), ncol = 4), matrix(c(2^31, 1, 1, 2^31), ncol = 4))
  for (counts in edges) {
    result <- tryCatch(suppressWarnings(qfit(counts)), quillon_error = function(e) e)
    expect_true(inherits(result, "quillon_fit") || inherits(result, "quillon_error"))
  }
})
