# The command line's output for the shipped examples (scripts/r-reference.sh).
reference_path <- function(name) test_path("reference", name)

reference_json <- function(name) {
  lines <- readLines(reference_path(name), warn = FALSE)
  lapply(lines, jsonlite::fromJSON, simplifyVector = TRUE)
}

example_path <- function(name) system.file("extdata", name, package = "quillon")

# Every value is the command line's 80-bit real rounded to double; its JSON
# text carries 21 digits, so both sides round to within a unit or two of the
# last place.
expect_same_number <- function(actual, expected, label = "") {
  expected <- if (is.null(expected)) NA_real_ else as.numeric(expected)
  expect_equal(as.numeric(actual), expected, tolerance = 4 * .Machine$double.eps, label = label)
}

# A JSON interval [lower, upper] with null for an open end: R's ends are
# -Inf and Inf there, NA where there is no interval.
json_ends <- function(interval, open = c(-Inf, Inf)) {
  if (is.null(interval)) return(c(NA_real_, NA_real_))
  ends <- vapply(seq_len(2), function(k) {
    end <- if (is.list(interval)) interval[[k]] else interval[k]
    if (is.null(end) || is.na(end)) open[k] else as.numeric(end)
  }, numeric(1))
  ends
}
