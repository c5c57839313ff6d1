#pragma once
// The exceptions of the program. Each carries the text the user sees in the
// error box, so the front ends show what() unchanged.

#include <stdexcept>
#include <string>
#include <utility>

#include "toolkit/sentence.h"

namespace quillon {

// Base of every error the program raises on purpose: the current action
// ends, the program goes on.
class QuillonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // what() is the sentence in English; a front end that speaks another
    // language writes `told()` instead.
    explicit QuillonError(Sentence sentence) : std::runtime_error(English(sentence)), sentence_(std::move(sentence)) {}

    // What the user is told: the sentence the error was raised with, or
    // what() as it stands.
    Sentence told() const { return sentence_.pattern.english ? sentence_ : Words(what()); }

private:
    Sentence sentence_;
};

// An index outside the bounds of a fixed array.
class RangeError : public QuillonError {
public:
    explicit RangeError(const std::string& message = "Range check error") : QuillonError(message) {}
    explicit RangeError(Sentence sentence) : QuillonError(std::move(sentence)) {}
};

// A text that is not a valid number.
class ConvertError : public QuillonError {
public:
    using QuillonError::QuillonError;
};

// Floating-point faults, detected by explicit checks where they can arise.
class FloatingPointError : public QuillonError {
public:
    using QuillonError::QuillonError;
};

class InvalidOperationError : public FloatingPointError {
public:
    InvalidOperationError() : FloatingPointError("Invalid floating point operation") {}
};

class DivisionByZeroError : public FloatingPointError {
public:
    DivisionByZeroError() : FloatingPointError(Said(QUILLON_SENTENCE("Errors", "Floating point division by zero"))) {}
};

class OverflowError : public FloatingPointError {
public:
    OverflowError() : FloatingPointError(Said(QUILLON_SENTENCE("Errors", "Floating point overflow"))) {}
};

// A target that a root finder cannot reach, reported before any search starts.
class DomainError : public QuillonError {
public:
    using QuillonError::QuillonError;
};

// A failure of the minimiser's decomposition that it cannot recover from; it
// ends the analysis run (not the program).
class FatalNumericalError : public QuillonError {
public:
    using QuillonError::QuillonError;
};

// An index into a list out of its bounds (the count-file reader's short line).
class ListIndexError : public QuillonError {
public:
    using QuillonError::QuillonError;
};

}  // namespace quillon
