\name{tidy.quillon_fit}
\alias{tidy.quillon_fit}
\alias{glance.quillon_fit}
\alias{augment.quillon_fit}
\title{A binormal fit as data frames}
\description{
broom's verbs (the generics of the \pkg{generics} package, so broom is not
needed): \code{tidy} gives one row per model and quantity, \code{glance} one
row per model, \code{augment} one row per table row.
}
\usage{
\method{tidy}{quillon_fit}(x, conf.int = TRUE, conf.method = c("profile", "wald"),
     analysis = NULL, ...)
\method{glance}{quillon_fit}(x, analysis = NULL, ...)
\method{augment}{quillon_fit}(x, data = NULL, ...)
}
\arguments{
  \item{x}{a \code{quillon_fit} from \code{\link{qfit}}.}
  \item{conf.int}{whether to give the 95\% intervals.}
  \item{conf.method}{\code{"profile"} or \code{"wald"}.}
  \item{analysis}{\code{"conditions"}, \code{"rating"} or \code{NULL}, as for
    \code{\link{coef.quillon_fit}}.}
  \item{data}{the table's rows to augment; by default the counts read.}
  \item{\dots}{unused.}
}
\value{
\code{tidy}: columns \code{model}, \code{term}, \code{estimate},
\code{std.error}, \code{conf.low}, \code{conf.high}. \code{glance}:
\code{model}, \code{logLik}, \code{AIC}, \code{BIC}, \code{parameters},
\code{df.residual}, \code{G2}, \code{p.G2}, \code{chi2}, \code{p.chi2},
\code{nobs}, and the likelihood-ratio test of equal variance \code{lr.G2},
\code{lr.p} on the unequal-variance row. \code{augment}: the rows with their
deviates \code{.zf}, \code{.zh}, \code{.corrected} and each fit's criterion
\code{.lambda_equal}, \code{.lambda_unequal}.
}
\examples{
fit <- qfit(matrix(c(20, 80, 60, 40, 30, 70, 75, 25, 45, 55, 85, 15), ncol = 4, byrow = TRUE))
tidy(fit)
glance(fit)
augment(fit)
}
