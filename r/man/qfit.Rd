\name{qfit}
\alias{qfit}
\alias{quillon_fit}
\title{Fit the binormal model to a table of counts}
\description{
Fits the equal- and unequal-variance binormal models of signal detection to
the counts of a yes/no experiment by maximum likelihood, with the core of the
Quillon program: every value is \code{quillon-fit --json}'s, rounded to double.
}
\usage{
qfit(counts, model = c("conditions", "rating", "both"),
     way = c("direct", "minimiser"), seed = NULL)
}
\arguments{
  \item{counts}{a matrix of four columns or a data frame with the count columns
    \code{yes_noise}, \code{no_noise}, \code{yes_signal}, \code{no_signal} (any
    case; a data frame of four columns is read in that order), one row per
    condition (at most 19 rows); or the path of a count file.}
  \item{model}{\code{"conditions"}: every row a condition of its own;
    \code{"rating"}: the rows as the criteria of one rating experiment, fitted
    by the multinomial likelihood; \code{"both"}: the two analyses. The
    conditions analysis is always made.}
  \item{way}{\code{"direct"}: Newton steps in a trust region from the rows'
    deviates to the maximum (\code{quillon-fit --fast}); \code{"minimiser"}:
    the derivative-free minimiser first, as the desktop program does.}
  \item{seed}{the seed of the minimiser's restart shake (a whole number), as
    \code{quillon-fit --seed}; \code{NULL} draws one from R's generator, so
    \code{set.seed()} repeats a run. The direct way uses none.}
}
\value{
An object of class \code{quillon_fit}: a list with \code{rows}, \code{counts},
\code{trials}, the rows' deviates \code{zf} and \code{zh} and \code{corrected}
(the point used the 1/(2n) correction); \code{equal} and \code{unequal}, each
with \code{mu_s}, \code{sigma_s}, \code{lambda} (\code{-Inf} or \code{Inf} for
a criterion that zero cells send off), \code{neg_log_lik},
\code{evaluations}, \code{polished}, \code{class} (the account:
\code{"interior"}, \code{"sigma_at_floor"}, \code{"ridge"},
\code{"sigma_unbounded"}, \code{"separation"}), \code{sentences} and
\code{statistics} (tests of fit, AIC, the estimates with standard errors,
Wald and profile-likelihood 95\% intervals, an open end of a profile
interval being \code{-Inf} or \code{Inf}, and the covariance matrix);
\code{lr_test}; \code{warnings}, the accounts' sentences; and \code{rating},
the rating analysis laid out the same way (or \code{not_rating_data}, why
not).

Methods: \code{print}, \code{summary}, \code{coef}, \code{vcov},
\code{logLik}, \code{confint}, \code{nobs}, \code{plot}, \code{tidy},
\code{glance}, \code{augment} and, with ggplot2, \code{autoplot}; see
\code{\link{quillon_fit-methods}}.

A table that cannot be fitted is an error of class \code{quillon_error} (and
\code{quillon_invalid_table}, \code{quillon_too_many_rows},
\code{quillon_read}, \dots) with the command line's message and, where it has
one, the \code{row} and \code{column} at fault; a failure after the first fit
(a table of 19 rows gets the equal-variance fit only) is a warning beside the
results.
}
\seealso{\code{\link{qfit_groups}}, \code{\link{qcompare}}}
\examples{
counts <- matrix(c(20, 80, 60, 40,
                   30, 70, 75, 25,
                   45, 55, 85, 15), ncol = 4, byrow = TRUE)
fit <- qfit(counts)
fit
coef(fit)
confint(fit, c("d_a", "az"))

rating <- qfit(system.file("extdata", "rating-five-categories.csv", package = "quillon"),
               model = "rating")
summary(rating)

try(qfit(matrix(c(10, -1, 20, 5), ncol = 4)))
}
