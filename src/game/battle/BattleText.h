#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace mistrada {

// A battle message names the enemy where its text says {name}.
inline std::string WithName(std::string_view text, std::string_view name) {
    static constexpr std::string_view kName = "{name}";
    std::string line(text);
    if (const auto at = line.find(kName); at != std::string::npos) line.replace(at, kName.size(), name);
    return line;
}

// The row of a battle table for a weapon or a rank. Only the table's own
// indices are ever set; anything else takes the nearest row rather than
// reading past the end.
template <typename Row>
const Row& RowFor(std::span<const Row> table, std::int32_t index) {
    const auto last = static_cast<std::int32_t>(table.size()) - 1;
    return table[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

}  // namespace mistrada
