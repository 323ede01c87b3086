// Putting the questions of a game: the start picture, the intro frame, the two
// next-question buttons and the restart.

#include "catalog/catalog.h"
#include "game/ladder.h"
#include "game/places.h"
#include "game/qxnurvo.h"
#include "platform/runtime.h"

namespace qx {

namespace {
using places::kCountdownUnits;
using places::kParkedTop;
using places::kQuestionAreaLeft;
using places::kQuestionAreaTop;
constexpr int kIntroTicks = 3;
constexpr int kLayouts = 7;
}  // namespace

void QXNurvo::showQuestion(int n) {
    const catalog::Question& q = questions_.question(n);
    Label1.setCaption(std::string(q.text));
    for (std::size_t i = 0; i < 4; ++i) answerButtons_[i]->setCaption(std::string(q.answers[i]));
}

// Int(7·r + 1), the same pick as a question's.
int QXNurvo::drawLayout() { return catalog::pick(kLayouts, runtime().random().next()) + 1; }

void QXNurvo::Image1_Click() {
    Frame1.setLeft(kQuestionAreaLeft);
    Frame1.setTop(kQuestionAreaTop);
    Frame1.show();
    Timer1.setEnabled(true);
    Label2.show();
    Text2.show();
    Text10.setNumber(kCountdownUnits);
    Text10.show();
    Text11.hide();
    Label8.show();
    Image4.hide();
    Label4.setCaption(std::string(ladder::kFirstAnnouncement));
    Label3.setCaption("1.Frage");
    // The layout is drawn before the reseed, so it comes from the source's
    // state as it stands; the question is drawn after it.
    Text1.setNumber(drawLayout());
    for (CommandButton* b : answerButtons_) b->show();
    runtime().random().reseed(runtime().clock().nowMs());
    Text4.setNumber(questions_.draw(0, runtime().random().next()));
    showQuestion(Text4.number());
    Image1.hide();
}

void QXNurvo::Timer1_Timer() {
    Text6.setNumber(Text6.number() + 1);
    if (Text6.number() != kIntroTicks) return;
    Frame1.hide();
    for (CommandButton* b : answerButtons_) b->setEnabled(true);
    Frame1.setTop(kParkedTop);
    Text6.setNumber(0);
    Timer5.setEnabled(true);
    Timer1.setEnabled(false);
}

// Command2 puts the questions of the levels 0-6, Command5 those of 7-14; each
// names the question from the winnings of its own rows of the ladder.
void QXNurvo::nextQuestion(int firstLevel, int lastLevel, int lowestLadderRow) {
    runtime().random().reseed(runtime().clock().nowMs());
    for (int k = firstLevel; k <= lastLevel; ++k)
        if (Text3.text() == std::to_string(k)) Text4.setNumber(questions_.draw(k, runtime().random().next()));
    Text1.setNumber(drawLayout());
    for (int row = lowestLadderRow; row <= lastLevel; ++row)
        if (Text2.text() == ladder::kWinnings[static_cast<std::size_t>(row)]) {
            Label3.setCaption(std::to_string(row + 1) + ".Frage");
            break;
        }
    Frame1.setLeft(kQuestionAreaLeft);
    Frame1.setTop(kQuestionAreaTop);
    Frame1.show();
    Image4.hide();
    Timer1.setEnabled(true);
    Text10.setNumber(kCountdownUnits);
    Text11.hide();
    const int n = Text4.number();
    if (n >= catalog::firstOfLevel(firstLevel + 1) && n <= catalog::lastOfLevel(lastLevel + 1)) showQuestion(n);
    Command2.hide();
    Command5.hide();
}

void QXNurvo::Command1_Click() {
    Text3.setNumber(0);
    Text4.setNumber(0);
    Text5.setNumber(0);
    Text2.setText(ladder::kNothingAgain);
    Label1.setCaption("Der nächste Versuch !!!");
    Label3.setCaption("");
    Label3.show();
    Image1.show();
    Command1.hide();
    Command3.hide();
    Command4.hide();
    for (CommandButton* b : answerButtons_) b->setEnabled(true);
    Image4.show();
    for (Image* i : {&Image9, &Image10, &Image11, &Image12, &Image13, &Image14, &Image15}) i->hide();
    Timer2.setEnabled(false);
}

}  // namespace qx
