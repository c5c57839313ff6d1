# qfit_groups() against quillon-fit --csv --by participant,condition on the
# shipped study.

study <- utils::read.csv(example_path("study.csv"))
expected <- utils::read.csv(reference_path("study-groups.csv"), na.strings = "", stringsAsFactors = FALSE)

# The CSV's "open" end of a profile interval is R's infinity.
open_ends <- function(frame) {
  for (name in grep("_profile95_(lower|upper)$", names(frame), value = TRUE)) {
    column <- frame[[name]]
    if (is.character(column)) {
      open <- !is.na(column) & column == "open"
      column <- suppressWarnings(as.numeric(column))
      column[open] <- if (endsWith(name, "lower")) -Inf else Inf
    }
    frame[[name]] <- column
  }
  frame
}

test_that("qfit_groups gives the columns and numbers of quillon-fit --csv", {
  fits <- qfit_groups(study, by = c("participant", "condition"), jobs = 2)
  expected <- open_ends(expected)
  expect_equal(names(fits), setdiff(names(expected), "file"))
  expect_equal(nrow(fits), nrow(expected))
  for (name in names(fits)) {
    if (is.numeric(fits[[name]])) {
      expect_same_number(fits[[name]], expected[[name]], name)
    } else {
      expect_equal(tolower(as.character(fits[[name]])), tolower(as.character(expected[[name]])), label = name)
    }
  }
})

test_that("the threads change nothing, and a group need not stand together", {
  one <- qfit_groups(study, by = c("participant", "condition"))
  expect_identical(qfit_groups(study, by = c("participant", "condition"), jobs = 4), one)
  shuffled <- study[c(seq(2, nrow(study), 2), seq(1, nrow(study), 2)), ]
  again <- qfit_groups(shuffled, by = c("participant", "condition"))
  key <- function(f) paste(f$participant, f$condition, f$model)
  expect_equal(again[match(key(one), key(again)), "neg_log_lik"], one$neg_log_lik)
})

test_that("a group that cannot be fitted is named with its row and column, and the others are fitted", {
  bad <- study
  bad$yes_signal[5] <- -1
  expect_warning(fits <- qfit_groups(bad, by = c("participant", "condition")), class = "quillon_warning")
  failures <- attr(fits, "failures")
  expect_equal(nrow(failures), 1)
  expect_equal(failures$row, 5L)
  expect_equal(failures$column, match("yes_signal", names(study)))
  expect_match(failures$message, "\"-1\" is a negative count")
  expect_equal(nrow(fits), nrow(expected) - 2)
  expect_error(qfit_groups(study, by = "nobody"), class = "quillon_error")
  expect_error(qfit_groups(study, by = "participant", jobs = 0), class = "quillon_error")
})
