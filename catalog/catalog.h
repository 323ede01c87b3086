#pragma once

#include <array>
#include <string_view>

namespace qx::catalog {

inline constexpr int kQuestions = 300;
inline constexpr int kLevels = 15;
inline constexpr int kPerLevel = 20;

struct Question {
    int number;
    std::string_view text;
    std::array<std::string_view, 4> answers;  // A, B, C, D
    // 'A' to 'D'; '\0' in the empty record a source gives for a number it
    // does not have (source.h), so that no letter is right there.
    char right;
};

// (n - 1) div 20 + 1.
constexpr int levelOf(int n) { return (n - 1) / kPerLevel + 1; }
constexpr int firstOfLevel(int level) { return kPerLevel * (level - 1) + 1; }
constexpr int lastOfLevel(int level) { return kPerLevel * level; }
// A right answer to one of these wins the game.
constexpr bool isFinal(int n) { return levelOf(n) == kLevels; }
// Every draw of a question comes down to this: r uniform in [0, 1) picks one
// of m places, Int(m·r), 0 to m - 1, each with the same chance.
int pick(int m, double r);

// The answer key: 1 to 12 follow a fixed run, from 13 on A, B, C, D in turn.
constexpr char keyLetter(int n) {
    constexpr std::string_view firstTwelve = "DCABCADBACBD";
    return n <= 12 ? firstTwelve[static_cast<std::size_t>(n - 1)] : "ABCD"[(n - 1) % 4];
}

}  // namespace qx::catalog
