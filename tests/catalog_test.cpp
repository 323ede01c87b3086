// The built-in catalog: its shape, the answer key, the draw rule and the rows
// that the game's texts rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "catalog/catalog.h"
#include "catalog/row_rules.h"
#include "catalog/source.h"
#include "platform/random.h"

namespace qx::catalog {
namespace {

// The table compiled into the program.
const Source& table() { return Source::builtIn(); }

TEST(Catalog, HoldsFifteenLevelsOfTwentyNumberedInOrder) {
    for (int n = 1; n <= kQuestions; ++n) EXPECT_EQ(table().question(n).number, n);
    struct Case {
        int n, level;
    };
    for (Case c : {Case{1, 1}, {20, 1}, {21, 2}, {140, 7}, {141, 8}, {280, 14}, {281, 15}, {300, 15}})
        EXPECT_EQ(levelOf(c.n), c.level) << c.n;
    EXPECT_EQ(firstOfLevel(1), 1);
    EXPECT_EQ(lastOfLevel(1), 20);
    EXPECT_EQ(firstOfLevel(15), 281);
    EXPECT_EQ(lastOfLevel(15), 300);
}

TEST(Catalog, FollowsTheAnswerKey) {
    struct Case {
        int n;
        char right;
    };
    for (Case c : {Case{1, 'D'}, {2, 'C'}, {3, 'A'}, {12, 'D'}, {13, 'A'}, {14, 'B'}, {16, 'D'}, {281, 'A'}, {299, 'C'},
                   {300, 'D'}})
        EXPECT_EQ(table().question(c.n).right, c.right) << c.n;
    // Each letter is right for 75 questions, and for 5 of every level.
    for (int level = 1; level <= kLevels; ++level) {
        int count[4] = {};
        for (int n = firstOfLevel(level); n <= lastOfLevel(level); ++n) ++count[table().question(n).right - 'A'];
        for (int c : count) EXPECT_EQ(c, 5) << "level " << level;
    }
}

TEST(Catalog, OnlyTheLastLevelIsFinal) {
    EXPECT_FALSE(isFinal(1));
    EXPECT_FALSE(isFinal(280));
    EXPECT_TRUE(isFinal(281));
    EXPECT_TRUE(isFinal(300));
}

TEST(Catalog, DrawsEachOfTheTwentyQuestionsOfTheNextLevel) {
    // From 0 to the largest number the game's random source can return.
    for (int k = 0; k < kLevels; ++k) {
        EXPECT_EQ(table().draw(k, 0.0), kPerLevel * k + 1) << k;
        EXPECT_EQ(table().draw(k, TwisterRandom::kLargest), kPerLevel * k + kPerLevel) << k;
    }
    EXPECT_EQ(table().draw(6, 0.5), 131);
    std::set<int> seen;
    for (int i = 0; i < 20; ++i) seen.insert(table().draw(3, (i + 0.5) / 20));
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_EQ(*seen.begin(), 61);
    EXPECT_EQ(*seen.rbegin(), 80);
}

TEST(Catalog, APickIsExactForTheSourcesNumbersAndNeverReachesItsCount) {
    // The random source's numbers are i / 2^24; just below each boundary j/m
    // the product m·r lies closest to it. Int(m·i / 2^24) is whole-number
    // arithmetic.
    constexpr std::int64_t kGrid = std::int64_t{1} << TwisterRandom::kBits;
    for (int m = 1; m <= kPerLevel; ++m)
        for (int j = 1; j <= m; ++j) {
            const std::int64_t i = (j * kGrid + m - 1) / m - 1;  // the largest i with i/2^24 < j/m
            const double r = static_cast<double>(i) / static_cast<double>(kGrid);
            ASSERT_EQ(pick(m, r), static_cast<int>(m * i / kGrid)) << "m " << m << ", r just below " << j << "/" << m;
            EXPECT_EQ(pick(m, std::nextafter(1.0, 0.0)), m - 1) << m;
        }
    EXPECT_EQ(table().draw(14, std::nextafter(1.0, 0.0)), 300);
}

TEST(Catalog, KeepsTheRowsThatTheGameQuotes) {
    struct Row {
        int n;
        std::string_view q, a, b, c, d;
    };
    const Row rows[] = {
        {1, "Ergänzen sie: Wenn der Postmann zweimal ...?", "singt", "schreit", "klopft", "klingelt"},
        {30, "Haben Vögel oder Menschen die höhere Körpertemperatur?", "/", "Vögel", "/", "Menschen"},
        {69, "Haben Wale warmes oder kaltes Blut?", "warm", "kalt", "/", "/"},
        {150, "Wieviele Zacken haben Schneekristalle?", "Fünf", "Sechs", "Acht", "Vier"},
        {177, "Wieviel Prozent eines Eisberges befinden sich ungefähr im Wasser?", "90 %", "70 %", "20 %", "50 %"},
        {250, "Wie lange braucht ein Sonnenstrahl zur Erde?", "ca. 4 Minuten", "ca. 8 Minuten", "ca. 10 Minuten",
         "ca. 2 Minute"},
        {280,
         "Wann wurde die erste Massenflucht von DDR-Bürgern durch die Öffnung der ungarischen Westgrenze ausgelöst?",
         "1990", "1986", "1988", "1989"},
        {297, "In welche Stadt würden sie reisen, wenn sie in der Scala singen wollen?", "nach Mailand", "nach Rom",
         "nach Turin", "nach Parma"},
    };
    for (const Row& r : rows) {
        const Question& q = table().question(r.n);
        EXPECT_EQ(q.text, r.q) << r.n;
        EXPECT_EQ(q.answers[0], r.a) << r.n;
        EXPECT_EQ(q.answers[1], r.b) << r.n;
        EXPECT_EQ(q.answers[2], r.c) << r.n;
        EXPECT_EQ(q.answers[3], r.d) << r.n;
    }
}

// The build checks every row; this pins the same bounds on the table the
// game actually carries.
TEST(Catalog, TextsFitTheScreenAndShowNoAccelerator) {
    for (int n = 1; n <= kQuestions; ++n) {
        const Question& q = table().question(n);
        EXPECT_GE(characters(q.text), 18u) << n;
        EXPECT_LE(characters(q.text), 105u) << n;
        EXPECT_EQ(q.text.find('&'), std::string_view::npos) << n;
        std::set<std::string_view> distinct;
        int slashes = 0;
        for (std::string_view a : q.answers) {
            EXPECT_GE(characters(a), 1u) << n;
            EXPECT_LE(characters(a), 27u) << n;
            EXPECT_EQ(a.find('&'), std::string_view::npos) << n;
            if (a == "/")
                ++slashes;
            else
                EXPECT_TRUE(distinct.insert(a).second) << n << ": " << a;
        }
        const bool eitherOr = n == 30 || n == 55 || n == 56 || n == 69;
        EXPECT_EQ(slashes, eitherOr ? 2 : 0) << n;
        EXPECT_NE(q.answers[static_cast<std::size_t>(q.right - 'A')], "/") << n;
    }
}

}  // namespace
}  // namespace qx::catalog
