#include "game/qxnurvo.h"

#include "platform/runtime.h"
#include "screens/dialogs.h"
#include "screens/ende.h"

namespace qx {

QXNurvo::QXNurvo(Runtime& runtime, const catalog::Source& questions)
    : Form(runtime, {.name = kName,
                     .caption = "QX Nurvo - Die Kwelda Show",
                     .backColor = colors::kBlack,
                     .clientWidth = 8370,
                     .clientHeight = 7365,
                     .border = BorderKind::FixedSingle,
                     .movable = false,
                     .showInTaskbar = true,
                     .icon = assets::kGameIcon}),
      questions_(questions) {
    setTabOrder({&Commanda, &Commandd, &Commandc, &Commandb, &Command2, &Command3, &Command5, &Command1, &Text11,
                 &Command4});

    Image1.onClick = [this] { Image1_Click(); };
    Timer1.onTimer = [this] { Timer1_Timer(); };
    Command2.onClick = [this] { nextQuestion(0, 6, 1); };
    Command5.onClick = [this] { nextQuestion(7, 14, 6); };
    Command1.onClick = [this] { Command1_Click(); };
    for (CommandButton* b : answerButtons_) {
        const char letter = b->name().back() - 'a' + 'A';
        b->onClick = [this, letter] { answer(letter); };
    }
    Text3.onChange = [this] { Text3_Change(); };
    Timer2.onTimer = [this] { Timer2_Timer(); };
    Timer5.onTimer = [this] { Timer5_Timer(); };
    Text5.onChange = [this] { Text5_Change(); };
    Text1.onChange = [this] { Text1_Change(); };
    Timer6.onTimer = [this] { Timer6_Timer(); };
    Text11.onChange = [this] { Text11_Change(); };
    Image4.onClick = [this] { Image4_Click(); };
    Image8.onClick = [this] { Image8_Click(); };
    Label6.onClick = [this] { openDialog<Info>(); };
    Image6.onClick = [this] { openDialog<Info>(); };
    Label7.onClick = [this] { openDialog<Regeln>(); };
    Image5.onClick = [this] { openDialog<Regeln>(); };
    Timer3.onTimer = [this] { animateWord(Text8, Label6, "Infos"); };
    Timer4.onTimer = [this] { animateWord(Text9, Label7, "Regeln"); };
    Command3.onClick = [this] { Command3_Click(); };
    Command4.onClick = [this] { Command4_Click(); };
}

// Only the start screen stays: the title pictures, the greeting, the empty
// question number, the start picture and the option-panel picture.
void QXNurvo::Form_Load() {
    for (Timer* t : {&Timer1, &Timer2, &Timer3, &Timer4, &Timer5, &Timer6}) t->setEnabled(false);
    for (CommandButton* b : answerButtons_) b->hide();
    for (CommandButton* b : answerButtons_) b->setEnabled(false);
    for (CommandButton* b : {&Command1, &Command2, &Command3, &Command4, &Command5}) b->hide();
    Label2.hide();
    Label8.hide();
    Text2.hide();
    Text10.hide();
    Text11.hide();
    Frame1.hide();
    Frame2.hide();
    for (Image* i : {&Image9, &Image10, &Image11, &Image12, &Image13, &Image14, &Image15, &Image16, &Image17, &Image18,
                     &Image19, &Image20, &Image21, &Image22, &Image23, &Image24})
        i->hide();
}

void QXNurvo::Form_Unload() {
    // The form is being unloaded already, so this asks for nothing new.
    unload();
    runtime().form<Ende>().show();
}

void QXNurvo::Command3_Click() {
    unload();
    // Shown by the unload above already; showing it again does nothing.
    runtime().form<Ende>().show();
}

void QXNurvo::Command4_Click() { runtime().form<Cheats>().show(); }

}  // namespace qx
