qhierarchical <- function(data, by = "participant", condition = "condition",
                          counts = c("yes_noise", "no_noise", "yes_signal", "no_signal"),
                          quadrature = 15L, jobs = 1L) {
  jobs <- check_jobs(jobs)
  if (!is.numeric(quadrature) || length(quadrature) != 1L || is.na(quadrature) || quadrature < 1 ||
      quadrature > 60 || quadrature != round(quadrature)) {
    stop_quillon("quadrature is a whole number from 1 to 60.")
  }
  # Each participant's conditions in the order met; any of the study's will do.
  study <- gather_study(data, by, condition, counts)
  raw <- .Call(quillon_hierarchical, study$cells, study$tables_per_person, study$table_rows, study$conditions,
               study$names, as.integer(quadrature), jobs)
  if (!is.null(raw$refused)) stop_quillon(raw$refused, call = sys.call())
  if (!is.null(raw$error)) stop_quillon(raw$error, if (raw$numerical) "numerical" else "input", call = sys.call())
  raw$records
}
