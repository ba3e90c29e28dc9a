#pragma once

#include <string>
#include <string_view>
#include <vector>

// How English texts are laid out where the Japanese ones count columns
// (a half-width character one column, a full-width character two).

namespace mistrada {

// A dialogue memo's line: 431 px of text at 13 px a full-width character,
// 6.5 px a column, is 66 columns. The Japanese layout fills its first line
// past that with blanks, so the speech always starts on the second.
inline constexpr int kMemoColumns = 66;

// The credit line's middle: the column that the leading blanks of the
// Japanese credit lines bring the middle of their texts to.
inline constexpr int kCreditCentreColumn = 18;

// The text in lines of at most `columns` columns, broken at blanks. A word
// longer than a whole line is the one thing cut, at the line's end, so no
// line ever overflows.
std::vector<std::string> WrapWords(std::string_view text, int columns = kMemoColumns);

// The speaker's name alone on line 1, the speech wrapped from line 2.
std::string LayOutEnglishDialogue(std::string_view speaker, std::string_view speech);

// The text with the leading half-width blanks that put its middle on the
// credits' middle column; a text too long for that gets none.
std::string CentredCreditLine(std::string_view text);

}  // namespace mistrada
