/*
 * Looks a Japanese literal up in the catalogue and returns it as a QString.
 */
#include "qt/AppText.h"

#include "text/Catalogue.h"

namespace mistrada {

QString AppText(const char* japanese) { return QString::fromStdString(Translate(japanese)); }

}  // namespace mistrada
