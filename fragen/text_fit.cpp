#include "fragen/text_fit.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "app/forms.h"
#include "catalog/row_rules.h"
#include "game/qxnurvo.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "platform/services.h"

namespace qx::fragen {

namespace {

// The game form is only loaded, shown and measured here: time stands still,
// so no timer fires, and nothing on the form asks for a message or a sound.
class StillClock : public Clock {
public:
    void schedule(Timer&, int) override {}
    void cancel(Timer&) override {}
    std::int64_t nowMs() const override { return 0; }
};

class NoMessages : public MessageBox {
public:
    void show(const std::string&) override {}
};

class Silence : public SoundPlayer {
public:
    void play(const std::string&) override {}
};

// What decides the room of the texts: the controls' sizes and fonts.
std::string rooms(const QXNurvo& game) {
    std::ostringstream out;
    for (const Control* c : std::initializer_list<const Control*>{&game.Label1, &game.Commanda, &game.Commandb,
                                                                  &game.Commandc, &game.Commandd}) {
        const Font& f = *c->textFont();
        out << c->width() << 'x' << c->height() << ' ' << f.family << ' ' << f.points << (f.bold ? " bold" : "")
            << (f.italic ? " italic" : "") << ';';
    }
    return out.str();
}

template <class Control>
bool fits(const Control& control, std::string_view text) {
    return qt::overflows(control, std::string(text)).empty();
}

// How many characters of `text`, from its start, fit on `control`: the
// longest start that does, found by halving.
template <class Control>
std::size_t fittingCharacters(const Control& control, std::string_view text) {
    std::vector<std::size_t> ends;  // byte length of the first k + 1 characters
    for (std::size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ends.push_back(i);
    std::size_t low = 0, high = ends.size();  // the first `low` fit, the first `high` do not
    while (high - low > 1) {
        const std::size_t mid = (low + high) / 2;
        (fits(control, text.substr(0, ends[mid - 1])) ? low : high) = mid;
    }
    return low;
}

template <class Control>
void measureExcess(const Control& control, std::string_view text, Misfit& m) {
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        if (!word.empty() && !fits(control, word)) {
            m.word = std::string(word);
            m.excess = catalog::characters(word) - fittingCharacters(control, word);
            return;
        }
        start = end + 1;
    }
    m.excess = catalog::characters(text) - fittingCharacters(control, text);
}

}  // namespace

std::vector<Misfit> misfits(const std::vector<const catalog::Question*>& questions) {
    StillClock clock;
    NoMessages messages;
    TwisterRandom random(1);
    Silence sound;
    Runtime runtime({clock, messages, random, sound});
    registerForms(runtime, catalog::Source::builtIn());
    auto& game = runtime.form<QXNurvo>();
    game.show();
    const CommandButton* buttons[] = {&game.Commanda, &game.Commandb, &game.Commandc, &game.Commandd};
    std::vector<Misfit> out;
    // The themes recolour the form; should one ever change a size or a font,
    // the texts are measured again in that theme.
    std::vector<std::string> measured;
    for (const char* theme : {"", "qzkicker", "qzcartoonix"}) {
        if (*theme && !(runtime.pressKey(game, keys::kC) && runtime.type(game.Text11, theme)))
            throw std::logic_error(std::string("the cheat box did not take ") + theme);
        const std::string room = rooms(game);
        if (std::find(measured.begin(), measured.end(), room) != measured.end()) continue;
        measured.push_back(room);
        for (std::size_t i = 0; i < questions.size(); ++i) {
            const catalog::Question& q = *questions[i];
            if (auto found = qt::overflows(game.Label1, std::string(q.text)); !found.empty()) {
                out.push_back({i, -1, theme, std::move(found)});
                measureExcess(game.Label1, q.text, out.back());
            }
            for (int a = 0; a < 4; ++a) {
                const std::string_view answer = q.answers[static_cast<std::size_t>(a)];
                if (auto found = qt::overflows(*buttons[a], std::string(answer)); !found.empty()) {
                    out.push_back({i, a, theme, std::move(found)});
                    measureExcess(*buttons[a], answer, out.back());
                }
            }
        }
    }
    return out;
}

}  // namespace qx::fragen
