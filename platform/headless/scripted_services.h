#pragma once

#include <sys/resource.h>

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/random.h"
#include "platform/services.h"

namespace qx {

// Records every message; onShow may look at the forms while the box is open.
// A real box is modal: no handler runs while it is open, so a box that opens
// inside another means that input got through, and it is recorded in
// reentered. Boxes may still nest, for a test that watches the nesting
// itself; but once they have grown over half the stack deep, the next one
// runs no onShow: a handler that re-enters through its box without end stops
// there, for the test to report, instead of overflowing the stack.
class ScriptedMessageBox : public MessageBox {
public:
    void show(const std::string& text) override {
        shown.push_back(text);
        const char* here = static_cast<const char*>(__builtin_frame_address(0));
        if (!outermost_) {
            // Reset however onShow ends, a test's exception included.
            struct Open {
                const char*& outermost;
                ~Open() { outermost = nullptr; }
            } open{outermost_ = here};
            if (onShow) onShow(text);
            return;
        }
        reentered.push_back(text);
        if (onShow && outermost_ - here < halfTheStack()) onShow(text);
    }
    std::vector<std::string> shown;
    std::vector<std::string> reentered;
    std::function<void(const std::string&)> onShow;

private:
    static std::ptrdiff_t halfTheStack() {
        rlimit stack{};
        if (getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY)
            return static_cast<std::ptrdiff_t>(stack.rlim_cur / 2);
        return std::ptrdiff_t{4} << 20;
    }
    const char* outermost_ = nullptr;
};

// Hands out the numbers queued by a test, then falls back to a seeded twister.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::uint64_t seed = 1) : fallback_(seed) {}
    void reseed(std::int64_t clockMs) override {
        ++reseeds;
        trace += 'R';
        fallback_.reseed(clockMs);
    }
    double next() override {
        trace += 'n';
        if (queued.empty()) return fallback_.next();
        const double r = queued.front();
        queued.pop_front();
        return r;
    }
    std::deque<double> queued;
    int reseeds = 0;
    // 'R' for each reseed and 'n' for each number drawn, in order.
    std::string trace;

private:
    TwisterRandom fallback_;
};

class RecordingSound : public SoundPlayer {
public:
    void play(const std::string& sound) override { played.push_back(sound); }
    std::vector<std::string> played;
};

}  // namespace qx
