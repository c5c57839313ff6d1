/*
 * Turns one fit's estimates into text: a line each for mu_s and sigma_s, then one per criterion.
 * All numbers pass through one formatting lambda, so precision and decimal separator are the same
 * in every line.
 */
#include "analysis/plot/fit_report.h"

#include "toolkit/number_text.h"

namespace quillon {

namespace {

// The general format with 5 significant digits; the exponent digits have no
// effect in it.
constexpr int kReportPrecision = 5;
constexpr int kReportExponentDigits = 3;

struct ReportLabels {
    const char* mu;
    const char* sigma;
};

ReportLabels LabelsOf(BinormalVariant variant) {
    if (variant == BinormalVariant::Equal) return {"mu_s(e)    = ", "sigma_s(eq) = "};
    return {"mu_s    = ", "sigma_s = "};
}

}  // namespace

FitReport MakeFitReport(const FitEstimates& estimates, BinormalVariant variant, char decimalSeparator) {
    const auto format = [decimalSeparator](Real value) {
        return FloatToStrF(value, FloatFormat::General, kReportPrecision, kReportExponentDigits,
                           decimalSeparator);
    };
    const ReportLabels labels = LabelsOf(variant);
    FitReport report;
    report.muLine = labels.mu + format(estimates.muS);
    report.sigmaLine = labels.sigma + format(estimates.sigmaS);
    // i is the row number, counted from 1, while lambda counts from 0: lambda[0] is printed as
    // "Lambda[1]". An empty lambda gives no criterion lines.
    for (std::size_t i = 1; i <= estimates.lambda.size(); ++i) {
        report.criterionLines.push_back("Lambda[" + IntToStr(static_cast<int>(i)) + "] = " +
                                        format(estimates.lambda[i - 1]));
    }
    return report;
}

}  // namespace quillon
