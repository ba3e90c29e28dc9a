#pragma once

#include <optional>
#include <string>
#include <string_view>

// The one check of each setting, whichever way it comes in: the settings
// file and the command line read their values through these, so a value
// one of them refuses the other refuses too. Each takes the text as
// written and gives the value, or nothing; Refusal() says why in words
// that follow the setting's name.

namespace mistrada {

// The zooms the window is shown at, and nothing between them.
std::optional<double> CheckedZoom(std::string_view text);
// A whole percent from 0 to 100.
std::optional<int> CheckedVolume(std::string_view text);
// true/false (or 1/0).
std::optional<bool> CheckedFlag(std::string_view text);
// A window's corner, in screen pixels.
std::optional<int> CheckedPlace(std::string_view text);
// How many times faster a record is watched: from kSlowestSpeed to kFastestSpeed.
std::optional<double> CheckedSpeed(std::string_view text);

inline constexpr double kSlowestSpeed = 0.01;
inline constexpr double kFastestSpeed = 10000;

enum class SettingKind { Zoom, Volume, Flag, Place, Speed };
// "'2.2' is not one of the zooms 1, 1.5, 2, 2.5, 3, 4".
std::string Refusal(SettingKind kind, std::string_view text);

}  // namespace mistrada
