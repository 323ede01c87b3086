#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "catalog/catalog.h"

namespace qx::catalog {

// Where the game's questions come from: the built-in table, or a player's
// file that has been read and checked. The game form is handed one when it is
// made and asks it alone, so it never learns which one it is playing.
class Source {
public:
    // The table compiled into the program; it lives as long as the program.
    static const Source& builtIn();

    // `questions` have distinct numbers 1 to 300, at least one in every
    // level; their texts stay alive in `texts`. Throws std::invalid_argument
    // otherwise.
    Source(const std::vector<Question>& questions, std::shared_ptr<const std::string> texts);

    bool has(int n) const { return n >= 1 && n <= kQuestions && records_[static_cast<std::size_t>(n - 1)].number == n; }
    // The record of n, 1 to 300; a number the source does not have gives an
    // empty record whose right letter is none of A to D.
    const Question& question(int n) const { return records_[static_cast<std::size_t>(n - 1)]; }
    // The numbers of a level, 1 to 15, that the source has, in order.
    std::span<const int> numbersOf(int level) const { return levels_[static_cast<std::size_t>(level - 1)]; }
    int size() const { return size_; }
    // With k questions answered right and r uniform in [0, 1): one of the
    // questions of level k + 1, each with the same chance; with all 20 there,
    // as in the built-in table, Int(20·r + 20·k + 1).
    int draw(int k, double r) const;

private:
    std::shared_ptr<const std::string> texts_;
    std::array<Question, kQuestions> records_{};
    std::array<std::vector<int>, kLevels> levels_;
    int size_ = 0;
};

}  // namespace qx::catalog
