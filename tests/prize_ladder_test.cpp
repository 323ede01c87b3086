// The prize ladder row by row, the win screen and its animation.
#include <gtest/gtest.h>

#include "screens/dialogs.h"
#include "support/game_driver.h"

namespace qx::test {
namespace {

using Names = std::vector<std::string>;

TEST_F(GameTest, TheLadderMovesRowByRow) {
    struct Row {
        const char* winnings;
        const char* nextPrize;
        const char* announcement;
    };
    // Levels 1 to 14 as written one after the other, from a fresh form.
    const Row rows[] = {
        {"100 Euro", "200 Euro", "Bei der nächsten Frage geht es um"},
        {"200 Euro", "300 Euro", "Bei der nächsten Frage geht es um"},
        {"300 Euro", "500 Euro", "Bei der nächsten Frage geht es um"},
        {"500 Euro", "1000 Euro", "Jetzt kommen die Zahlen mit den 3 Nullen"},
        {"1000 Euro", "2000 Euro", "Für die nächste Frage bekommen sie"},
        {"2000 Euro", "4000 Euro", "Für die nächste Frage bekommen sie"},
        {"4000 Euro", "8000 Euro", "Für die nächste Frage bekommen sie"},
        {"8000 Euro", "16000 Euro", "Für die nächste Frage bekommen sie"},
        {"16000 Euro", "32000 Euro", "Für die nächste Frage bekommen sie"},
        {"32000 Euro", "64000 Euro", "Für die nächste Frage bekommen sie"},
        {"64000 Euro", "125000 Euro", "Nun kommen sie in dem Bereich der 6-stelligen-Zahlen"},
        {"125000 Euro", "250000 Euro", "Das gibt es für die richtige Antwort auf folgende Frage"},
        {"250000 Euro", "500000 Euro", "Jetzt wird es spannend, jetzt gibt es"},
        {"500000 Euro", "Kwelda", "Nun kommt die entscheidene Frage, dabei geht es um"},
    };
    int level = 0;
    for (const Row& r : rows) {
        game.Text3.setNumber(++level);
        EXPECT_EQ(game.Text2.text(), r.winnings) << level;
        EXPECT_EQ(game.Label5.caption(), r.nextPrize) << level;
        EXPECT_EQ(game.Label4.caption(), r.announcement) << level;
    }
    game.Text3.setNumber(15);
    EXPECT_EQ(game.Text2.text(), "Kwelda");
    EXPECT_EQ(game.Label5.caption(), "Kwelda");
    EXPECT_EQ(game.Label4.caption(), "Nun kommt die entscheidene Frage, dabei geht es um");
    // Level 0 only sets the prize of the first question back.
    game.Text3.setNumber(0);
    EXPECT_EQ(game.Text2.text(), "Kwelda");
    EXPECT_EQ(game.Label5.caption(), "100 Euro");
    EXPECT_EQ(game.Label4.caption(), "Nun kommt die entscheidene Frage, dabei geht es um");
}

TEST_F(GameTest, TheWinScreenShowsThePicturesTheButtonsAndPlaysTheSoundOnce) {
    typeCheat("qzcartoonix");
    playTo(14);
    std::size_t soundsBefore = stage.sound.played.size();
    answerRight();
    EXPECT_EQ(game.Text2.text(), "Kwelda");
    EXPECT_EQ(game.Label1.caption(), "Super, du hast alle 15 Fragen richtig beantwortet");
    EXPECT_EQ(game.Command1.left(), 6600);
    EXPECT_EQ(game.Command1.top(), 5880);
    EXPECT_EQ(Stage::visibleControls(game), (Names{"Command4", "Text2", "Command1", "Command3", "Image19", "Image18",
                                                   "Label1", "Image10", "Image2", "Label2", "Image3", "Image9"}));
    EXPECT_TRUE(game.Timer2.enabled());
    ASSERT_EQ(stage.sound.played.size(), soundsBefore + 1);
    EXPECT_EQ(stage.sound.played.back(), assets::kWinSound);
    // The win screen's buttons lie in front of the win pictures.
    EXPECT_TRUE(stage.runtime.click(game.Command4));
    EXPECT_NE(stage.runtime.loaded<Cheats>(), nullptr);
}

TEST_F(GameTest, TheWinAnimationShowsOneFrameEvery200ms) {
    playTo(14);
    answerRight();
    Image* frames[] = {&game.Image11, &game.Image12, &game.Image13, &game.Image14};
    auto shown = [&] {
        std::string s;
        for (int i = 0; i < 4; ++i)
            if (frames[i]->visible()) s += char('1' + i);
        return s;
    };
    stage.clock.advance(199);
    EXPECT_EQ(shown(), "") << "no frame for the first 200 ms";
    std::string seen;
    for (int tick = 0; tick < 6; ++tick) {
        stage.clock.advance(tick == 0 ? 1 : 200);
        seen += shown();
    }
    EXPECT_EQ(seen, "123412");
    EXPECT_EQ(game.Text7.text(), "2");
    // "&Nochmal" stops the animation, and the next win goes on from the frame it reached.
    stage.runtime.click(game.Command1);
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(game.Timer2.enabled());
    playTo(14);
    answerRight();
    stage.clock.advance(200);
    EXPECT_EQ(shown(), "3");
}

}  // namespace
}  // namespace qx::test
