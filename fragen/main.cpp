// QX Nurvo with a player's own questions: the same game, its questions read
// from a file that is checked in full before a game starts.
#include <unistd.h>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/qt/liberation_sans.h"
#include <string>
#include <vector>

#include "fragen/fault_window.h"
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
    "  --check DATEI  prüft DATEI nur: sagt, wie sie gelesen wurde, und gibt dann\n"
    "                 \"N Fragen in 15 Stufen, alles in Ordnung\" aus oder jeden\n"
    "                 Fehler mit seiner Zeile\n"
    "  --help         zeigt diese Hilfe\n"
    "\n"
    "DATEI ist die Tabelle mit den Fragen: die Arbeitsmappe selbst (.ods aus\n"
    "LibreOffice Calc, .xlsx aus Excel; gelesen wird ihre erste Tabelle) oder die\n"
    "Tabelle als Text gespeichert (LibreOffice: \"Text CSV\"; Excel: \"CSV UTF-8\",\n"
    "\"CSV (Trennzeichen-getrennt)\" oder \"Unicode-Text\"): die Spalten durch\n"
    "Tabulatoren, Semikolons oder Kommas getrennt, in UTF-8, UTF-16, Windows-1252,\n"
    "Mac Roman oder DOS (Codepage 850). Eine alte .xls-Arbeitsmappe speichern Sie\n"
    "als .xlsx oder .ods.\n"
    "\n"
    "Die Kopfzeile nennt die Spalten, in beliebiger Reihenfolge, groß oder klein;\n"
    "Zeilen darüber, etwa ein Titel, bleiben unbeachtet:\n"
    "    Nummer (oder Stufe)  Frage  A  B  C  D  Richtig\n"
    "Die Spalten dürfen auch so heißen:\n"
    "    Nummer   Number, Nr, No\n"
    "    Stufe    Level\n"
    "    Frage    Question\n"
    "    A bis D  a) bis d), Antwort A bis D, Answer A bis D, Antwort 1 bis 4,\n"
    "             Answer 1 bis 4\n"
    "    Richtig  Right, Lösung, Korrekt, Correct, Antwort, Answer,\n"
    "             Richtige Antwort, Korrekte Antwort, Correct Answer,\n"
    "             Right Answer, Richtiger Buchstabe, Solution\n"
    "Andere Spalten bleiben unbeachtet. Danach kommt eine Frage je Zeile.\n"
    "\n"
    "  - Die Nummer, 1 bis 300, bestimmt die Stufe: 1-20 sind Stufe 1, 21-40 Stufe 2,\n"
    "    und so fort bis 281-300, Stufe 15, die Gewinnfrage. Statt der Nummer geht\n"
    "    auch die Stufe, 1 bis 15 (auch als 1,0 geschrieben). Ohne beide braucht die\n"
    "    Datei genau 15 Fragen, eine je Stufe in ihrer Reihenfolge. Jede der 15\n"
    "    Stufen braucht mindestens eine Frage; eine Stufe zieht unter ihren Fragen\n"
    "    mit gleicher Chance.\n"
    "  - Fragen haben höchstens 105 Zeichen, Antworten 1 bis 27; die vier Antworten\n"
    "    einer Frage sind verschieden, und jeder Text muss auf den Bildschirm passen.\n"
    "  - Kein \"&\" und kein Zeilenumbruch in einem Feld.\n"
    "  - \"Richtig\" ist der Buchstabe der richtigen Antwort (B, b, b), (B) oder\n"
    "    Antwort B), ihre Stelle 1 bis 4 oder ihr Text. \"/\" steht für eine Antwort,\n"
    "    die es nicht gibt, und ist nie die richtige.\n"
    "\n"
    "Eine Datei mit Fehlern wird nicht gespielt: die Fehler stehen im Terminal und,\n"
    "wenn ohne DATEI oder ohne Terminal gestartet, auch in einem Fenster, das eine\n"
    "andere Datei wählen oder die verbesserte noch einmal prüfen lässt. Das\n"
    "Programm schreibt nie in die Datei.\n"
    "\n"
    "Rückgabewert: 0 in Ordnung, 1 Fehler in der Datei, 2 falscher Aufruf,\n"
    "3 kein Bildschirm zum Spielen.\n";

constexpr int kFaultyFile = 1;
constexpr int kWrongCall = 2;
constexpr int kNoDisplay = 3;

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

// Says how the file was read, and lists its faults or says all is fine: on
// the terminal, the one place every start has.
void report(const std::string& name, const qx::catalog::QuestionFile& file) {
    for (const std::string& line : qx::catalog::howRead(file)) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    if (file.faults.empty()) {
        std::printf("%s\n", qx::fragen::allFine(file).c_str());
        return;
    }
    for (const auto& f : file.faults) std::fprintf(stderr, "%s\n", qx::catalog::describe(name, f).c_str());
    std::fprintf(stderr, "%s: %zu Fehler, die Datei wird so nicht gespielt\n", name.c_str(), file.faults.size());
}

int check(const std::string& name) {
    // Measuring the texts needs the fonts, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qx::app::quietQtMessages();
    qx::qt::useLiberationSans2();
    int argc = 1;
    char program[] = "qxnurvo-fragen";
    char* argv[] = {program, nullptr};
    QGuiApplication application(argc, argv);
    const qx::catalog::QuestionFile file = qx::fragen::checkQuestionFile(name);
    report(name, file);
    return file.faults.empty() ? 0 : kFaultyFile;
}

QString chooseFile() {
    return QFileDialog::getOpenFileName(nullptr, QStringLiteral("Fragendatei wählen – QX Nurvo"), QDir::homePath(),
                                        QStringLiteral("Fragendateien (*.ods *.xlsx *.xls *.csv *.tsv *.txt);;Alle Dateien (*)"));
}

// Ends the process when the game ends, as the game itself does.
[[noreturn]] void play(qx::app::Game& game, const qx::catalog::QuestionFile& file) {
    const qx::catalog::Source questions = file.source();
    game.start(questions);
    qx::app::endProcess(game.exec());
}

int start(int argc, char** argv, Call call) {
    if (!qx::app::haveDisplay()) {
        std::fputs("qxnurvo-fragen: kein Bildschirm zum Spielen (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt); "
                   "prüfen geht auch ohne: qxnurvo-fragen --check DATEI\n",
                   stderr);
        return kNoDisplay;
    }
    qx::app::Game game(argc, argv);
    // Started from the desktop (without a file, or with no terminal to
    // write to), the player also sees the faults in a window, and can pick
    // another file or mend this one and have it checked again.
    const bool fromDesktop = call.mode == Call::Mode::Choose || !isatty(STDERR_FILENO);
    const qx::fragen::Player desktop{[] { return chooseFile().toStdString(); },
                                     [](const std::string& name, const qx::catalog::QuestionFile& file) {
                                         return qx::fragen::FaultWindow(name, file).exec();
                                     }};
    // On a terminal the list there is all: the player mends the file and
    // starts again.
    const qx::fragen::Player terminal{[] { return std::string(); },
                                      [](const std::string&, const qx::catalog::QuestionFile&) {
                                          return qx::fragen::FaultWindow::Choice::Close;
                                      }};
    bool faulty = false;
    const std::optional<qx::catalog::QuestionFile> file =
        qx::fragen::checkUntilGood(call.file, fromDesktop ? desktop : terminal, [&](const std::string& name, const qx::catalog::QuestionFile& f) {
            faulty = true;
            report(name, f);
        });
    if (!file) return faulty ? kFaultyFile : 0;
    play(game, *file);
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
        case Call::Mode::Choose: return start(argc, argv, call);
    }
    return kWrongCall;
}
