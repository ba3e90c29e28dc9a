/*
 * Picks the shown colour: passed straight through unless softening is on and the cycle runs, then
 * held at least kLeast ms between changes and moved halfway each time.
 */
#include "qt/SoftenedColour.h"

#include <cmath>

namespace mistrada {
namespace {

// Photosensitive players are safe below three flashes a second.
constexpr std::int64_t kLeast = 1000;

}  // namespace

Colour Blend(Colour from, Colour to, double weight) {
    const auto mix = [weight](std::uint8_t a, std::uint8_t b) {
        // E.g. from 0 to 255 at 0.5: 127.5, rounded to 128.
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * weight));
    };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b)};
}

SoftenedColour::Shown SoftenedColour::Show(Colour wanted, bool cycling, std::int64_t now) {
    if (!enabled_ || !cycling) {
        if (!changedAt_ || shown_ != wanted) changedAt_ = now;
        shown_ = wanted;
        return {shown_, std::nullopt};
    }
    if (shown_ == wanted) return {shown_, std::nullopt};
    // E.g. changed at 1000, now 1400: the shown colour stays, look again in 600 ms.
    if (changedAt_ && now - *changedAt_ < kLeast) return {shown_, *changedAt_ + kLeast - now};
    shown_ = Blend(shown_, wanted);
    changedAt_ = now;
    return {shown_, std::nullopt};
}

}  // namespace mistrada
