/*
 * Stands in for the user interface in tests: it counts the pump, open and close calls and stores
 * texts in order of arrival, and nothing resets these public fields between runs.
 */
#pragma once
// A host that remembers what a run told it.

#include <string>
#include <vector>

#include "minimiser/minimiser_host.h"

namespace quillon::testing {

class RecordingHost : public MinimiserHost {
public:
    void ProcessMessages() override { ++pumps; }
    void OpenProgress() override { ++opened; }
    void ShowProgressLine(const std::string& text) override { lines.push_back(text); }
    void CloseProgress() override { ++closed; }
    // Replaces the default, which writes to standard output.
    void ShowFatalStop(const std::string& text) override { fatalStops.push_back(text); }

    int pumps = 0;
    int opened = 0;
    int closed = 0;
    std::vector<std::string> lines;
    std::vector<std::string> fatalStops;
};

}  // namespace quillon::testing
