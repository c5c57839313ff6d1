#pragma once
// A host that writes every progress line, newline-terminated, to a stream
// (the command line's progress output). There is no window and no message loop.

#include <ostream>

#include "minimiser/minimiser_host.h"

namespace quillon {

class StreamProgressHost : public MinimiserHost {
public:
    // `out` must outlive the host.
    explicit StreamProgressHost(std::ostream& out) : out_(out) {}

    void ProcessMessages() override {}
    void OpenProgress() override {}
    void ShowProgressLine(const std::string& text) override { out_ << text << '\n'; }
    void CloseProgress() override { out_.flush(); }

private:
    std::ostream& out_;
};

}  // namespace quillon
