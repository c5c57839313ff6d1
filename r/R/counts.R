# The four count columns of a table, in the core's order.
count_columns <- c("yes_noise", "no_noise", "yes_signal", "no_signal")

# A condition of the quillon package, so callers can catch its errors by class.
quillon_condition <- function(message, kind, row = NA_integer_, column = NA_integer_,
                              type = "error", call = NULL) {
  structure(
    class = c(paste0("quillon_", kind), paste0("quillon_", type), type, "condition"),
    list(message = message, call = call, kind = kind, row = row, column = column)
  )
}

stop_quillon <- function(message, kind = "input", ...) {
  stop(quillon_condition(message, kind, ...))
}

# The cells as the core reads them: text, a whole number in decimal digits;
# anything else (a fraction, NA, a word) is passed as written, for the core to
# refuse with the message the command line gives.
cell_text <- function(x) {
  if (is.factor(x)) x <- as.character(x)
  if (is.character(x)) return(ifelse(is.na(x), "NA", x))
  if (is.logical(x)) return(as.character(x))
  if (!is.numeric(x)) stop_quillon(sprintf("A count column holds %s values, not numbers.", class(x)[1]))
  whole <- is.finite(x) & x == trunc(x)
  text <- as.character(x)
  text[whole] <- formatC(x[whole], format = "f", digits = 0)
  text[whole & x == 0] <- "0"
  text
}

# The count columns of a data frame: those named like the command line's
# (any case), or its four columns where it has no other.
frame_count_columns <- function(frame, counts = count_columns) {
  found <- match(tolower(counts), tolower(names(frame)))
  if (!anyNA(found)) return(frame[found])
  if (identical(counts, count_columns) && ncol(frame) == 4L) return(frame)
  stop_quillon(sprintf("The data have no count column %s.",
                       paste(sQuote(counts[is.na(found)], FALSE), collapse = ", ")))
}

# A count table's four columns of cells, as text.
table_cells <- function(counts) {
  if (is.matrix(counts)) {
    if (ncol(counts) != 4L) {
      stop_quillon(sprintf("A count matrix has four columns (%s); this one has %d.",
                           paste(count_columns, collapse = ", "), ncol(counts)))
    }
    counts <- as.data.frame(counts, stringsAsFactors = FALSE)
    names(counts) <- count_columns
  } else if (is.data.frame(counts)) {
    counts <- frame_count_columns(counts)
  } else {
    stop_quillon("counts is a matrix or data frame of the four count columns, or a count file's path.")
  }
  if (!nrow(counts)) stop_quillon("The count table has no rows.")
  count_cell_columns(counts)
}

# The four count columns as text, each a character vector of the rows.
count_cell_columns <- function(counts) {
  unname(lapply(counts, cell_text))
}
