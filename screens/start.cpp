#include "screens/start.h"

#include "game/qxnurvo.h"
#include "platform/runtime.h"

namespace qx {

namespace {
constexpr int kLastTitleTick = 6;
}

Start::Start(Runtime& runtime)
    : Form(runtime, {.name = kName,
                     .caption = "Willkommen bei QX Nurvo - Die Kwelda Show",
                     .backColor = colors::kBlack,
                     .clientWidth = 6075,
                     .clientHeight = 6120,
                     .border = BorderKind::FixedDialog,
                     .movable = true,
                     .showInTaskbar = true}) {
    Timer1.onTimer = [this] { Timer1_Timer(); };
    Timer2.onTimer = [this] { animate(Text2, right_); };
    Timer3.onTimer = [this] { animate(Text3, left_); };
    Image2.onClick = [this] { Image2_Click(); };
}

void Start::Form_Load() {
    OLE1.play();
    Timer2.setEnabled(false);
    Timer3.setEnabled(false);
    for (Label* l : {&Label2, &Label3, &Label4, &Label5, &Label6}) l->hide();
    for (Image* i : {&Image1, &Image2, &Image3, &Image4, &Image5, &Image6, &Image7, &Image8}) i->hide();
}

// One title word a second; "QX" stays two.
void Start::Timer1_Timer() {
    Text1.setNumber(Text1.number() + 1);
    Label* words[] = {&Label1, &Label2, &Label3, &Label4, &Label5};
    const int n = Text1.number();
    if (n >= 2 && n <= 5) {
        words[n - 2]->hide();
        words[n - 1]->show();
    }
    if (n == kLastTitleTick) {
        Label5.hide();
        Image1.show();
        Label6.show();
        Image2.show();
        Timer1.setEnabled(false);
        Timer2.setEnabled(true);
        Timer3.setEnabled(true);
    }
}

void Start::animate(TextBox& counter, Image* const (&frames)[3]) {
    counter.setNumber(counter.number() + 1);
    const int k = counter.number();
    if (k < 1 || k > 3) return;
    frames[k - 1]->show();
    for (int i = 0; i < 3; ++i)
        if (i != k - 1) frames[i]->hide();
    if (k == 3) counter.setNumber(0);
}

void Start::Image2_Click() {
    Timer1.setEnabled(false);
    unload();
    runtime().form<QXNurvo>().show();
}

}  // namespace qx
