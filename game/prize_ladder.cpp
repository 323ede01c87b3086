// The prize ladder follows the level; level 15 is the win screen.
#include "game/ladder.h"
#include "game/qxnurvo.h"

namespace qx {

namespace {
constexpr Twips kRestartLeft = 6600;
constexpr Twips kRestartTop = 5880;
constexpr int kAnimationFrames = 4;
}  // namespace

void QXNurvo::Text3_Change() {
    const int level = Text3.number();
    if (level >= 1 && level <= ladder::kTopLevel) Text2.setText(ladder::kWinnings[static_cast<std::size_t>(level)]);
    if (level == ladder::kTopLevel) {
        for (CommandButton* b : answerButtons_) b->hide();
        Command2.hide();
        Command5.hide();
        Command1.setLeft(kRestartLeft);
        Command1.setTop(kRestartTop);
        Command1.show();
        Command3.show();
        Command4.show();
        Label1.setCaption("Super, du hast alle 15 Fragen richtig beantwortet");
        Label3.hide();
        Label8.hide();
        Text10.hide();
        Timer2.setEnabled(true);
        Image4.hide();
        for (Image* i : {&Image20, &Image21, &Image22, &Image23}) i->hide();
        Image9.show();
        Image10.show();
        OLE1.play();
    }
    if (level >= 0 && level < ladder::kTopLevel) Label5.setCaption(std::string(ladder::kWinnings[static_cast<std::size_t>(level + 1)]));
    if (level >= 0 && level < ladder::kTopLevel && !ladder::kAnnouncement[static_cast<std::size_t>(level)].empty())
        Label4.setCaption(std::string(ladder::kAnnouncement[static_cast<std::size_t>(level)]));
}

void QXNurvo::Timer2_Timer() {
    Text7.setNumber(Text7.number() + 1);
    const int frame = Text7.number();
    Image* frames[kAnimationFrames] = {&Image11, &Image12, &Image13, &Image14};
    if (frame >= 1 && frame <= kAnimationFrames)
        for (int i = 0; i < kAnimationFrames; ++i) frames[i]->setVisible(i == frame - 1);
    if (frame == kAnimationFrames) Text7.setNumber(0);
}

}  // namespace qx
