#include "fragen/fault_window.h"

#include <QFileInfo>

#include "fragen/own_questions.h"

namespace qx::fragen {

namespace {

constexpr const char* kTitle = "QX Nurvo – eigene Fragen";
// More would make the window taller than a small screen; the rest are under
// the details button.
constexpr std::size_t kFaultsInBox = 15;

}  // namespace

FaultWindow::FaultWindow(const std::string& name, const catalog::QuestionFile& file)
    : box_(QMessageBox::Warning, QString::fromUtf8(kTitle),
           QStringLiteral("%1 hat %2 Fehler und wird so nicht gespielt.")
               .arg(QFileInfo(QString::fromStdString(name)).fileName())
               .arg(file.faults.size())) {
    QString first, all;
    for (const std::string& line : catalog::howRead(file)) first += QString::fromStdString(line) + '\n';
    if (!first.isEmpty()) first += '\n';
    for (std::size_t i = 0; i < file.faults.size(); ++i) {
        const QString line = QString::fromStdString(catalog::describe(file.faults[i])) + '\n';
        all += line;
        if (i < kFaultsInBox) first += line;
    }
    if (file.faults.size() > kFaultsInBox) {
        first += QStringLiteral("… und %1 weitere (unter »Details«)").arg(file.faults.size() - kFaultsInBox);
        box_.setDetailedText(all);
    }
    box_.setInformativeText(first);
    another_ = box_.addButton(QStringLiteral("Andere Datei wählen"), QMessageBox::ActionRole);
    again_ = box_.addButton(QStringLiteral("Nochmal prüfen"), QMessageBox::ActionRole);
    box_.setDefaultButton(again_);
    box_.addButton(QMessageBox::Close);
}

FaultWindow::Choice FaultWindow::choiceOf(const QAbstractButton* clicked) const {
    if (clicked == another_) return Choice::ChooseAnother;
    if (clicked == again_) return Choice::CheckAgain;
    return Choice::Close;
}

FaultWindow::Choice FaultWindow::exec() {
    box_.exec();
    return choiceOf(box_.clickedButton());
}

std::optional<catalog::QuestionFile> checkUntilGood(
    std::string& name, const Player& player,
    const std::function<void(const std::string& name, const catalog::QuestionFile& file)>& report) {
    for (;;) {
        if (name.empty()) name = player.chooseFile();
        if (name.empty()) return std::nullopt;
        catalog::QuestionFile file = checkQuestionFile(name);
        if (file.faults.empty()) return file;
        report(name, file);
        switch (player.lookAtFaults(name, file)) {
            case FaultWindow::Choice::Close: return std::nullopt;
            case FaultWindow::Choice::ChooseAnother: name.clear(); break;
            case FaultWindow::Choice::CheckAgain: break;
        }
    }
}

}  // namespace qx::fragen
