// The game ends at once when its end screen has run: the process is gone
// within 100 ms of the moment the last window ended the game. How long the
// sound system, the accessibility bus or the display connection would take
// to be torn down differs from desktop to desktop (over a second on some), so
// the process tears nothing down: the program under test prints a line from
// the destructor of a static object, which only a normal exit would run.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

namespace {

#ifndef QX_SANITIZE
constexpr qint64 kAtOnceMs = 100;
#else
// Under the sanitizers the leak check runs before the exit, and takes its time.
constexpr qint64 kAtOnceMs = 20000;
#endif

TEST(Exit, TheProcessIsGoneAtOnceAfterTheEndScreen) {
    QProcess game;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    game.setProcessEnvironment(env);
    game.start(QX_PLAY_TO_END, {});
    ASSERT_TRUE(game.waitForStarted());
    QElapsedTimer sinceEnded;
    QByteArray out;
    while (!out.contains("ended\n")) {
        ASSERT_TRUE(game.waitForReadyRead(60000)) << "the game never ended: " << out.toStdString()
                                                  << game.readAllStandardError().toStdString();
        out += game.readAllStandardOutput();
    }
    sinceEnded.start();
    ASSERT_TRUE(game.waitForFinished(60000));
    const qint64 lingered = sinceEnded.elapsed();
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game.exitCode(), 0) << game.readAllStandardError().toStdString();
    out += game.readAllStandardOutput();
    EXPECT_EQ(out.toStdString(), "exposed: Start\nexposed: QXNurvo\nexposed: Ende\nended\n") << "a line after \"ended\": torn down";
    EXPECT_LT(lingered, kAtOnceMs);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
