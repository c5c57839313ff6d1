/*
 * Shortens a sentence at the first break that introduces an explanation, and wraps text greedily
 * to a pixel width. The canvas measures in its current font, so the font must be set before
 * BreakIntoLines is called.
 */
#include "analysis/plot/account_lines.h"

#include <algorithm>
#include <array>

namespace quillon {
namespace {

// Where a sentence of the account turns from what happened to why and what
// the estimates then are.
constexpr std::array<std::string_view, 3> kExplanationStarts{": ", "; ", " ("};
constexpr std::string_view kLeftOut = " \u2026";

}  // namespace

std::string ShortSentence(std::string_view sentence) {
    std::size_t cut = std::string_view::npos;
    // npos is the largest size_t, so a start that is not found changes nothing and the earliest
    // match wins: "No maximum: a; b" is cut at 10.
    for (const std::string_view start : kExplanationStarts) cut = std::min(cut, sentence.find(start));
    if (cut == std::string_view::npos) return std::string(sentence);
    return std::string(sentence.substr(0, cut)) + std::string(kLeftOut);
}

std::vector<std::string> BreakIntoLines(Canvas& canvas, std::string_view text, int width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
        // An empty line takes its word without a width test, so an overlong word neither stalls
        // the loop nor leaves an empty line before it.
        if (!line.empty() && canvas.TextWidth(longer) > width) {
            lines.push_back(std::move(line));
            longer = std::string(word);
        }
        line = std::move(longer);
        start = end + 1;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace quillon
