/*
 * Shows the game's Japanese texts in the current language. ShownText first looks for the text's
 * own catalogue entry. Failing that, FromPattern tries the context-free catalogue keys that hold
 * placeholders: Match fits the text to a key's Japanese, backtracking and collecting the {name}
 * and {n} pieces, and Fill puts those pieces into the key's translation. TranslatedTexts uses
 * ShownText for captions, memos and dialogue, centres credit lines again and wraps speech at
 * words.
 */
#include "text/TranslatedTexts.h"

#include <cctype>
#include <optional>
#include <vector>

#include "text/Catalogue.h"
#include "text/EnglishLayout.h"
#include "window/Dialogue.h"

namespace mistrada {
namespace {

constexpr std::string_view kName = "{name}";
constexpr std::string_view kNumber = "{n}";

// Speakers can share their Japanese with a place ("宿屋" is the inn and its
// keeper), so their names have a context of their own.
constexpr std::string_view kSpeakerContext = "speaker";

// Each piece is collected in the order it appears in the text, and Fill takes them back in that
// same order.
struct Pieces {
    std::vector<std::string> names;
    std::vector<std::string> numbers;
};

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Whether `text` from `at` on is `pattern` from `p` on, collecting pieces.
bool Match(std::string_view pattern, std::size_t p, std::string_view text, std::size_t at, Pieces& pieces) {
    // The pattern matches only when the text is used up too, so a pattern never matches just the
    // start of a text.
    if (p == pattern.size()) return at == text.size();
    if (pattern.substr(p, kNumber.size()) == kNumber) {
        // {n} takes at least one digit, trying the longest run first and then shorter ones. For
        // "{n}0円" against "100円", "100" leaves "円" and fails, then "10" leaves "0円" and matches.
        std::size_t end = at;
        while (end < text.size() && IsDigit(text[end])) ++end;
        for (; end > at; --end) {
            pieces.numbers.emplace_back(text.substr(at, end - at));
            if (Match(pattern, p + kNumber.size(), text, end, pieces)) return true;
            // A piece whose rest failed is popped, so `pieces` holds only the pieces of the match
            // that succeeds.
            pieces.numbers.pop_back();
        }
        return false;
    }
    if (pattern.substr(p, kName.size()) == kName) {
        // {name} tries the shortest candidate first and accepts one only if it has its own
        // catalogue entry; ends inside a multibyte character are skipped.
        for (std::size_t end = at + 1; end <= text.size(); ++end) {
            if (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) continue;
            const std::string_view name = text.substr(at, end - at);
            if (!HasTranslation(name)) continue;
            pieces.names.emplace_back(name);
            if (Match(pattern, p + kName.size(), text, end, pieces)) return true;
            pieces.names.pop_back();
        }
        return false;
    }
    std::size_t literal = p;
    while (literal < pattern.size() && pattern[literal] != '{') ++literal;
    // A '{' that does not begin a placeholder is matched as one plain byte, so the literal scan
    // always moves forward.
    if (literal == p) ++literal;  // a lone brace is plain text
    const std::string_view piece = pattern.substr(p, literal - p);
    if (text.substr(at, piece.size()) != piece) return false;
    return Match(pattern, literal, text, at + piece.size(), pieces);
}

// The English pattern with the pieces put in, in their order.
std::string Fill(std::string english, const Pieces& pieces) {
    // Names and numbers are counted separately, so {name} and {n} each take their own pieces in
    // order.
    std::size_t nextName = 0;
    std::size_t nextNumber = 0;
    for (std::size_t at = english.find('{'); at != std::string::npos; at = english.find('{', at)) {
        const std::string_view rest = std::string_view(english).substr(at);
        std::string piece;
        std::size_t length = 1;
        // A placeholder is filled only while pieces of its kind remain; any beyond that stays as
        // written.
        if (rest.starts_with(kName) && nextName < pieces.names.size()) {
            piece = ShownText(pieces.names[nextName++]);
            length = kName.size();
        } else if (rest.starts_with(kNumber) && nextNumber < pieces.numbers.size()) {
            piece = pieces.numbers[nextNumber++];
            length = kNumber.size();
        } else {
            ++at;
            continue;
        }
        english.replace(at, length, piece);
        // The scan moves on past the inserted piece, so a brace inside a piece is never expanded
        // again.
        at += piece.size();
    }
    return english;
}

std::optional<std::string> FromPattern(std::string_view text) {
    for (const CatalogueKey& key : CatalogueKeys()) {
        // Keys with a context and keys without a brace are skipped. The first key that matches, in
        // catalogue order, wins.
        if (!key.context.empty() || key.japanese.find('{') == std::string::npos) continue;
        Pieces pieces;
        if (Match(key.japanese, 0, text, 0, pieces)) return Fill(Translate(key.japanese), pieces);
    }
    return std::nullopt;
}

// Trims half-width blanks only.
std::string_view WithoutBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

std::string ShownText(std::string_view japanese) {
    // In Japanese, or for an empty text, the text is returned as it is, with no lookup.
    if (japanese.empty() || CurrentLanguage() == Language::Japanese) return std::string(japanese);
    if (HasTranslation(japanese)) return Translate(japanese);
    // The search through the patterns runs only for texts that have no entry of their own.
    if (auto composed = FromPattern(japanese)) return *composed;
    return std::string(japanese);
}

std::string TranslatedTexts::Caption(std::string_view control, std::string_view text) const {
    if (control != kCreditLineLabel) return ShownText(text);
    // A credit line's blanks place the Japanese text; the English one is
    // placed anew by the same rule.
    const std::string_view core = WithoutBlanks(text);
    const std::string shown = ShownText(core);
    // An empty or untranslated line keeps its original Japanese blanks; only a changed text is
    // centred again.
    if (core.empty() || shown == core) return std::string(text);
    return CentredCreditLine(shown);
}

std::string TranslatedTexts::MemoText(std::string_view, std::string_view text) const {
    // The shop keeps its laid-out words and puts them up again later.
    if (const auto parts = SplitDialogue(text)) return Dialogue(parts->speaker, parts->speech);
    // Memo text that is not a dialogue is translated and wrapped at kMemoColumns, its lines joined
    // by single newlines.
    std::string shown;
    for (const std::string& line : WrapWords(ShownText(text))) shown += (shown.empty() ? "" : "\n") + line;
    return shown;
}

std::string TranslatedTexts::Dialogue(std::string_view speaker, std::string_view speech) const {
    // The speaker context is tried first, so a name that shares its Japanese with a place gets the
    // speaker's translation.
    const std::string name =
        HasTranslation(speaker, kSpeakerContext) ? Translate(speaker, kSpeakerContext) : ShownText(speaker);
    return LayOutEnglishDialogue(name, ShownText(speech));
}

}  // namespace mistrada
