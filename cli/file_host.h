#pragma once
// The minimiser's host for one fit of one count file: progress goes to the
// --progress host, if there is one, and the decomposition's fatal stop to
// standard error as "FILE: message", so that it never lands inside the
// results on standard output.

#include <mutex>
#include <string>

#include "minimiser/minimiser_host.h"

namespace quillon::cli {

class FileHost : public MinimiserHost {
public:
    // `progress` (may be null: no progress lines) and `lock`, shared by every
    // host writing to standard error, must outlive the host. `place` leads
    // the fatal stop's line: the file's name as standard error shows it.
    FileHost(MinimiserHost* progress, std::mutex& lock, std::string place)
        : progress_(progress), lock_(lock), place_(std::move(place)) {}

    void ProcessMessages() override {
        if (progress_) progress_->ProcessMessages();
    }
    void OpenProgress() override {
        if (progress_) progress_->OpenProgress();
    }
    void ShowProgressLine(const std::string& text) override {
        if (progress_) progress_->ShowProgressLine(text);
    }
    void CloseProgress() override {
        if (progress_) progress_->CloseProgress();
    }
    void ShowFatalStop(const std::string& text) override;

private:
    MinimiserHost* progress_;
    std::mutex& lock_;
    std::string place_;
};

}  // namespace quillon::cli
