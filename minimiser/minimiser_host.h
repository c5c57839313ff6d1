#pragma once
// How a minimisation run talks to its surroundings. The desktop program plugs
// in its progress window and message pump; the command line and the tests
// plug in a quiet host or one that writes the progress lines to a stream.
// Each run talks only to the host it was given.

#include <string>

namespace quillon {

class MinimiserHost {
public:
    virtual ~MinimiserHost() = default;
    // Lets the GUI repaint and accept input while a long run goes on.
    virtual void ProcessMessages() = 0;
    // Opens this run's own progress window.
    virtual void OpenProgress() = 0;
    // Appends one line to the progress window (ProgressLog keeps the last 21).
    virtual void ShowProgressLine(const std::string& text) = 0;
    virtual void CloseProgress() = 0;
};

}  // namespace quillon
