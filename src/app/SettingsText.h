#pragma once

#include <optional>
#include <string>
#include <string_view>

// The settings file's text, in the INI form earlier versions wrote
// ("[view]" then "zoom=2"): one key's value read, or one key's line
// changed, every other line of the file kept as it was — a line the game
// cannot read included, so nothing the player wrote there is lost.

namespace mistrada {

// "view/zoom": the value of `zoom` in the section `[view]`; none when absent.
std::optional<std::string> SettingValue(std::string_view text, std::string_view key);
// The text with that key set to `value`, or taken out when there is none.
std::string WithSetting(std::string_view text, std::string_view key, const std::optional<std::string>& value);

}  // namespace mistrada
