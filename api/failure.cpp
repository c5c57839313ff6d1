/*
 * Names a failure and sorts numerical faults from the rest by asking which alternative the variant
 * holds.
 */
#include "api/failure.h"

namespace quillon::api {

const char* FailureKindName(const FailureKind& kind) {
    if (const auto* run = std::get_if<RunErrorKind>(&kind)) return RunErrorKindName(*run);
    switch (std::get<FailureStep>(kind)) {
        case FailureStep::Read: return "read";
        case FailureStep::Picture: return "plot";
        case FailureStep::Group: return "group";
    }
    return "";
}

bool IsNumericalFailure(const FailureKind& kind) {
    const auto* run = std::get_if<RunErrorKind>(&kind);
    // For a FailureStep run is null, and && stops before it is read, so the answer is false.
    return run && (*run == RunErrorKind::FloatingPoint || *run == RunErrorKind::Range ||
                   *run == RunErrorKind::Numerical);
}

}  // namespace quillon::api
