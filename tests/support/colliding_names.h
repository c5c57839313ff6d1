#pragma once
// Two different table names that the standard library's std::hash<string>
// (libstdc++'s, a 64-bit MurmurHash2) maps to the same value: the hash
// mixes the name eight bytes at a time, and each step can be undone, so
// the second name's second block is chosen to cancel the difference its
// first block made. A reader that told tables apart by that hash alone
// would take the two for one.

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace quillon::test {

namespace murmur {

// libstdc++'s multiplier (hash_bytes.cc).
inline constexpr std::uint64_t kMul = (std::uint64_t{0xc6a4a793} << 32) + 0x5bd1e995;

inline std::uint64_t ShiftMix(std::uint64_t v) { return v ^ (v >> 47); }

// v ^ (v >> 47) undone: the top 47 bits are v's, the rest follow from them.
inline std::uint64_t UnShiftMix(std::uint64_t v) { return v ^ (v >> 47); }

// The inverse of an odd 64-bit number modulo 2^64, by Newton's iteration.
inline std::uint64_t Inverse(std::uint64_t a) {
    std::uint64_t x = a;
    for (int k = 0; k < 6; ++k) x *= 2 - a * x;
    return x;
}

// What a block of eight bytes adds to the state.
inline std::uint64_t Mixed(std::uint64_t block) { return ShiftMix(block * kMul) * kMul; }
inline std::uint64_t Unmixed(std::uint64_t mixed) {
    const std::uint64_t inverse = Inverse(kMul);
    return UnShiftMix(mixed * inverse) * inverse;
}

inline std::uint64_t Load(const std::string& text, std::size_t at) {
    std::uint64_t block = 0;
    std::memcpy(&block, text.data() + at, 8);
    return block;
}

}  // namespace murmur

// Two grouping values of 25 bytes, differing in their first five, whose
// names as the long-format reader forms them ("25:" and the value) hash
// alike. Nothing where the standard library hashes otherwise.
inline std::optional<std::pair<std::string, std::string>> CollidingValues() {
    if constexpr (sizeof(std::size_t) != 8) return std::nullopt;
    const std::size_t seed = 0xc70f6907;
    const std::string prefix = "25:";
    const std::string tail = "-participant";  // the bytes after the two blocks
    for (char variant = 'a'; variant <= 'z'; ++variant) {
        // The first block is the prefix and five bytes that differ between the names.
        std::string a = prefix + "AAAAA" + std::string(8, variant) + tail;
        std::string b = prefix + "BBBBB" + std::string(8, variant) + tail;
        const std::uint64_t start = seed ^ (a.size() * murmur::kMul);
        const std::uint64_t afterA = (start ^ murmur::Mixed(murmur::Load(a, 0))) * murmur::kMul;
        const std::uint64_t afterB = (start ^ murmur::Mixed(murmur::Load(b, 0))) * murmur::kMul;
        const std::uint64_t secondB = murmur::Unmixed(afterA ^ afterB ^ murmur::Mixed(murmur::Load(a, 8)));
        std::memcpy(b.data() + 8, &secondB, 8);
        if (b.find('\0') != std::string::npos) continue;  // no text holds a NUL
        if (std::hash<std::string>{}(a) != std::hash<std::string>{}(b)) return std::nullopt;
        return std::pair{a.substr(prefix.size()), b.substr(prefix.size())};
    }
    return std::nullopt;
}

}  // namespace quillon::test
