\name{qfit_groups}
\alias{qfit_groups}
\title{Fit every table of long-format data}
\description{
Fits the tables of a long-format data frame (one row of counts per line, the
grouping columns naming each table) in C++ threads, and returns the columns
of \code{quillon-fit --by \dots --csv}.
}
\usage{
qfit_groups(data, by, counts = c("yes_noise", "no_noise", "yes_signal", "no_signal"),
            model = c("conditions", "rating", "both"), way = c("direct", "minimiser"),
            seed = NULL, jobs = 1L)
}
\arguments{
  \item{data}{a data frame.}
  \item{by}{the names of the grouping columns; the rows with the same values
    form one table (they need not stand together), the tables in the order of
    their first rows.}
  \item{counts}{the names of the four count columns.}
  \item{model, way, seed}{as for \code{\link{qfit}}.}
  \item{jobs}{how many tables are fitted at a time, each on a thread of its
    own.}
}
\value{
A data frame with the \code{by} columns, then one column per column of
\code{quillon-fit --csv} after \code{file} (\code{analysis}, \code{model},
\code{polished}, \code{evaluations}, \code{neg_log_lik}, \code{g2},
\code{df}, \dots, \code{mu_s}, \code{mu_s_se}, \code{mu_s_wald95_lower},
\dots, \code{lambda_19_profile95_upper}, \code{note}); one row per table,
analysis and model. An open end of a profile interval is \code{-Inf} or
\code{Inf}, a figure that does not exist \code{NA}. A table that cannot be
fitted has no rows: attribute \code{"failures"} lists each failure with the
group, its kind, message, and the data frame's \code{row} and \code{column},
and a warning says how many groups failed.
}
\examples{
study <- read.csv(system.file("extdata", "study.csv", package = "quillon"))
fits <- qfit_groups(study, by = c("participant", "condition"), jobs = 2)
fits[fits$model == "unequal", c("participant", "condition", "mu_s", "sigma_s", "az")]
}
