#pragma once
// A sentence the program tells the user, kept as its pattern and its
// arguments rather than as finished text, so that each front end writes it
// in its own language: quillon-fit, Python and R in English (`English`), the
// desktop program in the interface's language through its translations
// (toolkit/qt/sentence_translation.h). The English pattern is the sentence's
// identity, as a source text is in the desktop's translation files.
//
// A pattern is written once, where it is said:
//   constexpr SentencePattern kFloor = QUILLON_SENTENCE("Account", "sigma_s falls to its floor %1.");
// lupdate finds every pattern through the alias QT_TRANSLATE_NOOP+=QUILLON_SENTENCE.

#include <string>
#include <vector>

namespace quillon {

struct SentencePattern {
    const char* context = nullptr;  // the group its translation lies in
    const char* english = nullptr;  // the words, with %1 … %9 where its arguments go
};

#define QUILLON_SENTENCE(context, english) \
    ::quillon::SentencePattern { context, english }

struct Sentence {
    // Without a pattern, `words` stand as they are in every language: a
    // number, a row list, a file's name.
    SentencePattern pattern;
    std::vector<Sentence> arguments;  // %1, %2, … in order
    std::string words;
};

inline Sentence Said(SentencePattern pattern, std::vector<Sentence> arguments = {}) {
    return {pattern, std::move(arguments), {}};
}

inline Sentence Words(std::string words) { return {{}, {}, std::move(words)}; }

// Two texts on lines of their own, as one: a layout the same in every
// language, so not marked for translation.
inline Sentence Lines(Sentence first, Sentence second) {
    return Said({"Layout", "%1\n%2"}, {std::move(first), std::move(second)});
}

// Two sentences one after the other, as one.
inline Sentence Together(Sentence first, Sentence second) {
    return Said(QUILLON_SENTENCE("Sentences", "%1 %2"), {std::move(first), std::move(second)});
}

// A pattern's words in one language (UTF-8).
using PatternWriter = std::string (*)(const SentencePattern& pattern);

std::string EnglishPattern(const SentencePattern& pattern);

// `sentence` written with `inLanguage`'s patterns, its arguments in place.
std::string Written(const Sentence& sentence, const PatternWriter& inLanguage);

std::string English(const Sentence& sentence);
std::vector<std::string> English(const std::vector<Sentence>& sentences);

}  // namespace quillon
