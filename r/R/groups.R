# The rows of each group together, the groups in the order of their first
# rows: what the command line's long-format reader asks of its input, done
# here so that a data frame's groups need not stand together.
gather_groups <- function(data, by) {
  key <- if (length(by) == 1L) as.character(data[[by]]) else
    do.call(paste, c(lapply(data[by], as.character), sep = "\r"))
  group <- match(key, unique(key))
  list(group = group, order = order(group), sizes = tabulate(group), first = which(!duplicated(group)))
}

check_jobs <- function(jobs) {
  if (!is.numeric(jobs) || length(jobs) != 1L || is.na(jobs) || jobs < 1 || jobs != trunc(jobs) || jobs > 1024) {
    stop_quillon("jobs is a whole number from 1 to 1024.")
  }
  as.integer(jobs)
}

check_frame <- function(data, columns) {
  if (!is.data.frame(data)) stop_quillon("data is a data frame of long-format counts.")
  missing <- setdiff(columns, names(data))
  if (length(missing)) {
    stop_quillon(sprintf("The data have no column %s.", paste(sQuote(missing, FALSE), collapse = ", ")))
  }
}

qfit_groups <- function(data, by, counts = c("yes_noise", "no_noise", "yes_signal", "no_signal"),
                        model = c("conditions", "rating", "both"), way = c("direct", "minimiser"), seed = NULL, jobs = 1L) {
  model <- match.arg(model)
  way <- match.arg(way)
  seed <- fit_seed(seed, way)
  jobs <- check_jobs(jobs)
  if (!is.character(by) || !length(by)) stop_quillon("by names the grouping columns.")
  if (!is.character(counts) || length(counts) != 4L) stop_quillon("counts names the four count columns.")
  check_frame(data, c(by, counts))
  groups <- gather_groups(data, by)
  cells <- count_cell_columns(data[groups$order, counts, drop = FALSE])
  raw <- .Call(quillon_fit_groups, cells, groups$sizes, groups$order, match(counts, names(data)), model, way,
               seed, jobs)
  signal_core_messages(raw$messages, sys.call())
  lines <- raw$lines
  keys <- data[groups$first[lines$.group], by, drop = FALSE]
  out <- cbind(keys, lines[-1L])
  rownames(out) <- NULL
  failures <- group_failures(raw$failures, data[groups$first, by, drop = FALSE])
  if (nrow(failures)) {
    warning(quillon_condition(sprintf("%d of %d groups have a failure (see attr(, \"failures\")); the first: %s",
                                      length(unique(failures$.group)), length(groups$sizes), failures$message[1]),
                              "groups", type = "warning", call = sys.call()))
  }
  attr(out, "failures") <- failures
  out
}

# Every failure of the groups: the group's values, then kind, message and
# the data frame's row and column where known.
group_failures <- function(failures, keys) {
  index <- vapply(failures, function(f) f$group, integer(1))
  field <- function(name, type) vapply(failures, function(f) f$failure[[name]], type)
  out <- keys[index, , drop = FALSE]
  out$.group <- index
  out$kind <- field("kind", character(1))
  out$message <- field("message", character(1))
  out$row <- field("row", integer(1))
  out$column <- field("column", integer(1))
  rownames(out) <- NULL
  out
}

