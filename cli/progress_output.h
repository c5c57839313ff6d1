#pragma once
// --progress: the minimiser's progress lines on standard error. Several fits
// run at once, so each line is written whole under one lock and starts with
// the name of its file and fit.

#include <cstdio>
#include <mutex>
#include <string>

#include "cli/standard_output.h"
#include "minimiser/minimiser_host.h"

namespace quillon::cli {

class ProgressOutput : public MinimiserHost {
public:
    // `lock` is shared by every host writing to `out`; both must outlive the host.
    // `prefix` leads every line, kept on that line.
    ProgressOutput(std::FILE* out, std::mutex& lock, const std::string& prefix)
        : out_(out), lock_(lock), prefix_(OneLine(prefix)) {}

    void ProcessMessages() override {}
    void OpenProgress() override {}
    void ShowProgressLine(const std::string& text) override {
        const std::string line = prefix_ + TerminalSafe(text) + "\n";
        std::lock_guard guard(lock_);
        std::fwrite(line.data(), 1, line.size(), out_);
        std::fflush(out_);
    }
    void CloseProgress() override {}

private:
    std::FILE* out_;
    std::mutex& lock_;
    std::string prefix_;
};

}  // namespace quillon::cli
