// mistrada3-manual-options: prints the game's options, as its --help shows
// them, in scdoc's markup for the OPTIONS section of mistrada3(6).
#include <iostream>
#include <string>
#include <string_view>

#include "app/CommandLine.h"

namespace {

// The help's plain text, with scdoc's markup characters taken literally.
std::string Literal(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '*' || c == '_' || c == '\\' || c == '`') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

int main() {
    for (const mistrada::OptionRow& row : mistrada::OptionTable()) {
        if (row.hidden) continue;
        std::cout << '*' << Literal(row.name) << '*';
        if (!row.value.empty()) std::cout << " _" << Literal(row.value) << '_';
        // A help line is lower case without a full stop; a page's sentence
        // starts with a capital and ends with one.
        std::string help = Literal(row.help);
        if (!help.empty() && help[0] >= 'a' && help[0] <= 'z') help[0] = static_cast<char>(help[0] - 'a' + 'A');
        if (!help.empty() && help.back() != '.') help += '.';
        std::cout << "\n\t" << help << "\n\n";
    }
    return std::cout ? 0 : 1;
}
