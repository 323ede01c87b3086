// QX Nurvo with a player's own questions: the same game, its questions read
// from a file that is checked in full before a game starts.
#include <unistd.h>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fragen/own_questions.h"
#include "app/startup.h"
#include "catalog/source.h"

namespace {

constexpr const char* kHelp =
    "Aufruf: qxnurvo-fragen [DATEI]\n"
    "        qxnurvo-fragen --check DATEI\n"
    "        qxnurvo-fragen --help\n"
    "\n"
    "Spielt QX Nurvo - Die Kwelda Show mit eigenen Fragen aus DATEI statt mit den\n"
    "eingebauten. Ohne DATEI, etwa vom Desktop aus gestartet, fragt ein Dateidialog\n"
    "nach ihr.\n"
    "\n"
    "  --check DATEI  prüft DATEI nur: gibt \"N Fragen in 15 Stufen, alles in Ordnung\"\n"
    "                 aus oder jeden Fehler mit seiner Zeile\n"
    "  --help         zeigt diese Hilfe\n"
    "\n"
    "DATEI ist eine Tabelle als Text in UTF-8, die Spalten durch Tabulatoren\n"
    "getrennt (in einer Tabellenkalkulation: speichern als Text mit dem Tabulator als\n"
    "Feldtrenner). Die erste Zeile ist die Kopfzeile\n"
    "    number  question  a  b  c  d  right\n"
    "danach kommt eine Frage je Zeile: ihre Nummer, die Frage, die Antworten A bis D\n"
    "und der Buchstabe der richtigen Antwort.\n"
    "\n"
    "  - Die Nummer, 1 bis 300, bestimmt die Stufe: 1-20 sind Stufe 1, 21-40 Stufe 2,\n"
    "    und so fort bis 281-300, Stufe 15, die Gewinnfrage. Jede Nummer höchstens\n"
    "    einmal, in beliebiger Reihenfolge; jede der 15 Stufen braucht mindestens\n"
    "    eine Frage, und eine Stufe zieht unter ihren Fragen mit gleicher Chance.\n"
    "  - Fragen haben 18 bis 105 Zeichen, Antworten 1 bis 27; die vier Antworten\n"
    "    einer Frage sind verschieden, und jeder Text muss auf den Bildschirm passen.\n"
    "  - Kein \"&\", keine Anführungszeichen (Titel und Zitate stehen zwischen > und <),\n"
    "    keine Leerzeichen am Anfang oder Ende eines Feldes.\n"
    "  - \"/\" steht für eine Antwort, die es nicht gibt, und ist nie die richtige.\n"
    "\n"
    "Eine Datei mit Fehlern wird nicht gespielt: die Fehler stehen im Terminal und,\n"
    "wenn ohne DATEI oder ohne Terminal gestartet, auch in einem Fenster. Das\n"
    "Programm schreibt nie in die Datei.\n"
    "\n"
    "Rückgabewert: 0 in Ordnung, 1 Fehler in der Datei, 2 falscher Aufruf.\n";

constexpr const char* kTitle = "QX Nurvo – eigene Fragen";
constexpr int kFaultsInBox = 15;
constexpr int kFaultyFile = 1;
constexpr int kWrongCall = 2;

struct Call {
    enum class Mode { Help, Check, Play, Choose, Wrong } mode = Mode::Choose;
    std::string file;
    std::string unknown;  // an option not understood
};

Call parse(int argc, char** argv) {
    Call call;
    std::vector<std::string> files;
    bool check = false, options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (options && a == "--") {
            options = false;
        } else if (options && (a == "--help" || a == "-h")) {
            return {Call::Mode::Help, {}};
        } else if (options && a == "--check") {
            check = true;
        } else if (options && a.size() > 1 && a[0] == '-') {
            return {Call::Mode::Wrong, {}, a};
        } else {
            files.push_back(a);
        }
    }
    if (files.size() > 1 || (check && files.empty())) return {Call::Mode::Wrong, {}};
    if (files.empty()) return call;
    return {check ? Call::Mode::Check : Call::Mode::Play, files[0]};
}

// Lists the faults on the terminal, the one place every start has.
void printFaults(const std::string& name, const qx::catalog::QuestionFile& file) {
    for (const auto& f : file.faults) std::fprintf(stderr, "%s\n", qx::catalog::describe(name, f).c_str());
    std::fprintf(stderr, "%s: %zu Fehler, die Datei wird so nicht gespielt\n", name.c_str(), file.faults.size());
}

void showFaults(const std::string& name, const qx::catalog::QuestionFile& file) {
    QString all, first;
    for (std::size_t i = 0; i < file.faults.size(); ++i) {
        const QString line = QString::fromStdString(qx::catalog::describe(name, file.faults[i])) + '\n';
        all += line;
        if (i < kFaultsInBox) first += line;
    }
    if (file.faults.size() > kFaultsInBox)
        first += QStringLiteral("… und %1 weitere (unter »Details«)").arg(file.faults.size() - kFaultsInBox);
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kTitle),
                    QStringLiteral("%1 hat %2 Fehler und wird so nicht gespielt.")
                        .arg(QString::fromStdString(name))
                        .arg(file.faults.size()));
    box.setInformativeText(first);
    if (file.faults.size() > kFaultsInBox) box.setDetailedText(all);
    box.exec();
}

int check(const std::string& name) {
    // Measuring the texts needs the fonts, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qx::app::quietQtMessages();
    int argc = 1;
    char program[] = "qxnurvo-fragen";
    char* argv[] = {program, nullptr};
    QGuiApplication application(argc, argv);
    const qx::catalog::QuestionFile file = qx::fragen::checkQuestionFile(name);
    if (!file.faults.empty()) {
        printFaults(name, file);
        return kFaultyFile;
    }
    std::printf("%s\n", qx::fragen::allFine(file).c_str());
    return 0;
}

int play(int argc, char** argv, Call call) {
    if (!qx::app::haveDisplay()) {
        std::fputs("qxnurvo-fragen: kein Bildschirm zum Spielen (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt); "
                   "prüfen geht auch ohne: qxnurvo-fragen --check DATEI\n",
                   stderr);
        return kFaultyFile;
    }
    qx::app::Game game(argc, argv);
    // Started from the desktop (without a file, or with no terminal to
    // write to), the player also sees the faults in a window.
    const bool fromDesktop = call.mode == Call::Mode::Choose || !isatty(STDERR_FILENO);
    if (call.mode == Call::Mode::Choose) {
        const QString chosen =
            QFileDialog::getOpenFileName(nullptr, QStringLiteral("Fragendatei wählen – QX Nurvo"), QDir::homePath(),
                                         QStringLiteral("Fragendateien (*.tsv *.txt);;Alle Dateien (*)"));
        if (chosen.isEmpty()) return 0;
        call.file = chosen.toStdString();
    }
    const qx::catalog::QuestionFile file = qx::fragen::checkQuestionFile(call.file);
    if (!file.faults.empty()) {
        printFaults(call.file, file);
        if (fromDesktop) showFaults(call.file, file);
        return kFaultyFile;
    }
    const qx::catalog::Source questions = file.source();
    const qx::catalog::UseSource use(questions);
    game.start();
    return game.exec();
}

}  // namespace

int main(int argc, char** argv) {
    const Call call = parse(argc, argv);
    switch (call.mode) {
        case Call::Mode::Help: std::fputs(kHelp, stdout); return 0;
        case Call::Mode::Wrong:
            if (!call.unknown.empty())
                std::fprintf(stderr, "qxnurvo-fragen: unbekannte Option %s\n", call.unknown.c_str());
            std::fputs("Aufruf: qxnurvo-fragen [DATEI] | --check DATEI | --help\n", stderr);
            return kWrongCall;
        case Call::Mode::Check: return check(call.file);
        case Call::Mode::Play:
        case Call::Mode::Choose: return play(argc, argv, call);
    }
    return kWrongCall;
}
