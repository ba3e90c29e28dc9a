#pragma once

#include <QString>

// The texts the app shows around the game (its menu, the list of keys, the
// notices) are written in Japanese like the game's own and shown in the
// player's language through the same catalogue. Pass literals only: the
// catalogue test finds every one of them in the sources by these names.

namespace mistrada {

// The text in the player's language now.
QString AppText(const char* japanese);

// Marks a literal kept in a table and shown later through AppText.
constexpr const char* AppTextKey(const char* japanese) { return japanese; }

}  // namespace mistrada
