#include "analysis/plot/account_lines.h"

#include <algorithm>
#include <array>

namespace quillon {
namespace {

// Where a sentence of the account turns from what happened to why and what
// the estimates then are: in English, and in Japanese (a full stop that
// ends a first sentence, a full-width colon or parenthesis).
constexpr std::array<std::string_view, 6> kExplanationStarts{": ", "; ", " (", "\u3002", "\uff1a", "\uff08"};
constexpr std::string_view kLeftOut = " \u2026";
// Marks that never begin a line: a Japanese line is not broken before them.
constexpr std::array<std::string_view, 5> kNoLineStart{"\u3001", "\u3002", "\uff09", "\uff1a", "\u300d"};

// A piece of text that stays on one line, and whether a space stood before it.
struct Unit {
    std::string text;
    bool spaceBefore = false;
};

// The length of the UTF-8 character that begins with `lead`.
std::size_t CharacterLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Text broken where a line may end: at spaces, and after each character of
// a script written without spaces (three bytes or more in UTF-8: kana,
// ideographs, full-width forms), except before a mark that never begins a
// line.
std::vector<Unit> Units(std::string_view text) {
    std::vector<Unit> units;
    bool space = false;
    bool open = false;  // the last unit may grow
    for (std::size_t k = 0; k < text.size();) {
        if (text[k] == ' ') {
            space = true;
            open = false;
            ++k;
            continue;
        }
        const std::size_t length = std::min(CharacterLength(static_cast<unsigned char>(text[k])), text.size() - k);
        const std::string_view character = text.substr(k, length);
        const bool wide = length >= 3;
        const bool attached = std::find(kNoLineStart.begin(), kNoLineStart.end(), character) != kNoLineStart.end();
        if (units.empty() || space || (!open && !attached)) {
            units.push_back({std::string(character), space});
        } else {
            units.back().text += character;
        }
        open = !wide;
        space = false;
        k += length;
    }
    return units;
}

}  // namespace

std::string ShortSentence(std::string_view sentence) {
    std::size_t cut = std::string_view::npos;
    for (const std::string_view start : kExplanationStarts) {
        const std::size_t at = sentence.find(start);
        // A Japanese full stop at the very end ends the sentence, not its first part.
        if (at != std::string_view::npos && at + start.size() < sentence.size()) cut = std::min(cut, at);
    }
    if (cut == std::string_view::npos) return std::string(sentence);
    return std::string(sentence.substr(0, cut)) + std::string(kLeftOut);
}

std::vector<std::string> BreakIntoLines(Canvas& canvas, std::string_view text, int width) {
    std::vector<std::string> lines;
    std::string line;
    for (const Unit& unit : Units(text)) {
        std::string longer = line.empty() ? unit.text : line + (unit.spaceBefore ? " " : "") + unit.text;
        if (!line.empty() && canvas.TextWidth(longer) > width) {
            lines.push_back(std::move(line));
            longer = unit.text;
        }
        line = std::move(longer);
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace quillon
