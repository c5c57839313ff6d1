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
    // Asked after every ProcessMessages: whether the user wants the run to
    // end now with the point it reached.
    virtual bool StopRequested() const { return false; }
    // Opens this run's own progress window.
    virtual void OpenProgress() = 0;
    // Appends one line to the progress window (ProgressLog keeps the last 21).
    virtual void ShowProgressLine(const std::string& text) = 0;
    virtual void CloseProgress() = 0;
    // Tells the user of the decomposition's fatal stop, just before the run
    // ends with its FatalNumericalError. By default an empty line and `text`
    // go to standard output, as the desktop program has always done; the
    // command line sends them to standard error, away from its results. The
    // default sits alone in minimiser_host.cpp, which the R package replaces.
    virtual void ShowFatalStop(const std::string& text);
};

}  // namespace quillon
