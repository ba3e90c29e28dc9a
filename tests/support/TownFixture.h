#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "support/Clocks.h"
#include "support/GameFixture.h"
#include "window/Dialogue.h"

namespace mistrada::testing {

// The memo holds the speaker's name alone on its first line, filled with
// blanks to 84..88 columns, and the speech from 「 on below it.
inline void ExpectDialogue(const std::string& text, std::string_view speaker, std::string_view speech) {
    ASSERT_TRUE(text.starts_with(speaker)) << text;
    ASSERT_TRUE(text.ends_with(speech)) << text;
    ASSERT_GE(text.size(), speaker.size() + speech.size()) << text;
    const std::string_view head = std::string_view(text).substr(0, text.size() - speech.size());
    std::string_view blanks = head.substr(speaker.size());
    EXPECT_FALSE(blanks.empty());
    while (!blanks.empty()) {
        if (blanks.starts_with(" ")) {
            blanks.remove_prefix(1);
        } else if (blanks.starts_with("　")) {
            blanks.remove_prefix(std::string_view("　").size());
        } else {
            ADD_FAILURE() << "not a blank after the speaker's name: " << text;
            break;
        }
    }
    EXPECT_GE(Columns(head), kDialogueNameColumnsMin) << text;
    EXPECT_LE(Columns(head), kDialogueNameColumnsMax) << text;
}

// The portraits of the tavern and of the Dragon Castle.
inline constexpr std::array<std::string_view, 5> kTavernPortraits{"Image3", "Image4", "Image5", "Image6", "Image28"};
inline constexpr std::array<std::string_view, 4> kCastlePortraits{"Image11", "Image12", "Image14", "Image16"};

}  // namespace mistrada::testing
