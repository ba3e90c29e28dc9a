/*
 * Formats a colour as lowercase hex, e.g. {255, 0, 0} gives "#ff0000".
 */
#include "window/Colour.h"

#include <cstdio>

namespace mistrada {

std::string Colour::Hex() const {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", r, g, b);
    return buffer;
}

}  // namespace mistrada
