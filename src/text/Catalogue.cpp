#include "text/Catalogue.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <utility>

// The install rules set this from their bin/ and share/locale/ folders.
#ifndef MISTRADA_LOCALE_FROM_BIN
#define MISTRADA_LOCALE_FROM_BIN "../share/locale"
#endif

namespace mistrada {
namespace {

namespace fs = std::filesystem;

// The catalogue is read here rather than through the C library's gettext:
// that one picks a catalogue by the locale's name, which some C libraries
// (the browser edition's among them) ignore the wished language for.
struct Open {
    Language language = Language::Japanese;
    std::unordered_map<std::string, std::string> entries;  // joined key -> text
    std::vector<CatalogueKey> keys;
};

Open& Current() {
    static Open open;
    return open;
}

std::string Key(std::string_view japanese, std::string_view context) {
    std::string key;
    if (!context.empty()) {
        key += context;
        key += '\004';  // how gettext joins a context to its key
    }
    key += japanese;
    return key;
}

// A compiled catalogue: a header, then two tables of (length, offset) pairs,
// the original strings' and their translations', in the same order. Entries
// that point outside the file are skipped; the header (an empty key) too.
std::vector<std::pair<std::string_view, std::string_view>> ReadEntries(const std::string& bytes) {
    const auto word = [&](std::size_t at, bool swap) -> std::uint32_t {
        if (at + 4 > bytes.size()) return 0;
        std::uint32_t w = 0;
        for (int i = 0; i < 4; ++i) {
            const auto b = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + (swap ? 3 - i : i)]));
            w |= b << (8 * i);
        }
        return w;
    };
    const auto text = [&](std::size_t table, std::uint32_t i, bool swap) -> std::optional<std::string_view> {
        const std::uint32_t length = word(table + 8 * std::size_t{i}, swap);
        const std::uint32_t offset = word(table + 8 * std::size_t{i} + 4, swap);
        if (std::size_t{offset} + length > bytes.size()) return std::nullopt;
        std::string_view s(bytes.data() + offset, length);
        // A plural form would follow a NUL; the game has none.
        return s.substr(0, s.find('\0'));
    };
    std::vector<std::pair<std::string_view, std::string_view>> entries;
    const bool swap = word(0, false) != 0x950412de;
    if (word(0, swap) != 0x950412de) return entries;
    const std::uint32_t count = word(8, swap);
    const std::uint32_t originals = word(12, swap);
    const std::uint32_t translations = word(16, swap);
    if (std::size_t{count} * 8 > bytes.size()) return entries;  // a count no file this size can hold
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto original = text(originals, i, swap);
        const auto translation = text(translations, i, swap);
        if (!original || !translation || original->empty()) continue;
        entries.emplace_back(*original, *translation);
    }
    return entries;
}

// The keys in the file's order (sorted), which composed messages are tried in.
std::vector<CatalogueKey> KeysOf(const std::vector<std::pair<std::string_view, std::string_view>>& entries) {
    std::vector<CatalogueKey> keys;
    keys.reserve(entries.size());
    for (const auto& [joined, text] : entries) {
        CatalogueKey key;
        std::string_view original = joined;
        if (const auto joint = original.find('\004'); joint != std::string_view::npos) {
            key.context = original.substr(0, joint);
            original.remove_prefix(joint + 1);
        }
        key.japanese = original;
        keys.push_back(std::move(key));
    }
    return keys;
}

fs::path ExecutableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace

std::vector<fs::path> CatalogueFolders() {
    std::vector<fs::path> folders;
    if (const fs::path exe = ExecutableFolder(); !exe.empty()) {
        folders.push_back((exe / MISTRADA_LOCALE_FROM_BIN).lexically_normal());
    }
#ifdef MISTRADA_BUILD_LOCALE_DIR
    folders.emplace_back(MISTRADA_BUILD_LOCALE_DIR);
#endif
    return folders;
}

std::string UseLanguage(Language language, const std::vector<fs::path>& folders) {
    Open& open = Current();
    open.language = Language::Japanese;
    open.entries.clear();
    open.keys.clear();
    if (language == Language::Japanese) return {};
    const std::string code(LanguageCode(language));
    const std::string file = "LC_MESSAGES/" + std::string(kTextDomain) + ".mo";
    for (const fs::path& folder : folders) {
        std::error_code ec;
        if (!fs::is_regular_file(folder / code / file, ec)) continue;
        std::ifstream in(folder / code / file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return UseCatalogue(language, bytes);
    }
    std::string places;
    for (const fs::path& folder : folders) places += (places.empty() ? "" : " or ") + (folder / code / file).string();
    return "no " + code + " catalogue found (looked in " + (places.empty() ? "no folder" : places) +
           "); the game stays in Japanese";
}

std::string UseCatalogue(Language language, const std::string& bytes) {
    Open& open = Current();
    open.language = Language::Japanese;
    open.entries.clear();
    open.keys.clear();
    if (language == Language::Japanese) return {};
    const auto entries = ReadEntries(bytes);
    if (entries.empty()) {
        return "the " + std::string(LanguageCode(language)) +
               " catalogue cannot be read; the game stays in Japanese";
    }
    open.language = language;
    open.keys = KeysOf(entries);
    for (const auto& [joined, text] : entries) open.entries.emplace(joined, text);
    return {};
}

Language CurrentLanguage() { return Current().language; }

namespace {

// The catalogue's text for the key, or nothing where it has none.
std::optional<std::string> Lookup(std::string_view japanese, std::string_view context) {
    const Open& open = Current();
    if (open.language == Language::Japanese || japanese.empty()) return std::nullopt;
    const auto found = open.entries.find(Key(japanese, context));
    if (found == open.entries.end()) return std::nullopt;
    return found->second;
}

}  // namespace

bool HasTranslation(std::string_view japanese, std::string_view context) {
    return Lookup(japanese, context).has_value();
}

std::string Translate(std::string_view japanese, std::string_view context) {
    return Lookup(japanese, context).value_or(std::string(japanese));
}

const std::vector<CatalogueKey>& CatalogueKeys() { return Current().keys; }

}  // namespace mistrada
