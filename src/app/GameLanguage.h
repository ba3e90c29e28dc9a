#pragma once

#include <iosfwd>
#include <optional>

#include "app/CommandLine.h"
#include "text/Language.h"

namespace mistrada {

// The language a run speaks: `--language` if given, else the one the
// player chose last from the menu, else the desktop's.
Language ChooseLanguage(const LaunchOptions& options, const EnvironmentReader& environment,
                        std::optional<Language> remembered = {});

// Chooses the language and opens its catalogue. A missing catalogue is one
// line on `err`, and the game goes on in Japanese. Returns the language
// the game now speaks.
Language SpeakLanguage(const LaunchOptions& options, const EnvironmentReader& environment, std::ostream& err,
                       std::optional<Language> remembered = {});

}  // namespace mistrada
