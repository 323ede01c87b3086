#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/view.h"
#include "support/stage.h"

namespace qx::test {

// One thing a player can do, drawn at random. Its numbers pick a form, a
// control or a point among what exists when the step runs, so that any
// subsequence of a run can be replayed.
struct Step {
    // PlayOn: a player who wants to get on closes what is open, starts a
    // game and answers until a question is put (see World::playOn).
    enum class Kind { Click, ClickAt, Key, Accelerator, Edit, Close, Advance, PlayOn } kind;
    std::uint32_t form = 0;
    std::uint32_t control = 0;
    int key = 0;
    Point point;
    std::string text;
    std::int64_t ms = 0;
};

std::string describe(const Step& s);

// Draws random steps with the mix a restless player makes.
class StepMaker {
public:
    explicit StepMaker(std::uint64_t seed) : rng_(seed) {}
    Step next();

private:
    std::string randomText();
    std::mt19937_64 rng_;
};

// Stops handlers that nest without end (input that gets through a message box
// and re-enters its handler, a reaction that sets off its own write) before the
// stack overflows, so that the run reports them, shrunk, as a finding. As the
// runtime's view it looks at every property write; the message box calls
// check() too, for a handler that re-enters through the box writes nothing
// new. A healthy game nests a few handlers and reactions deep, some kilobytes
// of stack.
class NestingGuard : public View {
public:
    // Runs fn; returns "" or what went wrong.
    std::string run(const std::function<void()>& fn);
    // Inside run(): unwinds to it when the stack has grown too deep.
    void check() const;

    void formChanged(Form&, Property) override { check(); }
    void controlChanged(Control&, Property) override { check(); }
    void focusChanged(Form&) override { check(); }

private:
    struct TooDeep {};
    const char* base_ = nullptr;  // the frame that run() was called from
};

// A sequence of program runs: when one ends, the next starts. After each step
// the world checks its invariants and reports the first one broken.
class World {
public:
    // Every program run plays the questions of `questions`, which must outlive the world.
    explicit World(const catalog::Source& questions = catalog::Source::builtIn());
    // Runs the step and returns "" or what went wrong.
    std::string run(const Step& step);

    // The last step as the player did it, with the names it resolved to.
    std::string lastAction;
    int steps = 0;
    int programRuns = 1;
    int gamesStarted = 0;
    int gamesWon = 0;
    int gamesLost = 0;
    int playOns = 0;  // PlayOn steps, each of which put a question or found the program ending
    long invariantsChecked = 0;

private:
    void startProgram();
    std::string runStep(const Step& step);
    std::string playOn();
    std::string check();
    std::vector<Form*> forms() const;
    // What a player who wants to get on would click now.
    Control* purposefulClick() const;

    const catalog::Source& questions_;
    NestingGuard guard_;  // outlives every stage it watches
    std::unique_ptr<Stage> stage_;
    int endLoads_ = 0;
    std::string refused_;  // input that a modal box let through
};

// Runs the steps in a fresh world; returns the first failure or "".
std::string replay(const std::vector<Step>& steps, const catalog::Source& questions);
// The shortest subsequence found for which fails() still holds.
std::vector<Step> shrink(std::vector<Step> steps, const std::function<bool(const std::vector<Step>&)>& fails);

}  // namespace qx::test
