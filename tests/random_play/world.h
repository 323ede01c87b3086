#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/stage.h"

namespace qx::test {

// One thing a player can do, drawn at random. Its numbers pick a form, a
// control or a point among what exists when the step runs, so that any
// subsequence of a run can be replayed.
struct Step {
    enum class Kind { Click, ClickAt, Key, Accelerator, Edit, Close, Advance } kind;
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

// A sequence of program runs: when one ends, the next starts. After each step
// the world checks its invariants and reports the first one broken.
class World {
public:
    World();
    // Runs the step and returns "" or what went wrong.
    std::string run(const Step& step);

    // The last step as the player did it, with the names it resolved to.
    std::string lastAction;
    int steps = 0;
    int programRuns = 1;
    int gamesStarted = 0;
    int gamesWon = 0;
    int gamesLost = 0;
    long invariantsChecked = 0;

private:
    void startProgram();
    std::string check();
    std::vector<Form*> forms() const;
    // What a player who wants to get on would click now.
    Control* purposefulClick() const;

    std::unique_ptr<Stage> stage_;
    int endLoads_ = 0;
    std::string refused_;  // input that a modal box let through
};

// Runs the steps in a fresh world; returns the first failure or "".
std::string replay(const std::vector<Step>& steps);
// The shortest subsequence found for which fails() still holds.
std::vector<Step> shrink(std::vector<Step> steps, const std::function<bool(const std::vector<Step>&)>& fails);

}  // namespace qx::test
