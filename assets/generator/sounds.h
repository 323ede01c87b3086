#pragma once

#include <cstdint>
#include <vector>

// The two jingles, as 8-bit unsigned mono samples (128 is silence).
namespace qx::assets::gen {

inline constexpr std::uint32_t kIntroRate = 22050;
inline constexpr std::size_t kIntroSamples = 176416;
inline constexpr std::uint32_t kWinRate = 22255;
inline constexpr std::size_t kWinSamples = 89392;

// The intro jingle: four bars of a bright quiz-show tune.
std::vector<std::uint8_t> introSound();

// The win fanfare: brass call, timpani roll, final chord with bells.
std::vector<std::uint8_t> winSound();

}  // namespace qx::assets::gen
