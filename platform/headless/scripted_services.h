#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/random.h"
#include "platform/services.h"

namespace qx {

// Records every message; onShow may look at the forms while the box is open.
// A box that opens while another is still open means that a handler ran under
// a modal box: it is recorded in reentered and its onShow is not run, so that
// a handler that would re-enter without end ends here, for the test to report.
class ScriptedMessageBox : public MessageBox {
public:
    void show(const std::string& text) override {
        shown.push_back(text);
        if (open_) {
            reentered.push_back(text);
            return;
        }
        open_ = true;
        if (onShow) onShow(text);
        open_ = false;
    }
    std::vector<std::string> shown;
    std::vector<std::string> reentered;
    std::function<void(const std::string&)> onShow;

private:
    bool open_ = false;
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
