#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace mistrada {

// The languages the game speaks. Japanese is the game's own; every other
// language is a catalogue over it.
enum class Language { Japanese, English };

// "ja" or "en", as the command line and the settings spell them.
std::optional<Language> ParseLanguage(std::string_view code);
std::string_view LanguageCode(Language language);

// Reads one environment variable; empty or missing gives nothing.
using EnvironmentReader = std::function<std::optional<std::string_view>(std::string_view name)>;
EnvironmentReader ProcessEnvironment();

// The desktop's language, as gettext would find it: the first of LANGUAGE,
// LC_ALL, LC_MESSAGES and LANG that is set decides; Japanese for ja*, and
// English for anything else, including no setting at all.
Language DesktopLanguage(const EnvironmentReader& environment);

}  // namespace mistrada
