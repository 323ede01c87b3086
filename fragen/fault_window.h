#pragma once

#include <QMessageBox>
#include <QPushButton>
#include <functional>
#include <optional>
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

// What the player does about a file: in the program, the file dialog and the
// fault window; in a test, a script.
struct Player {
    std::function<std::string()> chooseFile;  // "" if the dialog was cancelled
    std::function<FaultWindow::Choice(const std::string& name, const catalog::QuestionFile& file)> lookAtFaults;
};

// Checks the file `name` (after asking for one if it is empty) until it is
// good, and returns it; `name` then says which file it is. Each faulty file is
// reported, and the player chooses: another file, the same again, or no game
// (nullopt, as when the file dialog is cancelled).
std::optional<catalog::QuestionFile> checkUntilGood(
    std::string& name, const Player& player,
    const std::function<void(const std::string& name, const catalog::QuestionFile& file)>& report);

}  // namespace qx::fragen
