#pragma once
// The sentences of the fits' accounts on the picture: a short line for each,
// below the estimates, broken where the surface ends.

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/canvas/canvas.h"

namespace quillon {

// The head of one sentence, up to its first ": ", "; " or " (" (where its
// explanation begins; in Japanese a full stop before its end, "：" or "（"),
// followed by " …" where anything was left out; the statistics window and
// quillon-fit give the whole sentence.
std::string ShortSentence(std::string_view sentence);

// `text` broken into lines no wider than `width` pixels in the canvas's
// current font: at spaces, and between the characters of Japanese (never
// before "、", "。", "）", "：" or "」"); a word wider than that stands on a
// line of its own.
std::vector<std::string> BreakIntoLines(Canvas& canvas, std::string_view text, int width);

}  // namespace quillon
