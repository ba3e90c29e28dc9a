/*
 * Lays out English text by the same column count as the Japanese layout. WrapWords breaks a text
 * at blanks into lines no wider than a given number of columns. It cuts only a word too wide for
 * any line, through FittingPrefix, which steps over whole UTF-8 characters. LayOutEnglishDialogue
 * puts the speaker alone on the first line and the wrapped speech below it. CentredCreditLine pads
 * a text with leading blanks so that its middle falls on the credits' centre column.
 */
#include "text/EnglishLayout.h"

#include "window/Dialogue.h"

namespace mistrada {
namespace {

// The longest start of `word` that fits in `columns`, cut between characters.
std::size_t FittingPrefix(std::string_view word, int columns) {
    std::size_t end = 0;
    while (end < word.size()) {
        std::size_t next = end + 1;
        while (next < word.size() && (static_cast<unsigned char>(word[next]) & 0xC0) == 0x80) ++next;
        if (Columns(word.substr(0, next)) > columns) break;
        end = next;
    }
    // A non-empty word always yields at least 1, even when not one character fits, so the cutting
    // loop in WrapWords always moves forward.
    return end == 0 ? std::min<std::size_t>(1, word.size()) : end;
}

}  // namespace

std::vector<std::string> WrapWords(std::string_view text, int columns) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ') ++end;
        std::string_view word = text.substr(i, end - i);
        i = end;
        // The word comes out empty only when nothing but blanks is left, so trailing blanks end
        // the loop.
        if (word.empty()) break;
        // The 1 counts the joining blank: a 60-column line and a 5-column word make 66, which
        // still fits in 66 columns.
        if (!line.empty() && Columns(line) + 1 + Columns(word) <= columns) {
            line += ' ';
            line += word;
            continue;
        }
        if (!line.empty()) lines.push_back(std::move(line));
        line.clear();
        // An overlong word fills whole lines by itself, and only its last, fitting part begins the
        // next line.
        while (Columns(word) > columns) {
            const std::size_t cut = FittingPrefix(word, columns);
            lines.emplace_back(word.substr(0, cut));
            word.remove_prefix(cut);
        }
        line = word;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

std::string LayOutEnglishDialogue(std::string_view speaker, std::string_view speech) {
    std::string text(speaker);
    for (const std::string& line : WrapWords(speech)) text += '\n' + line;
    return text;
}

std::string CentredCreditLine(std::string_view text) {
    // Adding 1 before halving rounds the half-width up. A 7-column text has its middle 4 columns
    // in, so it gets 18 - 4 = 14 blanks.
    const int leading = kCreditCentreColumn - (Columns(text) + 1) / 2;
    return std::string(leading > 0 ? leading : 0, ' ') + std::string(text);
}

}  // namespace mistrada
