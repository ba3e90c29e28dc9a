#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace mistrada {

// One line of the ending credits: shown while the tick count lies strictly
// between `after` and `before`. The half-width blanks around the text place
// it on the screen, so they are part of the line.
struct CreditLine {
    std::int32_t after;
    std::int32_t before;
    int leadingBlanks;
    std::string_view text;
    int trailingBlanks;

    bool HoldsTick(std::int32_t tick) const { return after < tick && tick < before; }
    std::string Caption() const {
        return std::string(leadingBlanks, ' ') + std::string(text) + std::string(trailingBlanks, ' ');
    }
};

// Every credit line in the order they roll.
std::span<const CreditLine> CreditLines();

// The credits close the window once the tick count passes this.
inline constexpr std::int32_t kLastCreditTick = 120;

}  // namespace mistrada
