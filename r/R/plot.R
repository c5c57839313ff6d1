# The ROC in normal-deviate coordinates: the rows' points (open where a rate
# of 0 or 1 was moved by the 1/(2n) correction), the chance line, and each
# fit's line Z(h) = a + b Z(f), in the program's colours (red for equal
# variance, black for unequal).
fit_line_colours <- c(equal = "red", unequal = "black")

# The lines of the fits that ran, with the core's intercept a and slope b.
fit_lines <- function(x, analysis) {
  holder <- if (analysis == "rating") x$rating else x
  models <- Filter(function(model) !is.null(holder[[model]]), c("equal", "unequal"))
  data.frame(model = models,
             a = vapply(models, function(m) estimate_of(holder[[m]], "a"), numeric(1)),
             b = vapply(models, function(m) estimate_of(holder[[m]], "b"), numeric(1)),
             row.names = NULL)
}

estimate_of <- function(fit, term) {
  if (is.null(fit$statistics)) return(NA_real_)
  estimates <- fit$statistics$estimates
  estimates$estimate[estimates$term == term]
}

plot.quillon_fit <- function(x, analysis = NULL, xlab = "Z(f)", ylab = "Z(h)", main = NULL, ...) {
  analysis <- analysis %||% default_analysis(x)
  lines <- fit_lines(x, analysis)
  range <- range(c(x$zf, x$zh, -3, 3), finite = TRUE)
  graphics::plot(x$zf, x$zh, xlim = range, ylim = range, asp = 1, pch = ifelse(x$corrected, 1, 19),
                 xlab = xlab, ylab = ylab, main = main, ...)
  graphics::abline(0, 1, lty = 3, col = "grey50")
  for (i in seq_len(nrow(lines))) {
    graphics::abline(lines$a[i], lines$b[i], col = fit_line_colours[[lines$model[i]]], lwd = 1.5)
  }
  if (nrow(lines)) {
    graphics::legend("bottomright", legend = c("Equal variance", "Unequal variance")[match(lines$model, c("equal", "unequal"))],
                     col = fit_line_colours[lines$model], lwd = 1.5, bty = "n")
  }
  invisible(x)
}

autoplot.quillon_fit <- function(object, analysis = NULL, ...) {
  analysis <- analysis %||% default_analysis(object)
  points <- data.frame(zf = object$zf, zh = object$zh,
                       corrected = factor(object$corrected, c(FALSE, TRUE), c("observed", "corrected")))
  lines <- fit_lines(object, analysis)
  lines$model <- factor(lines$model, c("equal", "unequal"), c("Equal variance", "Unequal variance"))
  ggplot2::ggplot(points, ggplot2::aes(.data$zf, .data$zh)) +
    ggplot2::geom_abline(intercept = 0, slope = 1, linetype = "dotted", colour = "grey50") +
    ggplot2::geom_abline(ggplot2::aes(intercept = .data$a, slope = .data$b, colour = .data$model), data = lines) +
    ggplot2::geom_point(ggplot2::aes(shape = .data$corrected)) +
    ggplot2::scale_colour_manual(values = c("Equal variance" = "red", "Unequal variance" = "black"), drop = FALSE) +
    ggplot2::scale_shape_manual(values = c(observed = 19, corrected = 1), drop = FALSE) +
    ggplot2::coord_equal() +
    ggplot2::labs(x = "Z(f)", y = "Z(h)", colour = NULL, shape = NULL)
}
