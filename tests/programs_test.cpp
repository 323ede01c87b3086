// The two programs as a person starts them: qxnurvo-fragen checks and plays
// a file of own questions, and the game qxnurvo takes no notice of anything
// on its command line.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace qx::test {
namespace {

// A program that runs this long has started a game and waits for a player.
constexpr int kStillRunningMs = 2000;

struct Finished {
    int status = -1;
    std::string out, err;
};

enum class Screen { None, Offscreen };

std::unique_ptr<QProcess> launch(const QString& program, const QStringList& arguments, Screen screen) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    if (screen == Screen::Offscreen) env.insert("QT_QPA_PLATFORM", "offscreen");
    p->setProcessEnvironment(env);
    p->start(program, arguments);
    return p;
}

Finished finish(QProcess& p) {
    EXPECT_TRUE(p.waitForFinished(60000)) << p.program().toStdString();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput().toStdString(),
            p.readAllStandardError().toStdString()};
}

Finished run(const QStringList& arguments, Screen screen = Screen::None) {
    return finish(*launch(QX_FRAGEN, arguments, screen));
}

class Programs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile in(example);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray text = in.readAll();
        // Line 3: an answer four characters too long.
        text.replace("\tMerkur\t", "\tMerkur ist der erste Planet!\t");
        QFile out(broken);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }

    QTemporaryDir dir;
    const QString example = QX_SOURCE_DIR "/catalog/examples/beispiel.tsv";
    const QString broken = dir.filePath("kaputt.tsv");
};

TEST_F(Programs, TheCheckNeedsNoDisplayAndSaysAllIsFine) {
    const Finished r = run({"--check", example});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Gelesen als UTF-8, die Spalten durch Tabulatoren getrennt\n"
                     "15 Fragen in 15 Stufen, alles in Ordnung\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(Programs, TheCheckListsTheFaultsWithTheirLines) {
    const Finished r = run({"--check", broken});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Gelesen als UTF-8, die Spalten durch Tabulatoren getrennt\n");
    const std::string path = broken.toStdString();
    EXPECT_EQ(r.err, path + ": Zeile 3 („Welcher Planet ist …“): Antwort C hat 28 Zeichen, erlaubt sind 1 bis 27\n" +
                         path + ": 1 Fehler, die Datei wird so nicht gespielt\n");
}

TEST_F(Programs, HelpAndWrongCalls) {
    const Finished help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("qxnurvo-fragen --check DATEI"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("Nummer (oder Stufe)  Frage  A  B  C  D  Richtig"), std::string::npos) << help.out;
    for (const QStringList& wrong :
         {QStringList{"--check"}, QStringList{"--bunt", example}, QStringList{example, example}}) {
        const Finished r = run(wrong);
        EXPECT_EQ(r.status, 2) << wrong.join(' ').toStdString();
        EXPECT_NE(r.err.find("Aufruf: qxnurvo-fragen"), std::string::npos) << r.err;
    }
}

// The header words the help lists are those the check reads: file i names
// each column by its i-th word in the list (or the last), and every file is
// all fine.
TEST_F(Programs, EveryHeaderWordTheHelpListsIsRead) {
    const std::string help = run({"--help"}).out;
    const std::size_t from = help.find("Die Spalten dürfen auch so heißen:\n");
    const std::size_t to = help.find("Andere Spalten bleiben unbeachtet");
    ASSERT_NE(from, std::string::npos) << help;
    ASSERT_NE(to, std::string::npos) << help;
    // The column, then its words, from lines "    Richtig  Right, Lösung," and
    // the lines that go on from them.
    std::vector<std::pair<std::string, std::vector<std::string>>> words;
    std::istringstream block(help.substr(from, to - from));
    std::string line;
    std::getline(block, line);
    while (std::getline(block, line)) {
        std::string list = line;
        if (line.size() > 4 && line[4] != ' ') {
            const std::size_t gap = line.find("  ", 4);
            words.push_back({line.substr(4, gap - 4), {}});
            list = line.substr(gap);
        }
        std::istringstream items(list);
        for (std::string item; std::getline(items, item, ',');) {
            item.erase(0, item.find_first_not_of(' '));
            item.erase(item.find_last_not_of(' ') + 1);
            if (!item.empty()) words.back().second.push_back(item);
        }
    }
    ASSERT_EQ(words.size(), 5u) << help;
    // "Antwort A bis D" is four names, one for each answer.
    auto answers = [](const std::string& word) {
        const std::size_t range = word.find(" bis ");
        std::vector<std::string> four;
        const std::string after = word[range - 1] == ')' ? ")" : "";
        const std::string stem = word.substr(0, range - 1 - after.size());
        const char first = word[range - 1 - after.size()];
        for (char c = first; c < first + 4; ++c) four.push_back(stem + c + after);
        return four;
    };
    std::size_t most = 0;
    for (const auto& [column, list] : words) most = std::max(most, list.size());
    const std::string rows = [&] {
        QFile in(example);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        const std::string all = in.readAll().toStdString();
        return all.substr(all.find('\n') + 1);
    }();
    for (std::size_t i = 0; i < most; ++i) {
        auto pick = [&](std::size_t column) {
            const auto& list = words[column].second;
            return list[std::min(i, list.size() - 1)];
        };
        std::string header = pick(0) + "\t" + pick(2);
        for (const std::string& answer : answers(pick(3))) header += "\t" + answer;
        header += "\t" + pick(4);
        const QString path = dir.filePath(QString("kopf%1.tsv").arg(i));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write((header + "\n" + rows).c_str());
        out.close();
        const Finished r = run({"--check", path});
        EXPECT_EQ(r.status, 0) << header << "\n" << r.err;
    }
}

// On a terminal the faults are listed there and no game starts; `script`
// gives the program a terminal, as a person's shell does.
TEST_F(Programs, ABrokenFileIsNotPlayed) {
    const QString command = QString("%1 %2").arg(QX_FRAGEN, broken);
    const Finished r = finish(*launch("script", {"-qefc", command, "/dev/null"}, Screen::Offscreen));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Zeile 3 („Welcher Planet ist …“): Antwort C hat 28 Zeichen"), std::string::npos) << r.out;
}

// Without a display there is nothing to play on: that is no fault of the
// file, and says so with its own status.
TEST_F(Programs, WithoutADisplayPlayingIsRefusedAndTheCheckOffered) {
    const Finished r = run({example});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("kein Bildschirm zum Spielen"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("qxnurvo-fragen --check DATEI"), std::string::npos) << r.err;
}

// The game never looks at its command line: whatever is there, it starts as
// ever and waits for the player, printing nothing.
TEST_F(Programs, TheGamePaysNoHeedToArgumentsAndAGoodFileIsPlayed) {
    struct Start {
        QString program;
        QStringList arguments;
    };
    const std::vector<Start> starts = {
        {QX_GAME, {"--check", broken}}, {QX_GAME, {broken}}, {QX_GAME, {"--help"}}, {QX_FRAGEN, {example}}};
    std::vector<std::unique_ptr<QProcess>> running;
    for (const Start& s : starts) running.push_back(launch(s.program, s.arguments, Screen::Offscreen));
    for (auto& p : running) ASSERT_TRUE(p->waitForStarted());
    QDeadlineTimer deadline(kStillRunningMs);
    for (std::size_t i = 0; i < running.size(); ++i) {
        QProcess& p = *running[i];
        const std::string call = (starts[i].program + ' ' + starts[i].arguments.join(' ')).toStdString();
        EXPECT_FALSE(p.waitForFinished(std::max<int>(1, static_cast<int>(deadline.remainingTime()))))
            << call << " ended with status " << p.exitCode() << ": " << p.readAllStandardError().toStdString();
        p.kill();
        p.waitForFinished();
        EXPECT_EQ(p.readAllStandardOutput().toStdString(), "") << call;
        EXPECT_EQ(p.readAllStandardError().toStdString(), "") << call;
    }
}

}  // namespace
}  // namespace qx::test

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
