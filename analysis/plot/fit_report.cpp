#include "analysis/plot/fit_report.h"

#include "toolkit/number_text.h"

namespace quillon {

namespace {

// The general format with 5 significant digits; the exponent digits have no
// effect in it.
constexpr int kReportPrecision = 5;
constexpr int kReportExponentDigits = 3;

struct ReportSource {
    const char* muLabel;
    const char* sigmaLabel;
    Real mu;
    Real sigma;
    const std::vector<Real>& criteria;
};

ReportSource SourceOf(const FitData& data, FitVariant variant) {
    if (variant == FitVariant::EqualVariance) {
        return {"mu_s(e)    = ", "sigma_s(eq) = ", data.MuSEq, data.SigmaSEq, data.LambdaEq};
    }
    return {"mu_s    = ", "sigma_s = ", data.MuS, data.SigmaS, data.Lambda};
}

}  // namespace

FitReport MakeFitReport(const FitData& data, FitVariant variant, char decimalSeparator) {
    const auto format = [decimalSeparator](Real value) {
        return FloatToStrF(value, FloatFormat::General, kReportPrecision, kReportExponentDigits,
                           decimalSeparator);
    };
    const ReportSource source = SourceOf(data, variant);
    FitReport report;
    report.muLine = source.muLabel + format(source.mu);
    report.sigmaLine = source.sigmaLabel + format(source.sigma);
    for (int i = 1; i <= data.NData; ++i) {
        report.criterionLines.push_back("Lambda[" + IntToStr(i) + "] = " +
                                        format(source.criteria.at(i)));
    }
    return report;
}

}  // namespace quillon
