/*
 * Turns language codes into the Language enum and back. It also picks the desktop's language from
 * the locale variables, read through an EnvironmentReader; ProcessEnvironment makes that reader
 * from the real process environment.
 */
#include "text/Language.h"

#include <cstdlib>
#include <string>

namespace mistrada {

std::optional<Language> ParseLanguage(std::string_view code) {
    if (code == "ja") return Language::Japanese;
    if (code == "en") return Language::English;
    return std::nullopt;
}

// Every language other than Japanese reports "en".
std::string_view LanguageCode(Language language) { return language == Language::Japanese ? "ja" : "en"; }

EnvironmentReader ProcessEnvironment() {
    return [](std::string_view name) -> std::optional<std::string_view> {
        const char* value = std::getenv(std::string(name).c_str());
        // An empty value counts as unset, the same as a missing one.
        if (value == nullptr || *value == '\0') return std::nullopt;
        return std::string_view(value);
    };
}

Language DesktopLanguage(const EnvironmentReader& environment) {
    // The first variable with a non-empty value decides, even when it names a language the game
    // lacks: "fr_FR" gives English. Only its first two characters are compared, so "ja_JP.UTF-8"
    // and "ja:en" both give Japanese.
    for (const std::string_view name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const auto value = environment(name);
        if (!value || value->empty()) continue;
        // LANGUAGE may list several, "ja:en"; the first is the wish.
        return value->substr(0, 2) == "ja" ? Language::Japanese : Language::English;
    }
    return Language::English;
}

}  // namespace mistrada
