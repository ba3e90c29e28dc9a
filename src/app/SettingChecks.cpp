/*
 * Parses setting text strictly. Spaces, tabs and carriage returns are trimmed from the ends, the
 * rest must be one whole number, and each check then holds it to its own range or set of values;
 * Refusal words the reason.
 */
#include "app/SettingChecks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace mistrada {
namespace {

// Matched by exact equality after parsing, so '2.0' and '2.50' pass while '2.2' does not.
constexpr double kZooms[] = {1.0, 1.5, 2.0, 2.5, 3.0, 4.0};

std::string_view Trimmed(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    // find_last_not_of cannot give npos here, since begin already found a kept character.
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

// The whole text as a finite number: "nan", "inf" and trailing words are not.
template <typename Number>
std::optional<Number> Whole(std::string_view text) {
    text = Trimmed(text);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // '2x' or '50%' is refused because the parse stops before the text's end.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>) {
        // from_chars accepts 'inf' and 'nan' for floating types, hence this extra test.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<double> CheckedZoom(std::string_view text) {
    const auto zoom = Whole<double>(text);
    if (!zoom || std::find(std::begin(kZooms), std::end(kZooms), *zoom) == std::end(kZooms)) return std::nullopt;
    return zoom;
}

std::optional<int> CheckedVolume(std::string_view text) {
    const auto volume = Whole<int>(text);
    if (!volume || *volume < 0 || *volume > 100) return std::nullopt;
    return volume;
}

std::optional<bool> CheckedFlag(std::string_view text) {
    text = Trimmed(text);
    // Only these four spellings, case-sensitive: 'True' or 'yes' is refused.
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

std::optional<int> CheckedPlace(std::string_view text) {
    const auto place = Whole<int>(text);
    if (!place || *place < -100000 || *place > 100000) return std::nullopt;
    return place;
}

std::optional<double> CheckedSpeed(std::string_view text) {
    const auto speed = Whole<double>(text);
    if (!speed || *speed < kSlowestSpeed || *speed > kFastestSpeed) return std::nullopt;
    return speed;
}

std::string Refusal(SettingKind kind, std::string_view text) {
    const std::string quoted = "'" + std::string(text) + "'";
    switch (kind) {
        case SettingKind::Zoom: return quoted + " is not one of the zooms 1, 1.5, 2, 2.5, 3, 4";
        case SettingKind::Volume: return quoted + " is not a volume from 0 to 100";
        case SettingKind::Flag: return quoted + " is not true or false";
        case SettingKind::Place: return quoted + " is not a place on the screen";
        case SettingKind::Speed: return "takes a number from 0.01 to 10000, not " + quoted;
    }
    // Reached only for a kind outside the enumerators; gives just the quoted text.
    return quoted;
}

}  // namespace mistrada
