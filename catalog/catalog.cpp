#include "catalog/catalog.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "catalog/source.h"
#include "catalog/table.h"

namespace qx::catalog {

int pick(int m, double r) {
    // m·r never rounds up onto m for r below 1, so the pick stays among the m
    // places; for the game's own random numbers, multiples of 2^-24, it is
    // exact. The level's first number is added afterwards, in whole numbers:
    // in floating point the sum could round up into the next level.
    return static_cast<int>(std::floor(m * r));
}

const Source& Source::builtIn() {
    static const Source table({kTable.begin(), kTable.end()}, nullptr);
    return table;
}

Source::Source(const std::vector<Question>& questions, std::shared_ptr<const std::string> texts)
    : texts_(std::move(texts)) {
    for (const Question& q : questions) {
        if (q.number < 1 || q.number > kQuestions || has(q.number))
            throw std::invalid_argument("question number " + std::to_string(q.number) + " is out of range or twice");
        records_[static_cast<std::size_t>(q.number - 1)] = q;
        levels_[static_cast<std::size_t>(levelOf(q.number) - 1)].push_back(q.number);
        ++size_;
    }
    for (auto& level : levels_) {
        if (level.empty()) throw std::invalid_argument("a level has no question");
        std::sort(level.begin(), level.end());
    }
}

// A level with all 20 questions holds 20·k + 1 to 20·k + 20 in order, so the
// pick is the built-in draw.
int Source::draw(int k, double r) const {
    const std::vector<int>& level = levels_[static_cast<std::size_t>(k)];
    return level[static_cast<std::size_t>(pick(static_cast<int>(level.size()), r))];
}

}  // namespace qx::catalog
