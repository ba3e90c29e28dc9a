#pragma once

#include <string>
#include <string_view>

#include "window/WindowModel.h"

namespace mistrada {

// The control that shows the credit lines, each placed by its blanks.
inline constexpr std::string_view kCreditLineLabel = "Label75";

// The shown form of a Japanese text in the current language: its own
// catalogue entry; else the entry of the composed message it matches, with
// the pieces put in ("{name}" an enemy's name, itself translated, "{n}" a
// number); else the Japanese text itself.
std::string ShownText(std::string_view japanese);

// Puts the game's texts into the current language on their way into the
// window, laid out by the English rules: dialogue wrapped at words, credit
// lines centred.
class TranslatedTexts final : public TextLocaliser {
public:
    std::string Caption(std::string_view control, std::string_view text) const override;
    std::string MemoText(std::string_view memo, std::string_view text) const override;
    std::string Dialogue(std::string_view speaker, std::string_view speech) const override;
};

}  // namespace mistrada
