// The countdown of a question, and the lost screens of the strike count.
#include "game/ladder.h"
#include "game/places.h"
#include "game/qxnurvo.h"

namespace qx {

namespace {
constexpr Twips kLostRestartLeft = 600;
constexpr Twips kLostRestartTop = 5160;
}  // namespace

void QXNurvo::Timer5_Timer() {
    Text10.setNumber(Text10.number() - 1);
    if (Text10.number() != 0) return;
    // The 0 is overwritten within the same tick, so it is never seen.
    Text10.setNumber(places::kCountdownUnits);
    Text5.setNumber(Text5.number() + 1);
    Timer5.setEnabled(false);
}

void QXNurvo::Text5_Change() {
    const char* caption = nullptr;
    switch (Text5.number()) {
        case 1:
            caption = "Verloren";
            break;
        case 5:
            caption = "Mit Cheat verloren, sehr schlecht";
            break;
        default:
            return;
    }
    for (CommandButton* b : answerButtons_) b->hide();
    Command2.hide();
    Command5.hide();
    Command1.show();
    Command3.show();
    Label3.hide();
    Label8.hide();
    Text10.hide();
    Label1.setCaption(caption);
    Text2.setText(ladder::kLostWinnings);
    Command1.setLeft(kLostRestartLeft);
    Command1.setTop(kLostRestartTop);
    Image15.show();
}

}  // namespace qx
