#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "text/Language.h"

// The game's texts in the player's language. The Japanese text is the key;
// other languages come from a gettext catalogue (po/LANG.po, compiled to
// LOCALEDIR/LANG/LC_MESSAGES/mistrada3.mo), read by our own code, so
// nothing here needs Qt or the C library's gettext.

namespace mistrada {

inline constexpr std::string_view kTextDomain = "mistrada3";

// Where catalogues are looked for, in order: beside an installed game
// (bin/../share/locale), then the build tree the program was built in.
std::vector<std::filesystem::path> CatalogueFolders();

// Speaks this language from now on. Japanese needs no catalogue; another
// language without its catalogue falls back to Japanese. Returns an error
// line for the player, empty when all went well.
std::string UseLanguage(Language language,
                        const std::vector<std::filesystem::path>& folders = CatalogueFolders());
// The same from a compiled catalogue's bytes, as the browser fetches it.
std::string UseCatalogue(Language language, const std::string& bytes);
Language CurrentLanguage();

// The text in the current language: the Japanese key itself where the
// catalogue has no entry (or only a fuzzy one). A context tells apart two
// uses of one Japanese text that need two translations.
std::string Translate(std::string_view japanese, std::string_view context = {});
bool HasTranslation(std::string_view japanese, std::string_view context = {});

// One entry of the open catalogue.
struct CatalogueKey {
    std::string context;  // empty for none
    std::string japanese;
};
// Every entry of the open catalogue: the patterns of composed messages are
// found among them.
const std::vector<CatalogueKey>& CatalogueKeys();

}  // namespace mistrada
