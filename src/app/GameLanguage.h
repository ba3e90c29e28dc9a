#pragma once

#include <iosfwd>

#include "app/CommandLine.h"
#include "text/Language.h"

namespace mistrada {

// The language a run speaks: `--language` if given, else the desktop's.
Language ChooseLanguage(const LaunchOptions& options, const EnvironmentReader& environment);

// Chooses the language and opens its catalogue. A missing catalogue is one
// line on `err`, and the game goes on in Japanese. Returns the language
// the game now speaks.
Language SpeakLanguage(const LaunchOptions& options, const EnvironmentReader& environment, std::ostream& err);

}  // namespace mistrada
