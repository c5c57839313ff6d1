
# The seed of the minimiser's restart shake: the caller's, or one drawn from
# R's generator, so that set.seed() repeats a run. The direct way uses none.
fit_seed <- function(seed, way) {
  if (way == "direct") return(0)
  if (is.null(seed)) return(floor(stats::runif(1L) * 2^31))
  if (!is.numeric(seed) || length(seed) != 1L || is.na(seed) || seed < 0 || seed != trunc(seed) ||
      seed >= 2^53) {
    stop_quillon("seed is one whole number from 0 to 2^53 - 1, or NULL.")
  }
  seed
}

qfit <- function(counts, model = c("conditions", "rating", "both"), way = c("direct", "minimiser"),
                 seed = NULL) {
  model <- match.arg(model)
  way <- match.arg(way)
  seed <- fit_seed(seed, way)
  raw <- if (is.character(counts) && length(counts) == 1L && !is.matrix(counts)) {
    .Call(quillon_fit_file, path.expand(counts), model, way, seed)
  } else {
    .Call(quillon_fit_table, table_cells(counts), model, way, seed)
  }
  new_quillon_fit(raw, model, way, match.call())
}

# The fit of one table as R sees it: a table that no fit could be made of is
# an error with the command line's message, each failure after the first fit
# a warning beside the results, as are the core's messages.
new_quillon_fit <- function(raw, model, way, call) {
  signal_core_messages(raw$messages, call)
  if (is.null(raw$equal)) stop(failure_condition(raw$failures[[1]], "error", call))
  for (failure in raw$failures) warning(failure_condition(failure, "warning", call))
  if (!is.null(raw$not_rating_data)) {
    warning(quillon_condition(raw$not_rating_data, "not_rating_data", type = "warning", call = call))
  }
  raw$failures <- NULL
  raw$messages <- NULL
  raw$model <- model
  raw$way <- way
  raw$call <- call
  structure(raw, class = "quillon_fit")
}

failure_condition <- function(failure, type, call) {
  quillon_condition(failure$message, failure$kind, failure$row, failure$column, type = type, call = call)
}

signal_core_messages <- function(messages, call) {
  for (message in messages) warning(quillon_condition(message, "message", type = "warning", call = call))
}

# The analysis a method reports by default: the rating analysis where it is
# the one asked for, else the conditions analysis.
default_analysis <- function(object) {
  if (object$model == "rating") "rating" else "conditions"
}

# One model of one analysis: its estimates and statistics.
fitted_model <- function(object, model = c("unequal", "equal"), analysis = NULL) {
  model <- match.arg(model)
  analysis <- match.arg(analysis %||% default_analysis(object), c("conditions", "rating"))
  holder <- if (analysis == "rating") object$rating else object
  if (analysis == "rating" && is.null(holder)) {
    stop_quillon(object$not_rating_data %||% "This fit has no rating analysis: fit with model = \"rating\" or \"both\".",
                 "no_rating_analysis")
  }
  fit <- holder[[model]]
  if (is.null(fit)) {
    stop_quillon(sprintf("The %s-variance fit did not run: %s", model,
                         object$error$message %||% "no reason given"), "no_fit")
  }
  fit
}

`%||%` <- function(x, y) if (is.null(x)) y else x
