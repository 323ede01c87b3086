// Where the four answer buttons stand: one of seven arrangements per question,
// or the wobble around their design places.
#include "game/qxnurvo.h"

namespace qx {

namespace {

struct Place {
    Twips left;
    Twips top;
};

constexpr Place kUpperLeft{1920, 4680}, kUpperRight{4920, 4680}, kLowerLeft{1920, 5640}, kLowerRight{4920, 5640};

// Rows 1 to 7; columns A, B, C, D.
constexpr Place kLayouts[7][4] = {
    {kUpperRight, kUpperLeft, kLowerLeft, kLowerRight},  // A and B exchanged
    {kLowerLeft, kUpperRight, kUpperLeft, kLowerRight},  // A and C exchanged
    {kLowerRight, kUpperRight, kLowerLeft, kUpperLeft},  // A and D exchanged
    {kUpperLeft, kUpperRight, kLowerRight, kLowerLeft},  // C and D exchanged
    {kUpperLeft, kLowerLeft, kUpperRight, kLowerRight},  // B and C exchanged
    {kUpperRight, kUpperLeft, kLowerRight, kLowerLeft},  // columns exchanged
    {kLowerLeft, kLowerRight, kUpperLeft, kUpperRight},  // rows exchanged
};

// The seven steps of the wobble; each button jumps about its own design place.
constexpr Place kWobble[7][4] = {
    {{1920, 4800}, {5040, 4680}, {1920, 5520}, {4800, 5640}},
    {{2040, 4800}, {5040, 4540}, {2040, 5520}, {4800, 5760}},
    {{2040, 4680}, {4920, 4540}, {2040, 5640}, {4920, 5880}},
    {{1920, 4680}, {4800, 4540}, {2040, 5520}, {4920, 5640}},
    {{1920, 4560}, {4800, 4680}, {2040, 5640}, {4920, 5520}},
    {{1800, 4560}, {4800, 4800}, {1920, 5640}, {4920, 5640}},
    {{1920, 4560}, {4920, 4800}, {1920, 5420}, {4800, 5640}},
};

constexpr int kSteps = 7;

}  // namespace

void QXNurvo::Text1_Change() {
    const int n = Text1.number();
    if (n < 1 || n > kSteps) return;
    for (std::size_t i = 0; i < 4; ++i) {
        answerButtons_[i]->setTop(kLayouts[n - 1][i].top);
        answerButtons_[i]->setLeft(kLayouts[n - 1][i].left);
    }
}

void QXNurvo::Timer6_Timer() {
    Text12.setNumber(Text12.number() + 1);
    const int k = Text12.number();
    if (k >= 1 && k <= kSteps)
        for (std::size_t i = 0; i < 4; ++i) {
            answerButtons_[i]->setTop(kWobble[k - 1][i].top);
            answerButtons_[i]->setLeft(kWobble[k - 1][i].left);
        }
    if (k == kSteps) Text12.setNumber(0);
}

}  // namespace qx
