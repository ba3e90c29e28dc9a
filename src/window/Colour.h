#pragma once

#include <cstdint>
#include <string>

namespace mistrada {

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;

    friend constexpr bool operator==(Colour, Colour) = default;
    std::string Hex() const;  // "#rrggbb"
};

namespace colours {
inline constexpr Colour Black{0, 0, 0};
inline constexpr Colour White{255, 255, 255};
inline constexpr Colour Lime{0, 255, 0};
inline constexpr Colour Red{255, 0, 0};
inline constexpr Colour Blue{0, 0, 255};
inline constexpr Colour Grey{128, 128, 128};
inline constexpr Colour Yellow{255, 255, 0};
// The desktop's colours for plain controls: face of panels and buttons,
// background of text boxes, and ordinary text.
inline constexpr Colour Face{240, 240, 240};
inline constexpr Colour WindowBackground = White;
inline constexpr Colour WindowText = Black;
}  // namespace colours

}  // namespace mistrada
