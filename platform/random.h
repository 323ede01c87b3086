#pragma once

#include <cstdint>
#include <random>

#include "platform/services.h"

namespace qx {

// The game's random source: a Mersenne twister whose state a reseed replaces
// with one made from the clock reading.
class TwisterRandom : public RandomSource {
public:
    explicit TwisterRandom(std::uint64_t initialSeed) : engine_(initialSeed) {}
    void reseed(std::int64_t clockMs) override;
    double next() override;

private:
    std::mt19937_64 engine_;
};

}  // namespace qx
