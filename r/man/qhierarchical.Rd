\name{qhierarchical}
\alias{qhierarchical}
\title{Fit a whole study as one hierarchical model}
\description{
Fits every participant's tables at once: each table keeps its own criteria,
\code{mu_s} of a participant's condition is \code{beta_c + u} and
\code{log sigma_s} is \code{gamma_c + v}, with \code{(u, v)} normal with
standard deviations \code{tau_mu}, \code{tau_sigma} and correlation
\code{rho}, by maximum marginal likelihood (adaptive Gauss-Hermite
quadrature): \code{quillon-fit --by PARTICIPANT --hierarchical CONDITION
--csv}, as a data frame. Participants may have any of the conditions.
}
\usage{
qhierarchical(data, by = "participant", condition = "condition",
              counts = c("yes_noise", "no_noise", "yes_signal", "no_signal"),
              quadrature = 15L, jobs = 1L)
}
\arguments{
  \item{data}{a long-format data frame.}
  \item{by}{the columns naming a participant.}
  \item{condition}{the column naming a participant's condition; each
    condition's rows are one table. The study's conditions are those met, in
    the order first met; the first is the reference of the differences.}
  \item{counts}{the names of the four count columns.}
  \item{quadrature}{Gauss-Hermite points per random effect, 1 to 60; 1 is
    the Laplace approximation.}
  \item{jobs}{threads sharing the participants of each step of the search.}
}
\value{
A data frame of the lines of \code{quillon-fit --hierarchical --csv}:
\code{record} (\code{"fit"}, \code{"population"}, \code{"random_effect"},
\code{"difference"}, \code{"test"}, \code{"participant"}, \code{"zroc"}),
\code{name}, \code{condition}, \code{quantity}, \code{at}, \code{value},
\code{standard_error}, \code{lower} and \code{upper} (\code{NA} where a
figure has none). A participant whose tables cannot be used is named in an
error of class \code{quillon_input}, and nothing is fitted.
}
\examples{
study <- read.csv(system.file("extdata", "study.csv", package = "quillon"))
fit <- qhierarchical(study, quadrature = 1)
fit[fit$record == "population", ]
}
