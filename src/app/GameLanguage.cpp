#include "app/GameLanguage.h"

#include <ostream>

#include "text/Catalogue.h"

namespace mistrada {

Language ChooseLanguage(const LaunchOptions& options, const EnvironmentReader& environment) {
    return options.language ? *options.language : DesktopLanguage(environment);
}

Language SpeakLanguage(const LaunchOptions& options, const EnvironmentReader& environment, std::ostream& err) {
    if (const std::string error = UseLanguage(ChooseLanguage(options, environment)); !error.empty()) {
        err << "mistrada3: " << error << '\n';
    }
    return CurrentLanguage();
}

}  // namespace mistrada
