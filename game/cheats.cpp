// The cheat entry box, its five codes and the two colour themes.
#include "game/qxnurvo.h"
#include "platform/runtime.h"

namespace qx {

namespace {
constexpr int kSlowInterval = 2000;
constexpr int kSpareStrikes = 2;
}  // namespace

void QXNurvo::Form_KeyDown(int keyCode, int /*shift*/) {
    if (keyCode == keys::kC) Text11.show();
}

void QXNurvo::closeCheatBox() {
    Text11.hide();
    // This write runs the code reaction once more, on the empty text.
    Text11.setText("");
}

// Each row compares the box's whole text as it is now: once a code has
// matched and emptied the box, the rows after it see "" and match nothing.
void QXNurvo::Text11_Change() {
    if (Text11.text() == "qzkicker") footballTheme();
    if (Text11.text() == "qzcartoonix") cartoonTheme();
    if (Text11.text() == "qzslow") {
        Timer5.setInterval(kSlowInterval);
        Label1.setCaption("Mehr Zeit");
        closeCheatBox();
    }
    if (Text11.text() == "qzchances") {
        Text5.setNumber(kSpareStrikes);
        Label1.setCaption("Du darfst 2 Fragen falsch beantworten");
        closeCheatBox();
    }
    if (Text11.text() == "qzwobble") {
        Timer6.setEnabled(true);
        Label1.setCaption("Wackel-Button");
        closeCheatBox();
    }
}

void QXNurvo::footballTheme() {
    setBackColor(0x00FF0000);
    for (CommandButton* b : answerButtons_) b->setBackColor(0x000000FF);
    Command2.setBackColor(0x00FFFF80);
    Command5.setBackColor(0x00FFFF80);
    Text2.setBackColor(0x00FF0000);
    Text10.setBackColor(0x00FF0000);
    Label1.setCaption("Bayern München");
    Label1.setForeColor(0x000000FF);
    Label3.setForeColor(0x00FFFF00);
    Label8.setForeColor(0x00FFFF00);
    Frame1.setBackColor(0x000000C0);
    for (Image* i : {&Image18, &Image19, &Image20, &Image21, &Image22, &Image23, &Image24}) i->hide();
    Image16.show();
    Image17.show();
    closeCheatBox();
}

void QXNurvo::cartoonTheme() {
    setBackColor(0x000040C0);
    Text2.setBackColor(0x000040C0);
    Text10.setBackColor(0x000040C0);
    for (CommandButton* b : answerButtons_) b->setBackColor(0x0000FFFF);
    Command2.setBackColor(0x0000FF00);
    Command5.setBackColor(0x0000FF00);
    Label1.setForeColor(0x00FFFF80);
    Label1.setCaption("Southpark");
    Frame1.setBackColor(0x000080FF);
    Image16.hide();
    Image17.hide();
    for (Image* i : {&Image18, &Image19, &Image20, &Image21, &Image22, &Image23, &Image24}) i->show();
    closeCheatBox();
}

}  // namespace qx
