\name{quillon_fit-methods}
\alias{quillon_fit-methods}
\alias{print.quillon_fit}
\alias{summary.quillon_fit}
\alias{print.summary.quillon_fit}
\alias{coef.quillon_fit}
\alias{vcov.quillon_fit}
\alias{logLik.quillon_fit}
\alias{nobs.quillon_fit}
\alias{confint.quillon_fit}
\alias{plot.quillon_fit}
\alias{autoplot.quillon_fit}
\title{Methods of a binormal fit}
\description{
The methods R users call on any fitted model. \code{model} chooses the
equal- or unequal-variance fit (unequal by default) and \code{analysis} the
conditions or the rating analysis (by default the rating analysis where it is
the only one asked for, else the conditions analysis).
}
\usage{
\method{print}{quillon_fit}(x, digits = max(3L, getOption("digits") - 3L), ...)
\method{summary}{quillon_fit}(object, analysis = NULL, ...)
\method{print}{summary.quillon_fit}(x, digits = max(3L, getOption("digits") - 3L), ...)
\method{coef}{quillon_fit}(object, model = c("unequal", "equal"), analysis = NULL, ...)
\method{vcov}{quillon_fit}(object, model = c("unequal", "equal"), analysis = NULL, ...)
\method{logLik}{quillon_fit}(object, model = c("unequal", "equal"), analysis = NULL, ...)
\method{nobs}{quillon_fit}(object, ...)
\method{confint}{quillon_fit}(object, parm, level = 0.95, method = c("profile", "wald"),
        model = c("unequal", "equal"), analysis = NULL, ...)
\method{plot}{quillon_fit}(x, analysis = NULL, xlab = "Z(f)", ylab = "Z(h)", main = NULL, ...)
autoplot.quillon_fit(object, analysis = NULL, ...)
}
\arguments{
  \item{x, object}{a \code{quillon_fit} from \code{\link{qfit}}.}
  \item{digits}{significant digits printed.}
  \item{model}{\code{"unequal"} or \code{"equal"}.}
  \item{analysis}{\code{"conditions"}, \code{"rating"} or \code{NULL}.}
  \item{parm}{the quantities: names or indices of \code{mu_s}, \code{sigma_s},
    \code{lambda_1}, \dots, \code{a}, \code{b}, \code{d_a}, \code{az}; all by
    default.}
  \item{level}{0.95: the program's intervals are the 95\% ones.}
  \item{method}{\code{"profile"} (profile-likelihood intervals; an open end at
    the edge of the quantity's range is \code{-Inf} or \code{Inf}) or
    \code{"wald"} (estimate \eqn{\pm}{+-} 1.959964 standard errors).}
  \item{xlab, ylab, main}{the axes' labels and the title.}
  \item{\dots}{passed on to \code{plot} (for \code{plot}); otherwise unused.}
}
\details{
\code{coef} gives the model's parameters (\code{mu_s}, \code{sigma_s} for
unequal variance, one criterion per row) and \code{vcov} their covariance,
the inverse of the observed information (\code{NA} for a criterion that runs
off without bound). \code{logLik} carries the number of parameters as its
\code{df} and the trials as \code{nobs}, so \code{AIC} is the program's AIC
and \code{BIC} uses the number of trials, as the program's joint fits do; the
log-likelihood leaves out the binomial coefficients, a constant of the table.
\code{plot} draws the ROC in normal-deviate coordinates: the rows' points
(open where a rate of 0 or 1 was corrected), the chance line, and the fitted
lines \eqn{Z(h) = a + b Z(f)}{Z(h) = a + b Z(f)} in the program's colours (red
for equal variance, black for unequal). \code{autoplot} draws the same with
ggplot2, when it is installed.
}
\value{
\code{coef}: a named vector; \code{vcov}: a matrix (\code{NULL} where no
standard error is estimable); \code{logLik}: a \code{logLik} object;
\code{confint}: a matrix with columns \code{2.5 \%} and \code{97.5 \%};
\code{summary}: an object of class \code{summary.quillon_fit} with the
estimates, the tests of fit, the likelihood-ratio test and the sentences;
\code{plot}: the fit, invisibly; \code{autoplot}: a ggplot.
}
\examples{
fit <- qfit(matrix(c(20, 80, 60, 40, 30, 70, 75, 25, 45, 55, 85, 15), ncol = 4, byrow = TRUE))
summary(fit)
AIC(fit)
BIC(logLik(fit, model = "equal"))
vcov(fit)
confint(fit, "az", method = "wald")
plot(fit)
}
