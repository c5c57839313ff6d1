#pragma once
// The lines of a run's progress window, without the window: it starts with the
// memo's design-time text "Memo1" and keeps the newest 21 lines. The desktop
// window shows Lines() as they are.

#include <string>
#include <vector>

namespace quillon {

class ProgressLog {
public:
    ProgressLog();

    // Drops the oldest lines while more than 20 are held, then appends `text`.
    void Add(const std::string& text);

    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace quillon
