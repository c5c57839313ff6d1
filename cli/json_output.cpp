#include "cli/json_output.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace quillon::cli {
namespace {

// Significant digits that make any 80-bit real read back exactly.
constexpr int kRoundTripDigits = 21;

class JsonText {
public:
    void Raw(std::string_view text) { text_ += text; }

    void String(std::string_view value) {
        text_ += '"';
        for (const char c : value) {
            switch (c) {
                case '"': text_ += "\\\""; break;
                case '\\': text_ += "\\\\"; break;
                case '\n': text_ += "\\n"; break;
                case '\r': text_ += "\\r"; break;
                case '\t': text_ += "\\t"; break;
                default:
                    if (static_cast<unsigned char>(c) < 0x20) {
                        char escaped[8];
                        std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                        text_ += escaped;
                    } else {
                        text_ += c;
                    }
            }
        }
        text_ += '"';
    }

    void Number(Real value) {
        if (!std::isfinite(value)) {
            text_ += "null";
            return;
        }
        char digits[64];
        std::snprintf(digits, sizeof digits, "%.*Lg", kRoundTripDigits, value);
        text_ += digits;
    }

    // "key": at the start of a member; a comma before all but the first.
    void Key(std::string_view key) {
        if (text_.back() != '{') text_ += ',';
        String(key);
        text_ += ':';
    }

    // Elements 1..count of a row-indexed array (element 0 unused).
    template <class Vector>
    void Rows(const Vector& values, int count) {
        text_ += '[';
        for (int i = 1; i <= count; ++i) {
            if (i > 1) text_ += ',';
            Element(values[i]);
        }
        text_ += ']';
    }

    void Element(Real value) { Number(value); }
    void Element(bool value) { text_ += value ? "true" : "false"; }

    void Fit(const std::optional<FitOutcome>& fit) {
        if (!fit) {
            text_ += "null";
            return;
        }
        text_ += '{';
        Key("mu_s");
        Number(fit->muS);
        Key("sigma_s");
        Number(fit->sigmaS);
        Key("lambda");
        text_ += '[';
        for (std::size_t i = 0; i < fit->lambda.size(); ++i) {
            if (i > 0) text_ += ',';
            Number(fit->lambda[i]);
        }
        text_ += ']';
        Key("neg_log_lik");
        Number(fit->negLogLik);
        Key("evaluations");
        text_ += std::to_string(fit->evaluations);
        text_ += '}';
    }

    void Place(int value) { text_ += value > 0 ? std::to_string(value) : "null"; }

    void Failure(const std::optional<FileFailure>& failure) {
        if (!failure) {
            text_ += "null";
            return;
        }
        text_ += '{';
        Key("kind");
        String(failure->kind);
        Key("message");
        String(failure->message);
        Key("row");
        Place(failure->line);
        Key("column");
        Place(failure->column);
        text_ += '}';
    }

    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace

std::string JsonLine(const FileFit& fit) {
    JsonText json;
    json.Raw("{");
    json.Key("file");
    json.String(fit.path);

    // Deviates exist only for a table that was read and found valid.
    const RunResult* run = fit.run && fit.run->drawingStarted ? &*fit.run : nullptr;
    json.Key("rows");
    if (fit.run) json.Raw(std::to_string(fit.run->data.NData));
    else json.Raw("null");
    json.Key("zf");
    if (run) json.Rows(run->data.Zf, run->data.NData);
    else json.Raw("null");
    json.Key("zh");
    if (run) json.Rows(run->data.Zh, run->data.NData);
    else json.Raw("null");
    json.Key("corrected");
    if (run) json.Rows(run->corrected, run->data.NData);
    else json.Raw("null");

    json.Key("equal");
    json.Fit(fit.run ? fit.run->equal : std::nullopt);
    json.Key("unequal");
    json.Fit(fit.run ? fit.run->unequal : std::nullopt);
    json.Key("error");
    json.Failure(fit.failure);
    json.Raw("}");
    return json.Text();
}

}  // namespace quillon::cli
