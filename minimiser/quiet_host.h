#pragma once
// A host for runs nobody watches: no window, no messages to pump.

#include "minimiser/minimiser_host.h"

namespace quillon {

class QuietHost : public MinimiserHost {
public:
    void ProcessMessages() override {}
    void OpenProgress() override {}
    void ShowProgressLine(const std::string&) override {}
    void CloseProgress() override {}
};

}  // namespace quillon
