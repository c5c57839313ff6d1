/*
 * Expands a Sentence tree into text, depth first: Written calls itself for each argument it
 * places, passing the same inLanguage down, and English supplies the untranslated patterns.
 */
#include "toolkit/sentence.h"

namespace quillon {

std::string Written(const Sentence& sentence, const PatternWriter& inLanguage) {
    if (sentence.pattern.english == nullptr) return sentence.words;
    const std::string pattern = inLanguage(sentence.pattern);
    std::string text;
    // One pass over the pattern, so that an argument's own "%1" stays as it is.
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        // Only one digit counts: "%12" is argument 1 followed by "2", while "%0" stays plain text.
        const bool marker = pattern[k] == '%' && k + 1 < pattern.size() && pattern[k + 1] >= '1' && pattern[k + 1] <= '9';
        const std::size_t index = marker ? static_cast<std::size_t>(pattern[k + 1] - '1') : 0;
        // A marker beyond the arguments given is copied unchanged.
        if (marker && index < sentence.arguments.size()) {
            text += Written(sentence.arguments[index], inLanguage);
            ++k;
        } else {
            text += pattern[k];
        }
    }
    return text;
}

// Needs a non-null english; Written returns the words before calling it otherwise.
std::string EnglishPattern(const SentencePattern& pattern) { return pattern.english; }

std::string English(const Sentence& sentence) { return Written(sentence, EnglishPattern); }

std::vector<std::string> English(const std::vector<Sentence>& sentences) {
    std::vector<std::string> texts;
    texts.reserve(sentences.size());
    for (const Sentence& sentence : sentences) texts.push_back(English(sentence));
    return texts;
}

}  // namespace quillon
