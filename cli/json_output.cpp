#include "cli/json_output.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace quillon::cli {
namespace {

// Significant digits that make any 80-bit real read back exactly.
constexpr int kRoundTripDigits = 21;

// Builds one JSON object; members are added in order, commas come by themselves.
class JsonText {
public:
    void Key(std::string_view key) {
        if (!text_.empty() && text_.back() != '{') text_ += ',';
        String(key);
        text_ += ':';
    }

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

    void Value(Real value) {
        if (!std::isfinite(value)) {
            text_ += "null";
            return;
        }
        char digits[64];
        std::snprintf(digits, sizeof digits, "%.*Lg", kRoundTripDigits, value);
        text_ += digits;
    }
    void Value(bool value) { text_ += value ? "true" : "false"; }
    void Value(std::uint64_t value) { text_ += std::to_string(value); }
    void Value(int value) { text_ += std::to_string(value); }
    // A place in the table: from 1, null when unknown (0).
    void Place(int place) {
        if (place > 0) Value(place);
        else text_ += "null";
    }

    // values[first] up to values[end - 1] as an array.
    template <class Vector>
    void Array(const Vector& values, std::size_t first, std::size_t end) {
        text_ += '[';
        for (std::size_t i = first; i < end && i < values.size(); ++i) {
            if (i > first) text_ += ',';
            Value(static_cast<typename Vector::value_type>(values[i]));
        }
        text_ += ']';
    }

    // `write` for a present value, null for an absent one.
    template <class Optional, class Write>
    void OrNull(const Optional& value, Write write) {
        if (value) write(*value);
        else text_ += "null";
    }

    template <class Write>
    void Object(Write write) {
        text_ += '{';
        write();
        text_ += '}';
    }

    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

void WriteFit(JsonText& json, const FitOutcome& fit) {
    json.Object([&] {
        json.Key("mu_s");
        json.Value(fit.muS);
        json.Key("sigma_s");
        json.Value(fit.sigmaS);
        json.Key("lambda");
        json.Array(fit.lambda, 0, fit.lambda.size());
        json.Key("neg_log_lik");
        json.Value(fit.negLogLik);
        json.Key("evaluations");
        json.Value(fit.evaluations);
    });
}

void WriteFailure(JsonText& json, const FileFailure& failure) {
    json.Object([&] {
        json.Key("kind");
        json.String(failure.kind);
        json.Key("message");
        json.String(failure.message);
        json.Key("row");
        json.Place(failure.line);
        json.Key("column");
        json.Place(failure.column);
    });
}

}  // namespace

std::string JsonLine(const FileFit& fit) {
    JsonText json;
    // Deviates exist only for a table that was read and found valid.
    const std::optional<RunResult>& run = fit.run;
    const RunResult* drawn = run && run->drawingStarted ? &*run : nullptr;
    const auto rows = [&](const auto& values) {
        json.OrNull(drawn, [&](const RunResult& r) { json.Array(values(r), 1, r.data.NData + 1); });
    };
    json.Object([&] {
        json.Key("file");
        json.String(fit.path);
        json.Key("rows");
        json.OrNull(run, [&](const RunResult& r) { json.Value(r.data.NData); });
        json.Key("zf");
        rows([](const RunResult& r) -> const auto& { return r.data.Zf; });
        json.Key("zh");
        rows([](const RunResult& r) -> const auto& { return r.data.Zh; });
        json.Key("corrected");
        rows([](const RunResult& r) -> const auto& { return r.corrected; });
        json.Key("equal");
        json.OrNull(run ? run->equal : std::nullopt, [&](const FitOutcome& f) { WriteFit(json, f); });
        json.Key("unequal");
        json.OrNull(run ? run->unequal : std::nullopt, [&](const FitOutcome& f) { WriteFit(json, f); });
        json.Key("error");
        json.OrNull(fit.failure, [&](const FileFailure& f) { WriteFailure(json, f); });
    });
    return json.Take();
}

}  // namespace quillon::cli
