/*
 * Turns the core's sentences into interface text by handing Written the pattern lookup that asks
 * Qt's translations.
 */
#include "toolkit/qt/sentence_translation.h"

#include <QCoreApplication>

namespace quillon {

// Where no translation is installed for a pattern, Qt returns the English words.
std::string TranslatedPattern(const SentencePattern& pattern) {
    return QCoreApplication::translate(pattern.context, pattern.english).toStdString();
}

QString Translated(const Sentence& sentence) { return QString::fromStdString(Written(sentence, TranslatedPattern)); }

QStringList Translated(const std::vector<Sentence>& sentences) {
    QStringList texts;
    for (const Sentence& sentence : sentences) texts.append(Translated(sentence));
    return texts;
}

}  // namespace quillon
