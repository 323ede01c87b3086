// Every text of the catalog shows whole on the game form, measured with the
// real font and the real controls: a word wider than its button is cut off at
// both edges, a line too many is lost, and the focus rectangle's dots must not
// run through a caption.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "catalog/source.h"
#include "fragen/text_fit.h"
#include "game/qxnurvo.h"
#include "platform/qt/caption_fit.h"
#include "support/stage.h"

namespace qx::test {
namespace {

std::string describe(const std::vector<qt::CaptionOverflow>& found) {
    std::ostringstream out;
    for (const qt::CaptionOverflow& o : found)
        out << " [" << o.look << ": " << o.ink.width() << " x " << o.ink.height() << " px in "
            << o.room.width() << " x " << o.room.height() << " px]";
    return out.str();
}

TEST(CatalogFit, EveryQuestionAndAnswerShowsWholeInEveryTheme) {
    std::vector<const catalog::Question*> all;
    for (int n = 1; n <= catalog::kQuestions; ++n) all.push_back(&catalog::Source::builtIn().question(n));
    for (const fragen::Misfit& m : fragen::misfits(all)) {
        const catalog::Question& q = *all[m.question];
        const std::string text(m.answer < 0 ? q.text : q.answers[static_cast<std::size_t>(m.answer)]);
        ADD_FAILURE() << (m.theme.empty() ? "design" : m.theme) << ": question " << q.number
                      << (m.answer < 0 ? std::string() : std::string(", answer ") + "ABCD"[m.answer]) << " \"" << text
                      << "\"" << describe(m.found);
    }
}

// The measure itself: a word one letter too wide for the focused button, and
// a question one line too long for the label, are caught; their neighbours
// that just fit are not.
TEST(CatalogFit, TheMeasureSeesAWordCutOffAndALineLost) {
    Stage stage;
    auto& game = stage.show<QXNurvo>();
    EXPECT_TRUE(qt::overflows(game.Commanda, "Schlüsselloch").empty());
    // The room's very edge: the one letter more is a pixel too wide.
    EXPECT_TRUE(qt::overflows(game.Commanda, "Beleuchtungsstärke").empty());
    EXPECT_FALSE(qt::overflows(game.Commanda, "Beleuchtungsstärkes").empty());
    EXPECT_FALSE(qt::overflows(game.Commanda, "Oberschenkelknochen").empty());
    EXPECT_FALSE(qt::overflows(game.Commanda, "Magnetschwebebahn").empty()) << "it touches the focus rectangle";
    EXPECT_TRUE(qt::overflows(game.Commanda, "Wie heißt die größte Insel").empty()) << "two lines fit";
    EXPECT_FALSE(qt::overflows(game.Commanda, "eins zwei drei vier fünf sechs sieben acht neun").empty())
        << "three lines do not";

    const std::string fourLines =
        "Wie viele Jahre vergingen zwischen der Entdeckung Amerikas durch Kolumbus "
        "und dem Ende des Dreißigjährigen Krieges?";
    EXPECT_TRUE(qt::overflows(game.Label1, fourLines).empty());
    EXPECT_FALSE(
        qt::overflows(game.Label1, fourLines + " Und wie viele bis zum Wiener Kongress im Jahr 1815?").empty());
}

}  // namespace
}  // namespace qx::test
