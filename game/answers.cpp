// Judging the player's answer.
#include "catalog/catalog.h"
#include "game/ladder.h"
#include "game/qxnurvo.h"
#include "platform/runtime.h"

namespace qx {

namespace {
constexpr int kLastLevelOfCommand2 = 6;
constexpr int kFirstStrikeLost = 1;
constexpr int kCheatStrikeLost = 5;
}  // namespace

void QXNurvo::answer(char letter) {
    Timer1.setEnabled(false);
    Timer5.setEnabled(false);
    const int n = Text4.number();
    const bool right = n >= 1 && n <= catalog::kQuestions && questions_.question(n).right == letter;
    // The verdict comes first; nothing on screen changes until it is closed.
    if (!right)
        runtime().messageBox().show("Falsch, du hast alles verloren");
    else if (catalog::isFinal(n))
        runtime().messageBox().show("Richtig, du hast alle Fragen richtig beantwortet; HERZLICHEN GLÜCKWUNSCH");
    else
        runtime().messageBox().show("Richtig, weiter zur nächsten Frage");
    if (right)
        Text3.setNumber(Text3.number() + 1);
    else
        Text5.setNumber(Text5.number() + 1);
    for (CommandButton* b : answerButtons_) b->setEnabled(false);
    const bool won = Text3.number() == ladder::kTopLevel;
    if (!won) Image4.show();
    Text11.hide();
    if (won) return;
    const int level = Text3.number();
    const int strikes = Text5.number();
    const bool lowLevels = level <= kLastLevelOfCommand2;
    if (strikes == 0) (lowLevels ? Command2 : Command5).show();
    if (strikes > kFirstStrikeLost && strikes < kCheatStrikeLost) (lowLevels ? Command2 : Command5).show();
}

}  // namespace qx
