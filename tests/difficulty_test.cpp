// The built-in catalog against its difficulty estimates (catalog/difficulty.tsv):
// every level asks what fewer people know than the level below. This checks
// the placing of the rows against the judges' estimates; it cannot tell how
// hard a question really is.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/source.h"

namespace qx::catalog {
namespace {

struct Estimate {
    int number = 0;
    double known = 0;  // per cent of adults who know the answer without help
    std::string question;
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
        std::getline(fields, e.question);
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
        // A row reworded or replaced since it was judged must be judged again.
        EXPECT_EQ(e.question, Source::builtIn().question(n).text) << "row " << n << " was changed since it was judged";
    }
}

TEST(Difficulty, EachLevelIsKnownByFewerThanTheLevelBelow) {
    const std::vector<Estimate> rows = readEstimates();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kQuestions));
    double below = 100;
    for (int level = 1; level <= kLevels; ++level) {
        std::vector<double> known;
        for (int n = firstOfLevel(level); n <= lastOfLevel(level); ++n)
            known.push_back(rows[static_cast<std::size_t>(n - 1)].known);
        const double m = median(known);
        EXPECT_LT(m, below) << "level " << level << " is no harder than level " << level - 1;
        below = m;
    }
}

}  // namespace
}  // namespace qx::catalog
