#include "random_play/world.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <sstream>

#include "catalog/catalog.h"
#include "catalog/source.h"
#include "game/qxnurvo.h"
#include "screens/dialogs.h"
#include "screens/ende.h"
#include "screens/start.h"

namespace qx::test {

namespace {

bool shortestDecimal(const std::string& s) {
    if (s.empty() || s.size() > 9) return false;
    if (s.size() > 1 && s[0] == '0') return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

using Place = std::pair<Twips, Twips>;

// Every place an answer button may stand on: its design slot, a slot of a
// layout, or a position of the wobble.
const std::set<Place>& allowedPlaces(char letter) {
    static const std::set<Place> slots = {{1920, 4680}, {4920, 4680}, {1920, 5640}, {4920, 5640}};
    static const std::set<Place> wobble[4] = {
        {{1920, 4800}, {2040, 4800}, {2040, 4680}, {1920, 4680}, {1920, 4560}, {1800, 4560}},
        {{5040, 4680}, {5040, 4540}, {4920, 4540}, {4800, 4540}, {4800, 4680}, {4800, 4800}, {4920, 4800}},
        {{1920, 5520}, {2040, 5520}, {2040, 5640}, {1920, 5640}, {1920, 5420}},
        {{4800, 5640}, {4800, 5760}, {4920, 5880}, {4920, 5640}, {4920, 5520}},
    };
    static std::set<Place> all[4];
    std::set<Place>& a = all[letter - 'A'];
    if (a.empty()) {
        a = slots;
        a.insert(wobble[letter - 'A'].begin(), wobble[letter - 'A'].end());
    }
    return a;
}

std::string cell(const TextBox& box, int low, int high, long& checked) {
    ++checked;
    if (!shortestDecimal(box.text())) return box.form().name() + "." + box.name() + " holds \"" + box.text() + "\"";
    const int n = box.number();
    if (n < low || n > high)
        return box.form().name() + "." + box.name() + " holds " + box.text() + ", outside " + std::to_string(low) +
               "-" + std::to_string(high);
    return "";
}

// A player clicks a control wherever some of it shows, not only at its middle.
bool clickWhereItShows(Runtime& rt, Control& c) {
    constexpr Twips kStep = 4 * kTwipsPerPixel;
    const Rect r = c.rectInForm();
    for (Twips y = r.top + kStep / 2; y < r.top + r.height; y += kStep)
        for (Twips x = r.left + kStep / 2; x < r.left + r.width; x += kStep)
            if (rt.hitTest(c.form(), {x, y}) == &c) return rt.clickAt(c.form(), {x, y});
    return false;
}

// "" when a question of the next level is on screen, ready to be answered;
// else what is missing.
std::string questionMissing(const QXNurvo& g) {
    const int level = g.Text3.number();
    const int n = g.Text4.number();
    if (level < 0 || level >= catalog::kLevels || n < catalog::firstOfLevel(level + 1) ||
        n > catalog::lastOfLevel(level + 1))
        return "question number " + g.Text4.text() + " at level " + g.Text3.text();
    if (g.Label1.caption() != g.questions().question(n).text) return "the text of question " + g.Text4.text();
    if (g.Frame1.visible()) return "the end of the intro frame";
    for (const CommandButton* b : {&g.Commanda, &g.Commandb, &g.Commandc, &g.Commandd})
        if (!b->reallyVisible() || !b->reallyEnabled()) return b->name() + " to answer with";
    if (!g.Timer5.enabled()) return "a running countdown";
    return "";
}

// Far below the main thread's stack (8 MiB on Debian unless ulimit says
// otherwise), far above what the game's nesting needs.
std::ptrdiff_t nestingLimit() {
    static const std::ptrdiff_t limit = [] {
        std::ptrdiff_t bytes = 1 << 20;
        rlimit stack{};
        if (getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY)
            bytes = std::min(bytes, static_cast<std::ptrdiff_t>(stack.rlim_cur / 4));
        return bytes;
    }();
    return limit;
}

}  // namespace

std::string NestingGuard::run(const std::function<void()>& fn) {
    base_ = static_cast<const char*>(__builtin_frame_address(0));
    std::string found;
    try {
        fn();
    } catch (const TooDeep&) {
        found = "handlers nested over " + std::to_string(nestingLimit() / 1024) +
                " KiB of stack deep: an input or a reaction re-enters without end";
    }
    base_ = nullptr;
    return found;
}

void NestingGuard::check() const {
    if (base_ && base_ - static_cast<const char*>(__builtin_frame_address(0)) > nestingLimit()) throw TooDeep{};
}

std::string describe(const Step& s) {
    std::ostringstream out;
    switch (s.kind) {
        case Step::Kind::Click: out << "click form#" << s.form << " control#" << s.control; break;
        case Step::Kind::ClickAt: out << "click form#" << s.form << " at " << s.point.x << "," << s.point.y; break;
        case Step::Kind::Key: out << "key " << s.key << " on form#" << s.form; break;
        case Step::Kind::Accelerator: out << "Alt+" << char('A' + s.key % 26) << " on form#" << s.form; break;
        case Step::Kind::Edit: out << "cheat box text of " << s.text.size() << " bytes"; break;
        case Step::Kind::Close: out << "close box of form#" << s.form; break;
        case Step::Kind::Advance: out << "wait " << s.ms << " ms"; break;
        case Step::Kind::PlayOn: out << "play on until a question is put"; break;
    }
    return out.str();
}

std::string StepMaker::randomText() {
    static const char* pieces[] = {"q",  "z",  "qz", "kicker", "cartoonix", "slow", "chances", "wobble", " ",
                                   "Ä",  "ß",  "é",  "漢字",   "😀",       "\t",   "\n",      "\x01",   "\x7f",
                                   "C",  "QZ", "&",  "%s",     "\xc3",     "qzslow"};
    std::string s;
    const int parts = std::uniform_int_distribution<int>(0, 6)(rng_);
    for (int i = 0; i < parts; ++i) s += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(rng_)];
    if (std::uniform_int_distribution<int>(0, 30)(rng_) == 0) s += std::string(5000, 'x');
    return s;
}

Step StepMaker::next() {
    auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); };
    Step s{};
    s.form = static_cast<std::uint32_t>(rng_());
    s.control = static_cast<std::uint32_t>(rng_());
    const int r = roll(100);
    if (r < 38) {
        s.kind = Step::Kind::Click;
    } else if (r < 46) {
        s.kind = Step::Kind::ClickAt;
        s.point = {roll(9000), roll(8000)};
    } else if (r < 58) {
        s.kind = Step::Kind::Key;
        const int common[] = {keys::kC, keys::kC, keys::kTab, keys::kSpace, keys::kReturn, keys::kEscape};
        s.key = roll(3) == 0 ? roll(256) : common[roll(6)];
    } else if (r < 61) {
        s.kind = Step::Kind::Accelerator;
        s.key = roll(26);
    } else if (r < 69) {
        s.kind = Step::Kind::Edit;
        s.text = randomText();
    } else if (const int rare = r < 70 ? roll(6) : -1; rare == 0) {
        s.kind = Step::Kind::Close;
    } else if (rare == 1 || rare == 2) {
        s.kind = Step::Kind::PlayOn;
    } else {
        s.kind = Step::Kind::Advance;
        const int span = roll(100);
        s.ms = span < 70 ? 1 + roll(400) : span < 96 ? 400 + roll(5000) : 5000 + roll(700000);
    }
    return s;
}

World::World(const catalog::Source& questions) : questions_(questions) { startProgram(); }

void World::startProgram() {
    stage_ = std::make_unique<Stage>(questions_);
    stage_->runtime.setView(&guard_);
    endLoads_ = 0;
    stage_->runtime.registerForm<Ende>([this](Runtime& r) {
        ++endLoads_;
        return std::make_unique<Ende>(r);
    });
    // While a verdict box is open nothing else may get through.
    stage_->messages.onShow = [this](const std::string&) {
        guard_.check();
        for (Form* f : forms()) {
            for (Control* c : f->allControls())
                if (stage_->runtime.click(*c)) refused_ = "a click on " + c->name() + " got past the message box";
            if (stage_->runtime.pressKey(*f, keys::kC)) refused_ = "a key got past the message box";
        }
    };
    stage_->show<Start>();
}

Control* World::purposefulClick() const {
    Runtime& rt = stage_->runtime;
    if (auto* start = rt.loaded<Start>()) return &start->Image2;
    auto* g = rt.loaded<QXNurvo>();
    if (!g) return nullptr;
    if (g->Commanda.reallyVisible() && g->Commanda.enabled() && g->Text4.number() >= 1) {
        CommandButton* answers[] = {&g->Commanda, &g->Commandb, &g->Commandc, &g->Commandd};
        return answers[g->questions().question(g->Text4.number()).right - 'A'];
    }
    for (Control* c : std::initializer_list<Control*>{&g->Command2, &g->Command5, &g->Image1, &g->Command1})
        if (c->reallyVisible()) return c;
    return nullptr;
}

std::vector<Form*> World::forms() const {
    std::vector<Form*> out = stage_->runtime.loadedForms();
    return out;
}

std::string World::run(const Step& step) {
    ++steps;
    std::string found;
    if (std::string deep = guard_.run([&] { found = runStep(step); }); !deep.empty()) return deep;
    if (!found.empty()) return found;
    return check();
}

std::string World::runStep(const Step& step) {
    Runtime& rt = stage_->runtime;
    std::vector<Form*> fs = forms();
    Form& f = *fs[step.form % fs.size()];
    auto* game = rt.loaded<QXNurvo>();
    lastAction = describe(step) + " (" + f.name() + ")";
    const std::string before = game ? game->Label1.caption() : "";
    switch (step.kind) {
        case Step::Kind::Click: {
            std::vector<Control*> cs = f.allControls();
            Control* c = cs[step.control % cs.size()];
            // Half of the clicks move the game on, as a player who knows
            // the answers would, so that games get far and are won.
            if (step.control % 2 == 0) {
                if (Control* onward = purposefulClick()) c = onward;
            }
            lastAction = "click " + f.name() + "." + c->name();
            if (rt.click(*c) && game && c == &game->Image1) ++gamesStarted;
            break;
        }
        case Step::Kind::ClickAt:
            rt.clickAt(f, {step.point.x % std::max(1, f.width()), step.point.y % std::max(1, f.height())});
            break;
        case Step::Kind::Key: rt.pressKey(f, step.key); break;
        case Step::Kind::Accelerator: rt.pressAccelerator(f, static_cast<char>('A' + step.key % 26)); break;
        case Step::Kind::Edit:
            if (game) rt.edit(game->Text11, step.text);
            break;
        case Step::Kind::Close: rt.close(f); break;
        case Step::Kind::Advance: stage_->clock.advance(step.ms); break;
        case Step::Kind::PlayOn: ++playOns; return playOn();
    }
    if (auto* g = rt.loaded<QXNurvo>(); g && g == game && g->Label1.caption() != before) {
        const std::string& now = g->Label1.caption();
        if (now == "Verloren" || now == "Mit Cheat verloren, sehr schlecht") ++gamesLost;
        if (now == "Super, du hast alle 15 Fragen richtig beantwortet") ++gamesWon;
    }
    return "";
}

// Whatever state play has reached, a player who wants to get on can always
// put a question within a few moves: close the dialogs and the option panel,
// answer the question on screen, take "Nochmal" and the start picture, or the
// next-question button, and wait out the intro frame. A healthy game needs at
// most four passes of the loop (wait out an intro frame, answer the last
// question, "Nochmal", the start picture); eight leave room.
std::string World::playOn() {
    constexpr int kMoves = 8;
    constexpr int kIntroMs = 6000;  // until "Los geht´s" shows
    constexpr int kIntroFrameMs = 3 * 800;
    Runtime& rt = stage_->runtime;
    auto stuck = [](const std::string& what) { return "a player who wants to play on is stuck: " + what; };
    for (int move = 0; move < kMoves; ++move) {
        if (rt.ended()) return "";  // the next program run starts from its intro
        if (auto* intro = rt.loaded<Start>()) {
            if (!intro->Image2.reallyVisible()) stage_->clock.advance(kIntroMs);
            if (!clickWhereItShows(rt, intro->Image2)) return stuck("\"Los geht´s\" cannot be clicked");
            continue;
        }
        auto* g = rt.loaded<QXNurvo>();
        if (!g) return "";  // the game window was closed: the program is on its way out
        // Each looked up only once the one before is closed.
        auto unclosable = [&](Form* dialog) { return dialog && !rt.close(*dialog) ? dialog : nullptr; };
        Form* open = unclosable(rt.loaded<Info>());
        if (!open) open = unclosable(rt.loaded<Regeln>());
        if (!open) open = unclosable(rt.loaded<Cheats>());
        if (open) return stuck(open->name() + " cannot be closed");
        if (g->Frame2.visible() && !clickWhereItShows(rt, g->Image8)) return stuck("the option panel cannot be closed");
        if (g->Frame1.visible() && g->Timer1.enabled()) {
            stage_->clock.advance(kIntroFrameMs);
            continue;
        }
        CommandButton* answers[] = {&g->Commanda, &g->Commandb, &g->Commandc, &g->Commandd};
        const int n = g->Text4.number();
        CommandButton& right = *answers[n >= 1 && n <= catalog::kQuestions ? g->questions().question(n).right - 'A' : 0];
        if (right.reallyVisible() && right.reallyEnabled()) {
            if (!clickWhereItShows(rt, right)) return stuck("the answer " + right.name() + " cannot be clicked");
            continue;
        }
        for (Control* onward : std::initializer_list<Control*>{&g->Command2, &g->Command5, &g->Image1}) {
            if (!onward->reallyVisible()) continue;
            if (!clickWhereItShows(rt, *onward)) return stuck(onward->name() + " shows but cannot be clicked");
            if (onward == &g->Image1) ++gamesStarted;
            stage_->clock.advance(kIntroFrameMs);
            const std::string missing = questionMissing(*g);
            return missing.empty() ? "" : stuck("after " + onward->name() + " and the intro frame there is no " + missing);
        }
        if (!g->Command1.reallyVisible()) return stuck("nothing on the game form leads on");
        if (!clickWhereItShows(rt, g->Command1)) return stuck("\"Nochmal\" cannot be clicked");
    }
    return stuck("no question after " + std::to_string(kMoves) + " moves");
}

std::string World::check() {
    // The rules that hold whatever the screen: nothing got past a message box,
    // no handler is left running, the end form opened at most once.
    invariantsChecked += 3;
    Runtime& rt = stage_->runtime;
    if (!refused_.empty()) return refused_;
    if (rt.busy()) return "a handler is still running between two inputs";
    if (endLoads_ > 1) return "the end form was opened " + std::to_string(endLoads_) + " times";
    if (rt.ended()) {
        auto* end = rt.loaded<Ende>();
        if (!end || end->Text2.text() != "18") return "the program ended, but not through the end form";
        startProgram();
        ++programRuns;
        return "";
    }
    if (rt.loadedForms().empty()) return "no form is left, yet the program runs";
    std::string e;
    if (auto* g = rt.loaded<QXNurvo>()) {
        const std::pair<TextBox*, std::pair<int, int>> cells[] = {
            {&g->Text1, {0, 7}}, {&g->Text3, {0, 15}}, {&g->Text4, {0, 300}}, {&g->Text5, {0, 5}},
            {&g->Text6, {0, 2}}, {&g->Text7, {0, 3}},  {&g->Text8, {0, 10}},  {&g->Text9, {0, 10}},
            {&g->Text10, {1, 30}}, {&g->Text12, {0, 6}}};
        for (const auto& [box, range] : cells)
            if (!(e = cell(*box, range.first, range.second, invariantsChecked)).empty()) return e;
        invariantsChecked += 6;
        if (const int n = g->Text4.number(); n != 0 && !g->questions().has(n))
            return "Text4 holds " + std::to_string(n) + ", a question the catalog does not have";
        if (g->Command2.visible() && g->Command5.visible()) return "both next-question buttons are visible";
        CommandButton* answers[] = {&g->Commanda, &g->Commandb, &g->Commandc, &g->Commandd};
        for (int i = 0; i < 4; ++i)
            if (!allowedPlaces(char('A' + i)).count({answers[i]->left(), answers[i]->top()}))
                return answers[i]->name() + " stands at " + std::to_string(answers[i]->left()) + "," +
                       std::to_string(answers[i]->top());
    }
    if (auto* s = rt.loaded<Start>()) {
        for (const auto& [box, high] : {std::pair{&s->Text1, 6}, {&s->Text2, 2}, {&s->Text3, 2}})
            if (!(e = cell(*box, 0, high, invariantsChecked)).empty()) return e;
    }
    if (auto* end = rt.loaded<Ende>()) {
        for (TextBox* box : {&end->Text1, &end->Text2})
            if (!(e = cell(*box, 0, 18, invariantsChecked)).empty()) return e;
    }
    return "";
}

std::string replay(const std::vector<Step>& steps, const catalog::Source& questions) {
    World w(questions);
    for (const Step& s : steps)
        if (std::string e = w.run(s); !e.empty()) return e;
    return "";
}

std::vector<Step> shrink(std::vector<Step> steps, const std::function<bool(const std::vector<Step>&)>& fails) {
    std::size_t parts = 2;
    while (steps.size() >= 2) {
        const std::size_t chunk = (steps.size() + parts - 1) / parts;
        bool removed = false;
        for (std::size_t start = 0; start < steps.size(); start += chunk) {
            std::vector<Step> candidate(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(start));
            candidate.insert(candidate.end(), steps.begin() + static_cast<std::ptrdiff_t>(std::min(steps.size(), start + chunk)),
                             steps.end());
            if (fails(candidate)) {
                steps = std::move(candidate);
                parts = std::max<std::size_t>(parts - 1, 2);
                removed = true;
                break;
            }
        }
        if (!removed) {
            if (parts >= steps.size()) break;
            parts = std::min(steps.size(), parts * 2);
        }
    }
    return steps;
}

}  // namespace qx::test
