#include "fragen/text_fit.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "app/forms.h"
#include "game/qxnurvo.h"
#include "platform/headless/manual_clock.h"
#include "platform/headless/scripted_services.h"
#include "platform/runtime.h"

namespace qx::fragen {

namespace {

// What decides the room of the texts: the controls' sizes and fonts.
std::string rooms(const QXNurvo& game) {
    std::ostringstream out;
    for (const Control* c : std::initializer_list<const Control*>{&game.Label1, &game.Commanda, &game.Commandb,
                                                                  &game.Commandc, &game.Commandd}) {
        const Font& f = c->kind() == ControlKind::Label ? static_cast<const Label*>(c)->font()
                                                        : static_cast<const CommandButton*>(c)->font();
        out << c->width() << 'x' << c->height() << ' ' << f.family << ' ' << f.points << (f.bold ? " bold" : "")
            << (f.italic ? " italic" : "") << ';';
    }
    return out.str();
}

}  // namespace

std::vector<Misfit> misfits(const std::vector<const catalog::Question*>& questions) {
    ManualClock clock;
    ScriptedMessageBox messages;
    ScriptedRandom random;
    RecordingSound sound;
    Runtime runtime({clock, messages, random, sound});
    registerForms(runtime);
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
            if (auto found = qt::overflows(game.Label1, std::string(q.text)); !found.empty())
                out.push_back({i, -1, theme, std::move(found)});
            for (int a = 0; a < 4; ++a)
                if (auto found = qt::overflows(*buttons[a], std::string(q.answers[static_cast<std::size_t>(a)]));
                    !found.empty())
                    out.push_back({i, a, theme, std::move(found)});
        }
    }
    return out;
}

}  // namespace qx::fragen
