/*
 * Reads and edits INI text line by line: Lines splits at newlines and tags each line with the last
 * bracketed header above it, and 'section/name' matches lines of that section whose text before
 * '=' is the name. Edits rebuild the text from these lines, so unrecognised lines survive.
 */
#include "app/SettingsText.h"

#include <vector>

namespace mistrada {
namespace {

std::string_view Trimmed(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

struct Line {
    std::string_view whole;  // without its line break
    std::string_view section;  // the section it is in
};

// Lines before any header have an empty section, which never equals 'General', so keys without a
// slash never match them.
std::vector<Line> Lines(std::string_view text) {
    std::vector<Line> lines;
    std::string_view section;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view whole = text.substr(0, end);
        // A last line without a break is taken whole; edits write every line back with '\n', so it
        // gains one.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::string_view trimmed = Trimmed(whole);
        if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
            section = Trimmed(trimmed.substr(1, trimmed.size() - 2));
        }
        lines.push_back({whole, section});
    }
    return lines;
}

struct Key {
    std::string_view section;
    std::string_view name;
};

Key Split(std::string_view key) {
    const auto slash = key.find('/');
    if (slash == std::string_view::npos) return {"General", key};
    return {key.substr(0, slash), key.substr(slash + 1)};
}

// The value when the line sets `name`.
std::optional<std::string_view> ValueOf(std::string_view line, std::string_view name) {
    const auto equals = line.find('=');
    if (equals == std::string_view::npos || Trimmed(line.substr(0, equals)) != name) return std::nullopt;
    std::string_view value = Trimmed(line.substr(equals + 1));
    // One pair of surrounding double quotes is stripped; nothing inside is unescaped.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

std::optional<std::string> SettingValue(std::string_view text, std::string_view key) {
    const Key wanted = Split(key);
    std::optional<std::string> found;
    for (const Line& line : Lines(text)) {
        if (line.section != wanted.section) continue;
        if (const auto value = ValueOf(line.whole, wanted.name)) found = std::string(*value);  // the last one holds
    }
    return found;
}

std::string WithSetting(std::string_view text, std::string_view key, const std::optional<std::string>& value) {
    const Key wanted = Split(key);
    const std::vector<Line> lines = Lines(text);
    const std::string set = std::string(wanted.name) + "=" + value.value_or("");
    std::string out;
    // Removing a key starts out done, so every matching line is dropped and nothing is added.
    bool done = !value;
    std::optional<std::size_t> sectionEnd;  // where a key of the section can go
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.section == wanted.section && ValueOf(line.whole, wanted.name)) {
            if (!done) {
                out += set + "\n";
                done = true;
            }
            continue;  // a second line for the same key would say otherwise
        }
        out += std::string(line.whole) + "\n";
        // Marks the end of the section's last non-blank line, so a new key goes there and not
        // after trailing blank lines.
        if (line.section == wanted.section && !Trimmed(line.whole).empty()) sectionEnd = out.size();
    }
    if (done) return out;
    if (sectionEnd) return out.insert(*sectionEnd, set + "\n");
    if (!out.empty() && out != "\n" && !out.ends_with("\n\n")) out += "\n";
    // A missing section is appended after one blank line, e.g. 'a=1\n' becomes
    // 'a=1\n\n[view]\nzoom=2\n'.
    return out + "[" + std::string(wanted.section) + "]\n" + set + "\n";
}

}  // namespace mistrada
