\name{qcompare}
\alias{qcompare}
\alias{print.quillon_compare}
\title{Compare each participant's conditions by joint fits}
\description{
Fits each participant's conditions jointly, with \code{mu_s} and
\code{sigma_s} shared between the conditions or not, tests the nested models
against each other, gives the differences of the conditions with their
profile-likelihood intervals, and summarises the group: \code{quillon-fit
--by PARTICIPANT --compare CONDITION --summary}, as data frames.
}
\usage{
qcompare(data, by = "participant", condition = "condition",
         counts = c("yes_noise", "no_noise", "yes_signal", "no_signal"),
         model = c("conditions", "rating"), way = c("direct", "minimiser"), seed = NULL,
         summary = TRUE, jobs = 1L)
\method{print}{quillon_compare}(x, digits = max(3L, getOption("digits") - 3L), ...)
}
\arguments{
  \item{data}{a long-format data frame.}
  \item{by}{the columns naming a participant.}
  \item{condition}{the column naming a participant's condition; each
    condition's rows are one table. Every participant's conditions take the
    order of the first participant with two or more.}
  \item{counts}{the names of the four count columns.}
  \item{model}{the design: \code{"conditions"} or \code{"rating"}.}
  \item{way, seed}{as for \code{\link{qfit}}: how each table's own fit reaches
    its maximum.}
  \item{summary}{whether to summarise the group.}
  \item{jobs}{how many participants are compared at a time.}
  \item{x}{a \code{quillon_compare}.}
  \item{digits}{significant digits printed.}
  \item{\dots}{unused.}
}
\value{
An object of class \code{quillon_compare}, a list of data frames, each led by
the \code{by} columns: \code{accounts} (the class of each condition's own
fit), \code{models} (per variance and joint model \code{"separate"},
\code{"common_sigma"}, \code{"common"}: \code{neg_log_lik},
\code{parameters}, \code{df}, \code{aic}, \code{bic}, \code{g2},
\code{sigma_at_floor}, \code{note}), \code{estimates} (per model and
condition), \code{differences} (each condition less the first, with the
interval), \code{tests} (the likelihood-ratio tests), \code{failures}
(participants that could not be compared, with why; \code{NULL} if none);
\code{summary}, a list of \code{conditions}, \code{quantities}, \code{pairs},
\code{rejections} and \code{failed}; and \code{participants}.
}
\examples{
study <- read.csv(system.file("extdata", "study.csv", package = "quillon"))
comparison <- qcompare(study, by = "participant", condition = "condition")
comparison
head(comparison$differences)
}
