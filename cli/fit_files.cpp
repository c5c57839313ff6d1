#include "cli/fit_files.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>

#include "cli/exit_status.h"
#include "cli/file_fit.h"
#include "cli/fit_seeds.h"
#include "cli/json_output.h"
#include "cli/ordered_jobs.h"
#include "cli/progress_output.h"
#include "cli/text_output.h"

namespace quillon::cli {
namespace {

void Write(std::FILE* out, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), out);
    std::fflush(out);
}

class FileFitter {
public:
    explicit FileFitter(const CliOptions& options) : options_(options) {}

    FileFit operator()(int index) const {
        const std::string& path = options_.files[index];
        std::unique_ptr<ProgressOutput> equalProgress;
        std::unique_ptr<ProgressOutput> unequalProgress;
        if (options_.progress) {
            equalProgress = std::make_unique<ProgressOutput>(stderr, progressLock_, path + ": equal: ");
            unequalProgress = std::make_unique<ProgressOutput>(stderr, progressLock_, path + ": unequal: ");
        }
        FileFitSettings settings;
        settings.equalSeed = FitSeed(options_.seed, FitVariant::EqualVariance);
        settings.unequalSeed = FitSeed(options_.seed, FitVariant::UnequalVariance);
        settings.equalHost = equalProgress.get();
        settings.unequalHost = unequalProgress.get();
        settings.plot = options_.plot ? &*options_.plot : nullptr;
        return FitCountFile(path, settings);
    }

private:
    const CliOptions& options_;
    mutable std::mutex progressLock_;
};

}  // namespace

int FitFiles(const CliOptions& options) {
    const FileFitter fitter(options);
    const bool severalFiles = options.files.size() > 1;
    int status = kExitFitted;
    RunInOrder<FileFit>(
        static_cast<int>(options.files.size()), options.jobs, [&](int index) { return fitter(index); },
        [&](int, FileFit& fit) {
            Write(stdout, options.json ? JsonLine(fit) + "\n" : ReportText(fit, severalFiles));
            Write(stderr, FailureText(fit));
            status = std::max(status, ExitStatusOf(fit));
        });
    return status;
}

}  // namespace quillon::cli
