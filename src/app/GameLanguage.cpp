/*
 * Picks a run's language, command line first, then the menu choice remembered from an earlier run,
 * then the desktop's, and switches the catalogue to it.
 */
#include "app/GameLanguage.h"

#include <ostream>

#include "text/Catalogue.h"

namespace mistrada {

Language ChooseLanguage(const LaunchOptions& options, const EnvironmentReader& environment,
                        std::optional<Language> remembered) {
    if (options.language) return *options.language;
    return remembered ? *remembered : DesktopLanguage(environment);
}

Language SpeakLanguage(const LaunchOptions& options, const EnvironmentReader& environment, std::ostream& err,
                       std::optional<Language> remembered) {
    if (const std::string error = UseLanguage(ChooseLanguage(options, environment, remembered)); !error.empty()) {
        err << "mistrada3: " << error << '\n';
    }
    // The current language rather than the chosen one, so a failed switch reports what the game
    // really speaks.
    return CurrentLanguage();
}

}  // namespace mistrada
