#pragma once

#include <cstdint>
#include <string_view>

namespace mistrada {

// An enemy as a battle meets it: the name every battle message uses, the
// hit points it starts with, and its picture on the window.
struct Enemy {
    std::string_view name;
    std::int32_t hp;
    std::string_view picture;
};

}  // namespace mistrada
