#pragma once
// The numerical core writes a few of its messages in Japanese, as the first
// design's platform wrote them (a bad bracket of the root finder, a short
// line of a count file). Boxes show them in the interface's language.

#include <QString>

namespace quillon {

// `text` with every line that is one of the core's Japanese messages
// translated; a message that ends in a number in parentheses ("… (3)") keeps
// its number. Other lines stay as they are.
QString TranslatedMessage(const QString& text);

}  // namespace quillon
