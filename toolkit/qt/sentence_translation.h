#pragma once
// The core's sentences (toolkit/sentence.h) in the interface's language: each
// pattern through the installed translations, its arguments in place.

#include <QString>
#include <QStringList>
#include <vector>

#include "toolkit/sentence.h"

namespace quillon {

QString Translated(const Sentence& sentence);
QStringList Translated(const std::vector<Sentence>& sentences);

// A pattern's words in the interface's language, for the core's drawings
// that write their sentences themselves.
std::string TranslatedPattern(const SentencePattern& pattern);

}  // namespace quillon
