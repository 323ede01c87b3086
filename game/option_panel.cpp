// The option panel: two words that build themselves up, and the way to the
// about and rules dialogs.
#include "game/places.h"
#include "game/qxnurvo.h"
#include "platform/runtime.h"
#include "screens/dialogs.h"

namespace qx {

namespace {
constexpr int kEmptyStep = 5;
constexpr int kLastStep = 11;
}  // namespace

void QXNurvo::Image4_Click() {
    Frame2.setTop(places::kQuestionAreaTop);
    Frame2.setLeft(places::kQuestionAreaLeft);
    Frame2.show();
    Text8.setNumber(0);
    Text9.setNumber(0);
    Image1.setEnabled(false);
    Timer3.setEnabled(true);
    Timer4.setEnabled(true);
}

void QXNurvo::Image8_Click() {
    Frame2.hide();
    Frame2.setTop(places::kParkedTop);
    Image1.setEnabled(true);
    Timer3.setEnabled(false);
    Timer4.setEnabled(false);
}

template <class Dialog>
void QXNurvo::openDialog() {
    Frame2.hide();
    Frame2.setTop(places::kParkedTop);
    runtime().form<Dialog>().show();
    Image1.setEnabled(true);
    Timer3.setEnabled(false);
    Timer4.setEnabled(false);
}
template void QXNurvo::openDialog<Info>();
template void QXNurvo::openDialog<Regeln>();

// Steps 1 to 4 leave the word alone, step 5 empties it, and from step 6 on it
// grows by a letter a step; step 11 ends the cycle. "Infos" is whole at step
// 10 already, so step 11 writes only the six letters of "Regeln".
void QXNurvo::animateWord(TextBox& counter, Label& word, const std::string& whole) {
    counter.setNumber(counter.number() + 1);
    const int step = counter.number();
    const auto letters = static_cast<std::size_t>(step - kEmptyStep);
    if (step >= kEmptyStep && step <= kLastStep && letters <= whole.size()) word.setCaption(whole.substr(0, letters));
    if (step == kLastStep) counter.setNumber(0);
}

}  // namespace qx
