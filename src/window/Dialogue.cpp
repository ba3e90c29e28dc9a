#include "window/Dialogue.h"

#include <cstdint>

namespace mistrada {
namespace {

constexpr std::string_view kFullWidthBlank = "\u3000";

struct Decoded {
    char32_t codePoint;
    std::size_t length;
};

// Reads one UTF-8 sequence; a malformed byte counts as one character.
Decoded DecodeAt(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (lead >= 0x80 && lead < 0xC0) length = 1;
    if (i + length > text.size()) length = 1;
    char32_t cp = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
    return {cp, length};
}

// Single-byte in Shift-JIS: ASCII and the half-width katakana.
int ColumnsOf(char32_t cp) {
    if (cp < 0x80) return 1;
    if (cp >= 0xFF61 && cp <= 0xFF9F) return 1;
    return 2;
}

bool IsBlank(char32_t cp) { return cp == U' ' || cp == U'\u3000'; }

}  // namespace

int Columns(std::string_view text) {
    int columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = DecodeAt(text, i);
        columns += ColumnsOf(d.codePoint);
        i += d.length;
    }
    return columns;
}

std::string LayOutDialogue(std::string_view speaker, std::string_view speech) {
    std::string text(speaker);
    int columns = Columns(speaker);
    while (columns + 2 <= kDialogueNameColumnsMin) {
        text += kFullWidthBlank;
        columns += 2;
    }
    // An odd name width, or a name too long for the line, still gets a blank
    // so the speech never joins it.
    if (columns < kDialogueNameColumnsMin || text.size() == speaker.size()) text += ' ';
    text += speech;
    return text;
}

std::optional<DialogueParts> SplitDialogue(std::string_view text) {
    int columns = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        Decoded d = DecodeAt(text, i);
        // A text that breaks its own lines has put the speech where it goes.
        if (d.codePoint == U'\n') return std::nullopt;
        if (!IsBlank(d.codePoint)) {
            columns += ColumnsOf(d.codePoint);
            i += d.length;
            continue;
        }
        const std::size_t runStart = i;
        while (i < text.size() && IsBlank((d = DecodeAt(text, i)).codePoint)) {
            columns += ColumnsOf(d.codePoint);
            i += d.length;
        }
        if (columns >= kDialogueNameColumnsMin && runStart > 0 && i < text.size()) {
            return DialogueParts{std::string(text.substr(0, runStart)), std::string(text.substr(i))};
        }
    }
    return std::nullopt;
}

}  // namespace mistrada
