#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mistrada {

// Columns a text takes as the game counts them: a half-width character is
// one column, a full-width character two. Texts are UTF-8.
int Columns(std::string_view text);

// A speaker's name and blanks make up the memo's first line; the speech
// follows from the second.
inline constexpr int kDialogueNameColumnsMin = 84;
inline constexpr int kDialogueNameColumnsMax = 88;

// The speaker's name, blanks up to the width of the first line, the speech.
std::string LayOutDialogue(std::string_view speaker, std::string_view speech);

struct DialogueParts {
    std::string speaker;
    std::string speech;
};

// Takes a laid-out dialogue message apart again: the name is what comes
// before the first run of blanks that reaches the end of the first line.
// Lets a window whose font has other blank widths still put the speech on
// line 2. Nothing for a text that is no dialogue message, nor for one whose
// first line ends before such a run (the English layout breaks its lines).
std::optional<DialogueParts> SplitDialogue(std::string_view text);

}  // namespace mistrada
