#include "screens/ende.h"

#include "platform/runtime.h"

namespace qx {

namespace {
constexpr Twips kStep = 120;
constexpr int kLastTick = 18;
constexpr int kSecondLabelTick = 7;  // the first label's tick that starts the second
constexpr int kFirstShrinkTick = 5;  // from here on the window shrinks with the second label
}  // namespace

Ende::Ende(Runtime& runtime)
    : Form(runtime, {.name = kName,
                     .caption = "",
                     .backColor = colors::kBlack,
                     .clientWidth = 5430,
                     .clientHeight = 4095,
                     .border = BorderKind::None,
                     .movable = false,
                     .showInTaskbar = false,
                     // The credit line the window rolls up, said as the window opens.
                     .accessibleName = std::string("Ein Spiel von ") + credits::kShortName}) {
    Timer1.onTimer = [this] { Timer1_Timer(); };
    Timer2.onTimer = [this] { Timer2_Timer(); };
}

void Ende::Form_Load() {
    Label1.hide();
    Label2.hide();
    Timer2.setEnabled(false);
}

void Ende::Timer1_Timer() {
    Text1.setNumber(Text1.number() + 1);
    const int n = Text1.number();
    if (n == 1) Label1.show();
    if (n >= 2 && n < kLastTick) Label1.setTop(Label1.top() - kStep);
    if (n == kSecondLabelTick) Timer2.setEnabled(true);
    if (n == kLastTick) Timer1.setEnabled(false);
}

void Ende::Timer2_Timer() {
    Text2.setNumber(Text2.number() + 1);
    const int m = Text2.number();
    if (m == 1) Label2.show();
    if (m >= 2 && m < kLastTick) Label2.setTop(Label2.top() - kStep);
    if (m >= kFirstShrinkTick && m < kLastTick) setHeight(height() - kStep);
    if (m == kLastTick) {
        Timer2.setEnabled(false);
        runtime().endProgram();
    }
}

}  // namespace qx
