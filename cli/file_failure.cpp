/*
 * Gives a failure kind its machine-readable name and decides whether it counts as a numerical
 * failure, handling both alternatives of the variant.
 */
#include "cli/file_failure.h"

namespace quillon::cli {

const char* FailureKindName(const FailureKind& kind) {
    if (const auto* run = std::get_if<RunErrorKind>(&kind)) return RunErrorKindName(*run);
    // A run error has returned above, so the variant holds a FileStep here.
    switch (std::get<FileStep>(kind)) {
        case FileStep::Read: return "read";
        case FileStep::Picture: return "plot";
        case FileStep::Group: return "group";
    }
    return "";
}

bool IsNumericalFailure(const FailureKind& kind) {
    const auto* run = std::get_if<RunErrorKind>(&kind);
    // A FileStep leaves `run` null, so the file's own steps count as not numerical.
    return run && (*run == RunErrorKind::FloatingPoint || *run == RunErrorKind::Range ||
                   *run == RunErrorKind::Numerical);
}

}  // namespace quillon::cli
