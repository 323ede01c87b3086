// The built-in catalog against its difficulty estimates (catalog/difficulty.tsv):
// every level asks what fewer people know than the level below. This checks
// the placing of the rows against the judges' estimates; it cannot tell how
// hard a question really is.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "catalog/source.h"

namespace qx::catalog {
namespace {

struct Estimate {
    int number = 0;
    double known = 0;  // per cent of adults who know the answer without help
    std::string question;
    std::array<std::string, 4> answers;
    std::string right;
};

std::vector<Estimate> readEstimates() {
    std::ifstream in(QX_SOURCE_DIR "/catalog/difficulty.tsv");
    std::vector<Estimate> rows;
    std::string line;
    if (!std::getline(in, line)) return rows;  // the header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string number, known, spread, judges;
        Estimate e;
        std::getline(fields, number, '\t');
        std::getline(fields, known, '\t');
        std::getline(fields, spread, '\t');
        std::getline(fields, judges, '\t');
        std::getline(fields, e.question, '\t');
        for (std::string& a : e.answers) std::getline(fields, a, '\t');
        std::getline(fields, e.right);
        e.number = std::stoi(number);
        e.known = std::stod(known);
        rows.push_back(e);
    }
    return rows;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t h = v.size() / 2;
    return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
}

TEST(Difficulty, EveryRowOfTheCatalogHasTheEstimateOfItsOwnText) {
    const std::vector<Estimate> rows = readEstimates();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kQuestions));
    for (int n = 1; n <= kQuestions; ++n) {
        const Estimate& e = rows[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(e.number, n);
        EXPECT_GT(e.known, 0.0) << n;
        EXPECT_LT(e.known, 100.0) << n;
        // A row reworded or replaced since it was judged, its answers or its
        // right letter included, must be judged again.
        const Question& q = Source::builtIn().question(n);
        EXPECT_EQ(e.question, q.text) << "row " << n << "'s question was changed since it was judged";
        for (std::size_t k = 0; k < q.answers.size(); ++k)
            EXPECT_EQ(e.answers[k], q.answers[k]) << "row " << n << "'s answer " << char('A' + k)
                                                  << " was changed since it was judged";
        EXPECT_EQ(e.right, std::string(1, q.right)) << "row " << n << "'s right answer was changed since it was judged";
    }
}

// A level whose median estimate is not below the median of the level under
// it; level 1 is measured against 100 per cent.
struct Inversion {
    int level = 0;
    double median = 0;
    double below = 0;
};

// `known` holds one estimate per row, row 1 first.
std::vector<Inversion> levelsNoHarderThanBelow(const std::vector<double>& known) {
    std::vector<Inversion> out;
    double below = 100;
    for (int level = 1; level <= kLevels; ++level) {
        const auto first = known.begin() + (firstOfLevel(level) - 1);
        const double m = median(std::vector<double>(first, first + kPerLevel));
        if (!(m < below)) out.push_back({level, m, below});
        below = m;
    }
    return out;
}

TEST(Difficulty, EachLevelIsKnownByFewerThanTheLevelBelow) {
    const std::vector<Estimate> rows = readEstimates();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kQuestions));
    std::vector<double> known;
    for (const Estimate& e : rows) known.push_back(e.known);
    for (const Inversion& i : levelsNoHarderThanBelow(known))
        ADD_FAILURE() << "level " << i.level << " is no harder than level " << i.level - 1 << ": median "
                      << i.median << " against " << i.below;
}

// The comparison itself, fed tables whose faults are known: each level's
// rows get the estimates its list gives, the list's last value repeated to
// fill the level's twenty rows.
TEST(Difficulty, TheLevelComparisonFindsEveryLevelOutOfOrder) {
    const std::vector<double> falling = {95, 90, 85, 80, 75, 70, 65, 60, 55, 50, 45, 40, 35, 30, 25};
    auto table = [&](const std::vector<std::pair<int, std::vector<double>>>& changed) {
        std::vector<double> known;
        for (int level = 1; level <= kLevels; ++level) {
            std::vector<double> values = {falling[static_cast<std::size_t>(level - 1)]};
            for (const auto& [which, given] : changed)
                if (which == level) values = given;
            for (int k = 0; k < kPerLevel; ++k)
                known.push_back(values[std::min(static_cast<std::size_t>(k), values.size() - 1)]);
        }
        return known;
    };
    // Nine rows far below level 4's 80 and eleven just above: the mean is
    // below 80, the median is not.
    std::vector<double> meanBelowMedianAbove(9, 10.0);
    meanBelowMedianAbove.push_back(81);
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::vector<double>>> changed;
        std::vector<int> levels;
    } const cases[] = {
        {"every level below the one under it", {}, {}},
        {"a level as well known as the one below", {{7, {70}}}, {7}},
        {"the last two levels swapped", {{14, {25}}, {15, {30}}}, {15}},
        {"the first level known by everyone", {{1, {100}}}, {1}},
        {"two levels out of order", {{3, {95}}, {11, {60}}}, {3, 11}},
        {"the median decides, not the mean", {{5, meanBelowMedianAbove}}, {5}},
    };
    for (const Case& c : cases) {
        std::vector<int> levels;
        for (const Inversion& i : levelsNoHarderThanBelow(table(c.changed))) levels.push_back(i.level);
        EXPECT_EQ(levels, c.levels) << c.what;
    }
}

}  // namespace
}  // namespace qx::catalog
