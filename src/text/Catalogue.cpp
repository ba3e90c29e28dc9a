#include "text/Catalogue.h"

#include <libintl.h>
#include <locale.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

// The install rules set this from their bin/ and share/locale/ folders.
#ifndef MISTRADA_LOCALE_FROM_BIN
#define MISTRADA_LOCALE_FROM_BIN "../share/locale"
#endif

namespace mistrada {
namespace {

namespace fs = std::filesystem;

struct Open {
    Language language = Language::Japanese;
    locale_t locale = nullptr;  // the messages locale gettext looks up in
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

// The keys of a compiled catalogue: a header, then a table of (length,
// offset) pairs of the original strings.
std::vector<CatalogueKey> ReadKeys(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto word = [&](std::size_t at, bool swap) -> std::uint32_t {
        if (at + 4 > bytes.size()) return 0;
        std::uint32_t w = 0;
        for (int i = 0; i < 4; ++i) {
            const auto b = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + (swap ? 3 - i : i)]));
            w |= b << (8 * i);
        }
        return w;
    };
    std::vector<CatalogueKey> keys;
    const bool swap = word(0, false) != 0x950412de;
    if (word(0, swap) != 0x950412de) return keys;
    const std::uint32_t count = word(8, swap);
    const std::uint32_t table = word(12, swap);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t length = word(table + 8 * i, swap);
        const std::uint32_t offset = word(table + 8 * i + 4, swap);
        if (length == 0 || std::size_t{offset} + length > bytes.size()) continue;  // the header
        std::string_view original(bytes.data() + offset, length);
        // A plural form would follow a NUL; the game has none.
        original = original.substr(0, original.find('\0'));
        CatalogueKey key;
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
    open.keys.clear();
    if (language == Language::Japanese) return {};
    const std::string code(LanguageCode(language));
    const std::string file = "LC_MESSAGES/" + std::string(kTextDomain) + ".mo";
    for (const fs::path& folder : folders) {
        std::error_code ec;
        if (!fs::is_regular_file(folder / code / file, ec)) continue;
        // gettext ignores the wished language under the plain "C" locale, so
        // the lookups run under C.UTF-8, on this thread only; the rest of the
        // program keeps the locale it has.
        if (open.locale == nullptr) open.locale = newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, "C.UTF-8", nullptr);
        if (open.locale == nullptr) return "the system has no C.UTF-8 locale; the game stays in Japanese";
        const std::string domain(kTextDomain);
        bindtextdomain(domain.c_str(), folder.c_str());
        bind_textdomain_codeset(domain.c_str(), "UTF-8");
        setenv("LANGUAGE", code.c_str(), 1);
        open.language = language;
        open.keys = ReadKeys(folder / code / file);
        return {};
    }
    std::string places;
    for (const fs::path& folder : folders) places += (places.empty() ? "" : " or ") + (folder / code / file).string();
    return "no " + code + " catalogue found (looked in " + (places.empty() ? "no folder" : places) +
           "); the game stays in Japanese";
}

Language CurrentLanguage() { return Current().language; }

namespace {

// The catalogue's text for the key, or nothing where it has none.
std::optional<std::string> Lookup(std::string_view japanese, std::string_view context) {
    const Open& open = Current();
    if (open.language == Language::Japanese || japanese.empty()) return std::nullopt;
    const std::string key = Key(japanese, context);
    const locale_t before = uselocale(open.locale);
    const char* found = dgettext(std::string(kTextDomain).c_str(), key.c_str());
    uselocale(before);
    // gettext hands back the very key it was given when it has no entry.
    if (found == key.c_str()) return std::nullopt;
    return std::string(found);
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
