#pragma once
// The core's sentences compared with their English text in the tests, and
// printed as it when a check fails.

#include <ostream>
#include <string_view>

#include "toolkit/sentence.h"

namespace quillon {

inline bool operator==(const Sentence& sentence, std::string_view english) { return English(sentence) == english; }
inline bool operator==(const Sentence& a, const Sentence& b) { return English(a) == English(b); }
inline bool operator==(const SentencePattern& pattern, std::string_view english) { return pattern.english == english; }
inline bool operator==(const SentencePattern& pattern, const Sentence& sentence) {
    return sentence == pattern.english;
}
inline std::ostream& operator<<(std::ostream& out, const Sentence& sentence) { return out << English(sentence); }
inline std::ostream& operator<<(std::ostream& out, const SentencePattern& pattern) { return out << pattern.english; }

}  // namespace quillon
