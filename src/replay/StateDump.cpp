/*
 * Builds the one-line JSON dump of a run and the JSON string quoting it relies on. Quote writes
 * escaped text into room reserved ahead, so the writers can fill a buffer through a raw cursor
 * without a check per byte. Line is that growable buffer with its cursor; ObjectWriter writes an
 * object's braces over its own lifetime and puts a comma before every key but the first. DumpJson
 * nests writers in scoped blocks so that each inner object closes before the next key of its
 * parent, and it sizes each dump's buffer from the length of the last one.
 */
#include "replay/StateDump.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace mistrada {

namespace {

// Which bytes a JSON string cannot hold as they are.
constexpr std::array<bool, 256> kEscaped = [] {
    std::array<bool, 256> escaped{};
    // Control characters below 0x20 and the quote and backslash must be escaped; every other byte,
    // UTF-8 included, is copied unchanged.
    for (int c = 0; c < 0x20; ++c) escaped[c] = true;
    escaped['"'] = escaped['\\'] = true;
    return escaped;
}();

// The most a text can grow to as a JSON string, quotes included.
std::size_t JsonStringRoom(std::string_view text) { return 6 * text.size() + 2; }

// Writes `text` as a JSON string at `to`, which has JsonStringRoom(text);
// returns the end. Whole runs of plain characters are copied at once: a
// dump is mostly names and Japanese texts with nothing to escape.
char* Quote(char* to, std::string_view text) {
    *to++ = '"';
    // Unsigned bytes, so a UTF-8 byte such as 0xe3 indexes kEscaped within 0..255 and never goes
    // negative.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = bytes[i];
        if (!kEscaped[c]) continue;
        // The run of plain bytes since the last escape is flushed before the escape; plain then
        // points past the escaped byte.
        std::memcpy(to, text.data() + plain, i - plain);
        to += i - plain;
        plain = i + 1;
        *to++ = '\\';
        switch (c) {
            case '"': *to++ = '"'; break;
            case '\\': *to++ = '\\'; break;
            case '\n': *to++ = 'n'; break;
            case '\r': *to++ = 'r'; break;
            case '\t': *to++ = 't'; break;
            default: {
                static constexpr char kHex[] = "0123456789abcdef";
                for (const char digit : {'u', '0', '0', kHex[c >> 4], kHex[c & 0xf]}) *to++ = digit;
            }
        }
    }
    // Flushes the plain run after the last escape, which is the whole text when nothing needed
    // escaping.
    std::memcpy(to, text.data() + plain, text.size() - plain);
    to += text.size() - plain;
    *to++ = '"';
    return to;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    const std::size_t size = out.size();
    out.resize(size + JsonStringRoom(text));
    // Grows by the worst case, then cuts back to where Quote stopped: "a\"" grows by 6 * 2 + 2 =
    // 14 bytes and keeps 5.
    out.resize(static_cast<std::size_t>(Quote(out.data() + size, text) - out.data()));
}

std::string JsonString(std::string_view text) {
    std::string out;
    AppendJsonString(out, text);
    return out;
}

namespace {

// The dump's one line, written through a cursor into room made ahead.
class Line {
public:
    // The string is sized ahead and size_ marks how much is written; the bytes past size_ are
    // room, dropped by Take.
    explicit Line(std::size_t expected) { text_.resize(expected); }
    void Put(char c) {
        Room(1);
        text_[size_++] = c;
    }
    void Put(std::string_view plain) {
        Room(plain.size());
        std::memcpy(text_.data() + size_, plain.data(), plain.size());
        size_ += plain.size();
    }
    void JsonString(std::string_view text) {
        Room(JsonStringRoom(text));
        size_ = static_cast<std::size_t>(Quote(text_.data() + size_, text) - text_.data());
    }
    void Number(std::int64_t value) {
        // 24 bytes cover any int64, whose longest form with its sign has 20 characters.
        Room(24);
        size_ = static_cast<std::size_t>(std::to_chars(text_.data() + size_, text_.data() + text_.size(), value).ptr -
                                         text_.data());
    }
    std::string Take() {
        text_.resize(size_);
        return std::move(text_);
    }

private:
    void Room(std::size_t more) {
        if (size_ + more > text_.size()) [[unlikely]] Grow(more);
    }
    // Doubles the buffer, or grows it to exactly what the write needs when doubling falls short,
    // so growth stays amortised.
    [[gnu::noinline]] void Grow(std::size_t more) { text_.resize(std::max(2 * text_.size(), size_ + more)); }
    std::string text_;
    std::size_t size_ = 0;
};

class ObjectWriter {
public:
    explicit ObjectWriter(Line& line) : line_(line) { line_.Put('{'); }
    ~ObjectWriter() { line_.Put('}'); }
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    // Returns the line so that a nested ObjectWriter can open its object as this key's value.
    Line& Key(std::string_view key) {
        if (!first_) line_.Put(',');
        first_ = false;
        line_.JsonString(key);
        line_.Put(':');
        return line_;
    }
    void Put(std::string_view key, bool value) { Key(key).Put(value ? "true" : "false"); }
    void Put(std::string_view key, std::int64_t value) { Key(key).Number(value); }
    void Put(std::string_view key, std::string_view text) { Key(key).JsonString(text); }

private:
    Line& line_;
    bool first_ = true;
};

}  // namespace

std::string DumpJson(const TForm1& form, const WindowModel& window, const MusicCues& music) {
    // Dumps of one run are all about the same length: one allocation each.
    thread_local std::size_t lastSize = 4096;
    // A quarter more than the last dump: a last size of 4000 reserves 5000 bytes, so a dump a
    // little longer than the one before needs no growth.
    Line out(lastSize + lastSize / 4);
    {
        // The scope closes before Take, so root's closing brace is written into the line before
        // the text is moved out of it.
        ObjectWriter root(out);
        root.Put("closed", window.Closed());
        root.Put("colour", std::string_view(window.WindowColour().Hex()));
        root.Put("beeps", std::int64_t{window.Beeps()});
        {
            ObjectWriter timers(root.Key("timers"));
            for (int i = 0; i < window.Count(); ++i) {
                if (window.Design(i).kind == ControlKind::Timer) timers.Put(window.Design(i).name, window.TimerEnabled(i));
            }
        }
        {
            ObjectWriter cues(root.Key("music"));
            for (const auto& info : kCues) {
                const CueState& s = music.State(info.cue);
                ObjectWriter cue(cues.Key(info.name));
                cue.Put("playing", s.playing);
                cue.Put("position", std::string_view(PositionName(s.position)));
            }
        }
        {
            ObjectWriter state(root.Key("state"));
            for (const auto& field : kGameStateFields) {
                std::visit(
                    [&](auto member) {
                        // A pointer to a member of the game state: strings are written as JSON
                        // strings and every other field as a number.
                        const auto& value = form.State.*member;
                        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
                            state.Put(field.name, std::string_view(value));
                        } else {
                            state.Put(field.name, static_cast<std::int64_t>(value));
                        }
                    },
                    field.member);
            }
        }
        {
            // Most of the line: every control's four values, their keys
            // written as they stand.
            const auto flag = [](bool value) { return value ? std::string_view("true") : std::string_view("false"); };
            ObjectWriter controls(root.Key("controls"));
            for (int i = 0; i < window.Count(); ++i) {
                if (window.Design(i).kind == ControlKind::Timer) continue;
                Line& line = controls.Key(window.Design(i).name);
                // The keys are fixed literals with nothing to escape, so each control's object is
                // written directly, without an ObjectWriter.
                line.Put(R"({"visible":)");
                line.Put(flag(window.IsVisible(i)));
                line.Put(R"(,"shown":)");
                line.Put(flag(window.SeenOnScreen(i)));
                line.Put(R"(,"text":)");
                line.JsonString(window.Text(i));
                line.Put(R"(,"left":)");
                line.Number(window.Left(i));
                line.Put('}');
            }
        }
    }
    std::string line = out.Take();
    // Remembered per thread to size the next dump's buffer.
    lastSize = line.size();
    return line;
}

}  // namespace mistrada
