#pragma once

#include <QMessageBox>
#include <QPushButton>
#include <string>

#include "catalog/question_file.h"

namespace qx::fragen {

// The window that lists the faults of a player's file when the program was
// started from the desktop, where no terminal shows them. Besides closing,
// the player can pick another file or, after mending this one in the
// spreadsheet, have it checked again.
class FaultWindow {
public:
    enum class Choice { Close, ChooseAnother, CheckAgain };

    FaultWindow(const std::string& name, const catalog::QuestionFile& file);

    Choice exec();
    QMessageBox& box() { return box_; }
    // What each button chooses.
    Choice choiceOf(const QAbstractButton* clicked) const;

private:
    QMessageBox box_;
    QPushButton* another_;
    QPushButton* again_;
};

}  // namespace qx::fragen
