# The R package's speed, measured by hand (no timed test):
#   Rscript bench/r/speed.R LIBRARY QUILLON_FIT STUDY.csv [JOBS]
# LIBRARY holds the installed package; STUDY.csv is a long-format study
# (bench/study/make-study.py FILE 33334 makes 100,002 tables of 6 rows).
# Prints qfit() on a 6-row table against ordinal::clm on the same data, and
# qfit_groups() on the study against quillon-fit --fast --csv on its file.
args <- commandArgs(trailingOnly = TRUE)
stopifnot(length(args) >= 3)
library(quillon, lib.loc = args[1])
quillon_fit <- args[2]
study_file <- args[3]
jobs <- if (length(args) >= 4) as.integer(args[4]) else 1L

# Seconds per call, after one call that loads what the function needs.
per_call <- function(f, seconds = 2) {
  f()
  n <- 0L
  start <- proc.time()[["elapsed"]]
  repeat {
    f()
    n <- n + 1L
    elapsed <- proc.time()[["elapsed"]] - start
    if (elapsed >= seconds) return(elapsed / n)
  }
}

counts <- matrix(c(49, 11, 63, 5, 25, 15, 54, 6, 38, 47, 32, 3,
                   24, 39, 69, 14, 2, 40, 25, 12, 7, 40, 32, 26), ncol = 4, byrow = TRUE)
long <- do.call(rbind, lapply(seq_len(nrow(counts)), function(i) data.frame(
  row = factor(i, levels = seq_len(nrow(counts))), signal = c(0, 0, 1, 1),
  answer = factor(c("yes", "no", "yes", "no"), levels = c("no", "yes")), n = counts[i, ])))
q <- per_call(function() qfit(counts))
clm <- per_call(function() ordinal::clm(answer ~ signal + row, scale = ~ signal, data = long, weights = n,
                                        link = "probit"))
cat(sprintf("6-row table: qfit %.3f ms (both fits and every statistic), ordinal::clm %.3f ms (one fit): clm/qfit = %.1f\n",
            1e3 * q, 1e3 * clm, clm / q))

study <- utils::read.csv(study_file)
groups <- system.time(fits <- qfit_groups(study, by = c("participant", "condition"), jobs = jobs))[["elapsed"]]
command <- sprintf("'%s' --fast --csv --jobs %d --by participant,condition '%s' > /dev/null 2>&1", quillon_fit,
                   jobs, study_file)
cli <- system.time(status <- system(command))[["elapsed"]]
stopifnot(status == 0)
cat(sprintf("%d tables, jobs %d: qfit_groups %.2f s, quillon-fit --fast --csv %.2f s: ratio %.2f\n",
            nrow(fits) / 2, jobs, groups, cli, groups / cli))
