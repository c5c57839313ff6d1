# broom's verbs on a fit (the generics package's, so broom is not needed).

tidy.quillon_fit <- function(x, conf.int = TRUE, conf.method = c("profile", "wald"), analysis = NULL, ...) {
  conf.method <- match.arg(conf.method)
  rows <- lapply(c("equal", "unequal"), function(model) {
    estimates <- model_statistics(x, model, analysis)$estimates
    ends <- if (conf.method == "profile") c("profile.low", "profile.high") else c("wald.low", "wald.high")
    out <- data.frame(model = model, term = estimates$term, estimate = estimates$estimate,
                      std.error = estimates$std.error, stringsAsFactors = FALSE)
    if (conf.int) {
      out$conf.low <- estimates[[ends[1]]]
      out$conf.high <- estimates[[ends[2]]]
    }
    out
  })
  do.call(rbind, rows)
}

glance.quillon_fit <- function(x, analysis = NULL, ...) {
  analysis <- analysis %||% default_analysis(x)
  holder <- if (analysis == "rating") x$rating else x
  rows <- lapply(c("equal", "unequal"), function(model) {
    s <- model_statistics(x, model, analysis)
    ll <- logLik(x, model, analysis)
    data.frame(model = model, logLik = as.numeric(ll), AIC = s$aic, BIC = stats::BIC(ll),
               parameters = s$parameters, df.residual = s$df, G2 = s$g2, p.G2 = s$p_g2,
               chi2 = s$chi2, p.chi2 = s$p_chi2, nobs = x$trials, stringsAsFactors = FALSE)
  })
  out <- do.call(rbind, rows)
  lr <- holder$lr_test
  out$lr.G2 <- c(NA, lr$g2 %||% NA)
  out$lr.p <- c(NA, lr$p %||% NA)
  out
}

# The rows of the table with their deviates and each fit's criterion (the
# conditions analysis, whose criteria are the rows').
augment.quillon_fit <- function(x, data = NULL, ...) {
  out <- as.data.frame(if (is.null(data)) x$counts else data)
  if (nrow(out) != x$rows) stop_quillon(sprintf("data has %d rows; the fit has %d.", nrow(out), x$rows))
  out$.zf <- x$zf
  out$.zh <- x$zh
  out$.corrected <- x$corrected
  for (model in c("equal", "unequal")) {
    fit <- x[[model]]
    out[[paste0(".lambda_", model)]] <- if (is.null(fit)) NA_real_ else fit$lambda
  }
  out
}
