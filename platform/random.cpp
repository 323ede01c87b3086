#include "platform/random.h"

namespace qx {

void TwisterRandom::reseed(std::int64_t clockMs) {
    // Clock readings a few milliseconds apart must still give unrelated states.
    std::seed_seq seq{static_cast<std::uint32_t>(clockMs), static_cast<std::uint32_t>(static_cast<std::uint64_t>(clockMs) >> 32)};
    engine_.seed(seq);
}

double TwisterRandom::next() {
    // 53 random bits: uniform in [0, 1), never 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace qx
