/*
 * Draws by one linear congruential step, then takes the high 32 bits of seed times n.
 */
#include "random/Random.h"

namespace mistrada {

std::int32_t Random::Draw(std::int32_t n) {
    seed_ = seed_ * 134775813u + 1u;  // wraps modulo 2^32
    const std::uint64_t scaled = static_cast<std::uint64_t>(seed_) * static_cast<std::uint32_t>(n);
    return static_cast<std::int32_t>(scaled >> 32);
}

}  // namespace mistrada
