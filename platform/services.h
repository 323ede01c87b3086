#pragma once

#include <cstdint>
#include <string>

namespace qx {

class Timer;

// The one clock that drives every timer. The game uses precise Qt timers;
// tests and tools use a manual clock that they advance by hand.
class Clock {
public:
    virtual ~Clock() = default;
    // Starts a fresh period of the timer's interval; replaces any earlier one.
    virtual void schedule(Timer& timer, int intervalMs) = 0;
    virtual void cancel(Timer& timer) = 0;
    // Milliseconds since some fixed moment; used to reseed the random source.
    virtual std::int64_t nowMs() const = 0;
};

// The modal message box: a text, one OK button, caption "QX Nurvo". Returns
// once the player has closed it.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void show(const std::string& text) = 0;
};

// Uniform random numbers in [0, 1), reseeded from the clock on request.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed(std::int64_t clockMs) = 0;
    virtual double next() = 0;
};

// Plays a wave sound from the built-in resources without waiting for it.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const std::string& sound) = 0;
};

}  // namespace qx
