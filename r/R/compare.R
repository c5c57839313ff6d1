qcompare <- function(data, by = "participant", condition = "condition",
                     counts = c("yes_noise", "no_noise", "yes_signal", "no_signal"),
                     model = c("conditions", "rating"), way = c("direct", "minimiser"), seed = NULL,
                     summary = TRUE, jobs = 1L) {
  model <- match.arg(model)
  way <- match.arg(way)
  seed <- fit_seed(seed, way)
  jobs <- check_jobs(jobs)
  # The core holds each participant's conditions to the study's (those of
  # the first participant with two or more).
  study <- gather_study(data, by, condition, counts)
  keys <- study$keys
  names <- study$names
  raw <- .Call(quillon_compare, study$cells, study$tables_per_person, study$table_rows, study$conditions, names,
               model, way, seed, isTRUE(summary), jobs)
  signal_core_messages(raw$messages, sys.call())
  with_keys <- function(frame) {
    if (!length(frame)) return(NULL)
    out <- cbind(keys[frame$participant, , drop = FALSE], frame[-1L])
    rownames(out) <- NULL
    out
  }
  parts <- c("accounts", "models", "estimates", "differences", "tests", "failures")
  out <- lapply(stats::setNames(parts, parts), function(part) with_keys(raw[[part]]))
  out$summary <- raw$summary
  out$participants <- keys
  if (!is.null(out$failures)) {
    warning(quillon_condition(sprintf("%d of %d participants could not be compared (see $failures); the first: %s",
                                      nrow(out$failures), length(names), out$failures$message[1]),
                              "compare", type = "warning", call = sys.call()))
  }
  structure(out, class = "quillon_compare")
}

print.quillon_compare <- function(x, digits = max(3L, getOption("digits") - 3L), ...) {
  cat("Joint fits of the conditions of", nrow(x$participants), "participants\n\n")
  if (!is.null(x$tests)) {
    cat("Likelihood-ratio tests of the nested models:\n")
    print(x$tests, digits = digits, row.names = FALSE)
  }
  if (!is.null(x$summary)) {
    cat("\nTests rejected at the 5% level:\n")
    print(x$summary$rejections, row.names = FALSE)
  }
  if (!is.null(x$failures)) {
    cat("\nNot compared:\n")
    print(x$failures, row.names = FALSE)
  }
  invisible(x)
}

# The participants' tables as the core takes them: the count cells of every
# row, participant by participant and, within one, condition by condition in
# the order met; how many tables each participant has, the rows of each
# table and its condition; the participants' by values and names.
gather_study <- function(data, by, condition, counts) {
  if (!is.character(condition) || length(condition) != 1L) stop_quillon("condition names one column.")
  check_frame(data, c(by, condition, counts))
  people <- gather_groups(data, by)
  person <- people$group
  conditions <- as.character(data[[condition]])
  table_key <- paste(person, conditions, sep = "\r")
  rows <- order(person, match(table_key, table_key))
  table_first <- !duplicated(table_key[rows])
  keys <- data[people$first, by, drop = FALSE]
  list(cells = count_cell_columns(data[rows, counts, drop = FALSE]),
       tables_per_person = tabulate(person[rows][table_first], length(people$sizes)),
       table_rows = tabulate(cumsum(table_first)), conditions = conditions[rows][table_first], keys = keys,
       names = do.call(paste, c(lapply(keys, as.character), sep = ", ")))
}
