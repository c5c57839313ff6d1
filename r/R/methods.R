# The methods R users call on any fitted model. Every figure is the core's;
# these only choose and arrange them.

coef.quillon_fit <- function(object, model = c("unequal", "equal"), analysis = NULL, ...) {
  model <- match.arg(model)
  fit <- fitted_model(object, model, analysis)
  c(mu_s = fit$mu_s, if (model == "unequal") c(sigma_s = fit$sigma_s),
    stats::setNames(fit$lambda, paste0("lambda_", seq_along(fit$lambda))))
}

# The statistics of a model, which need both fits of its analysis.
model_statistics <- function(object, model, analysis) {
  statistics <- fitted_model(object, model, analysis)$statistics
  if (is.null(statistics)) {
    stop_quillon("The statistics need both fits, and one did not run.", "no_statistics")
  }
  statistics
}

vcov.quillon_fit <- function(object, model = c("unequal", "equal"), analysis = NULL, ...) {
  model_statistics(object, model, analysis)$covariance
}

logLik.quillon_fit <- function(object, model = c("unequal", "equal"), analysis = NULL, ...) {
  fit <- fitted_model(object, model, analysis)
  structure(-fit$neg_log_lik, df = length(coef(object, model, analysis)), nobs = object$trials, class = "logLik")
}

nobs.quillon_fit <- function(object, ...) object$trials

confint.quillon_fit <- function(object, parm, level = 0.95, method = c("profile", "wald"),
                                model = c("unequal", "equal"), analysis = NULL, ...) {
  method <- match.arg(method)
  if (!isTRUE(all.equal(level, 0.95))) stop_quillon("The intervals of the fit are the 95% ones: level is 0.95.")
  estimates <- model_statistics(object, model, analysis)$estimates
  ends <- if (method == "profile") c("profile.low", "profile.high") else c("wald.low", "wald.high")
  intervals <- as.matrix(estimates[ends])
  dimnames(intervals) <- list(estimates$term, c("2.5 %", "97.5 %"))
  if (missing(parm)) return(intervals)
  intervals[parm, , drop = FALSE]
}

print.quillon_fit <- function(x, digits = max(3L, getOption("digits") - 3L), ...) {
  cat("Binormal model fitted by maximum likelihood to", x$rows, if (x$rows == 1L) "row" else "rows", "\n")
  for (analysis in analyses_of(x)) {
    if (length(analyses_of(x)) > 1L || analysis == "rating") cat("\n", analysis_title(analysis), "\n", sep = "")
    for (model in c("equal", "unequal")) {
      holder <- if (analysis == "rating") x$rating else x
      fit <- holder[[model]]
      if (is.null(fit)) next
      cat(sprintf("  %-16s mu_s = %s, sigma_s = %s, -log L = %s (%s)\n", model_title(model),
                  format(fit$mu_s, digits = digits), format(fit$sigma_s, digits = digits),
                  format(fit$neg_log_lik, digits = digits + 3L), fit$class))
    }
    lr <- (if (analysis == "rating") x$rating else x)$lr_test
    if (!is.null(lr)) {
      cat(sprintf("  Equal variance against unequal: G2 = %s, df = %d, p = %s\n",
                  format(lr$g2, digits = digits), lr$df, format.pval(lr$p, digits = digits)))
    }
  }
  print_sentences(x$warnings)
  invisible(x)
}

# The analyses a fit holds, conditions first.
analyses_of <- function(x) {
  c(if (!is.null(x$equal)) "conditions", if (!is.null(x$rating)) "rating")
}

analysis_title <- function(analysis) {
  if (analysis == "rating") "Rating analysis (the rows as the criteria of one experiment):" else
    "Conditions analysis (every row a condition of its own):"
}

model_title <- function(model) if (model == "equal") "Equal variance:" else "Unequal variance:"

print_sentences <- function(sentences) {
  if (length(sentences)) cat("\n", paste0(strwrap(sentences, exdent = 2L), collapse = "\n"), "\n", sep = "")
}

summary.quillon_fit <- function(object, analysis = NULL, ...) {
  analysis <- analysis %||% default_analysis(object)
  models <- lapply(c(equal = "equal", unequal = "unequal"), function(model) {
    fit <- fitted_model(object, model, analysis)
    s <- model_statistics(object, model, analysis)
    list(class = fit$class, polished = fit$polished, estimates = s$estimates,
         fit = data.frame(neg_log_lik = s$neg_log_lik, parameters = s$parameters, AIC = s$aic,
                          G2 = s$g2, df = s$df, p_G2 = s$p_g2, chi2 = s$chi2, p_chi2 = s$p_chi2),
         sentences = s$warnings)
  })
  holder <- if (analysis == "rating") object$rating else object
  structure(list(call = object$call, analysis = analysis, rows = object$rows, trials = object$trials,
                 models = models, lr_test = holder$lr_test, sentences = holder$warnings),
            class = "summary.quillon_fit")
}

print.summary.quillon_fit <- function(x, digits = max(3L, getOption("digits") - 3L), ...) {
  cat("Call: ", paste(deparse(x$call), collapse = "\n"), "\n\n", sep = "")
  cat(analysis_title(x$analysis), " ", x$rows, " rows, ", x$trials, " trials\n", sep = "")
  for (model in names(x$models)) {
    m <- x$models[[model]]
    cat("\n", model_title(model), " ", m$class, if (!m$polished) ", not polished", "\n", sep = "")
    table <- m$estimates[c("estimate", "std.error", "profile.low", "profile.high")]
    dimnames(table) <- list(m$estimates$term, c("Estimate", "Std. Error", "Profile 2.5 %", "Profile 97.5 %"))
    print(format(table, digits = digits), quote = FALSE)
    f <- m$fit
    cat(sprintf("-log L = %s, AIC = %s; G2 = %s, chi2 = %s on %d df (p = %s, %s)\n",
                format(f$neg_log_lik, digits = digits + 3L), format(f$AIC, digits = digits + 3L),
                format(f$G2, digits = digits), format(f$chi2, digits = digits), f$df,
                format.pval(f$p_G2, digits = digits), format.pval(f$p_chi2, digits = digits)))
    print_sentences(m$sentences)
  }
  if (!is.null(x$lr_test)) {
    cat(sprintf("\nLikelihood-ratio test of equal variance: G2 = %s, df = %d, p = %s\n",
                format(x$lr_test$g2, digits = digits), x$lr_test$df, format.pval(x$lr_test$p, digits = digits)))
  }
  print_sentences(x$sentences)
  invisible(x)
}
