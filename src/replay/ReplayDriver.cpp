#include "replay/ReplayDriver.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <istream>
#include <iterator>
#include <ostream>
#include <vector>

#include "replay/StateDump.h"
#include "text/TranslatedTexts.h"
#include "text/Catalogue.h"
#include "window/layout/FormLayout.h"

namespace mistrada {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The line's words up to the first one that starts a comment, into
// `words`, whose room is kept from line to line: a long record continued
// allocates nothing per line.
void Words(std::string_view line, std::vector<std::string_view>& words) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        std::size_t j = i;
        while (j < line.size() && !IsBlank(line[j])) ++j;
        if (j > i) {
            if (line[i] == '#') break;
            words.push_back(line.substr(i, j - i));
        }
        i = j;
    }
}

// The well-formed UTF-8 sequence at the start of `text`: its length (0
// when there is none) and the code point it stands for.
struct Utf8Char {
    std::size_t length = 0;
    std::uint32_t point = 0;
};

Utf8Char DecodeUtf8(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t point = 0;
    if (lead < 0x80) return {1, lead};
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        point = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        point = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        point = lead & 0x07u;
    } else {
        return {};
    }
    if (text.size() < length) return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0u) != 0x80u) return {};
        point = (point << 6) | (byte(i) & 0x3fu);
    }
    const std::uint32_t least = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
    if (point < least || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) return {};
    return {length, point};
}

// Characters that look like a blank or like nothing at all: Unicode's
// spaces other than U+0020, its line and paragraph separators, and its
// format characters. An editor slips them in (a byte-order mark, a
// no-break space) and the author could not tell from the echo.
constexpr std::uint32_t kInvisible[][2] = {
    {0x00a0, 0x00a0},   {0x00ad, 0x00ad},   {0x0600, 0x0605},   {0x061c, 0x061c},   {0x06dd, 0x06dd},
    {0x070f, 0x070f},   {0x0890, 0x0891},   {0x08e2, 0x08e2},   {0x1680, 0x1680},   {0x180e, 0x180e},
    {0x2000, 0x200f},   {0x2028, 0x202f},   {0x205f, 0x2064},   {0x2066, 0x206f},   {0x3000, 0x3000},
    {0xfeff, 0xfeff},   {0xfff9, 0xfffb},   {0x110bd, 0x110bd}, {0x110cd, 0x110cd}, {0x13430, 0x1343f},
    {0x1bca0, 0x1bca3}, {0x1d173, 0x1d17a}, {0xe0001, 0xe0001}, {0xe0020, 0xe007f},
};

bool IsInvisible(std::uint32_t point) {
    return std::any_of(std::begin(kInvisible), std::end(kInvisible),
                       [point](const auto& range) { return point >= range[0] && point <= range[1]; });
}

std::string Escaped(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
        out += hex;
    }
    return out;
}

enum class LineRead { Line, End, TooLong, Failed };

// Reads one line into `line` (without its line break), never holding more
// than the longest line allowed.
LineRead ReadLine(std::istream& in, std::vector<char>& buffer, std::string_view& line) {
    // Room for the longest line, one byte more to notice a longer one, and
    // the terminating zero getline writes.
    buffer.resize(ReplayDriver::kMaxLineBytes + 2);
    in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    if (in.bad()) return LineRead::Failed;
    const auto count = static_cast<std::size_t>(in.gcount());
    if (in.eof()) {
        if (count == 0) return LineRead::End;
        line = std::string_view(buffer.data(), count);
    } else if (in.fail()) {
        return LineRead::TooLong;  // filled the buffer without a line break
    } else {
        line = std::string_view(buffer.data(), count - 1);  // the break was counted
    }
    return line.size() > ReplayDriver::kMaxLineBytes ? LineRead::TooLong : LineRead::Line;
}

}  // namespace

std::string EchoedName(std::string_view name, int maxCharacters) {
    std::string out = "'";
    int shown = 0;
    std::size_t i = 0;
    while (i < name.size() && shown < maxCharacters) {
        const std::string_view rest = name.substr(i);
        const Utf8Char character = DecodeUtf8(rest);
        const std::size_t length = character.length;
        const auto lead = static_cast<unsigned char>(rest[0]);
        // C0 controls, DEL and the C1 controls (U+0080..U+009F) steer terminals.
        const bool control = lead < 0x20 || lead == 0x7f ||
                             (length == 2 && lead == 0xc2 && static_cast<unsigned char>(rest[1]) < 0xa0);
        if (length == 0) {
            out += Escaped(rest.substr(0, 1));
            i += 1;
        } else if (control) {
            out += Escaped(rest.substr(0, length));
            i += length;
        } else if (IsInvisible(character.point)) {
            char code[12];
            std::snprintf(code, sizeof code, character.point > 0xffff ? "\\U%08x" : "\\u%04x",
                          static_cast<unsigned>(character.point));
            out += code;
            i += length;
        } else if (lead == '\\') {
            out += "\\\\";
            i += 1;
        } else {
            out += rest.substr(0, length);
            i += length;
        }
        ++shown;
    }
    if (i < name.size()) out += "...";
    return out + "'";
}

struct ReplayDriver::OwnGame {
    ManualClock clock;
    SilentBackend sound;
    TranslatedTexts texts;
    GameSession session{sound, clock, CurrentLanguage() != Language::Japanese ? &texts : nullptr};
};

ReplayDriver::ReplayDriver()
    : own_(std::make_unique<OwnGame>()), clock_(own_->clock), session_(own_->session) {
    session_.Create();
}

ReplayDriver::ReplayDriver(GameSession& session, ManualClock& clock) : clock_(clock), session_(session) {}

ReplayDriver::~ReplayDriver() = default;

int ReplayDriver::Run(std::istream& in, std::ostream& out, std::ostream& err) {
    std::vector<char> buffer;
    // 64 bits: more lines than any input can hold, so the count never wraps.
    for (std::uint64_t number = 1;; ++number) {
        std::string_view line;
        std::string error;
        switch (ReadLine(in, buffer, line)) {
            case LineRead::End: return 0;
            case LineRead::Failed: error = "cannot read the input"; break;
            case LineRead::TooLong:
                error = "longer than " + std::to_string(kMaxLineBytes) + " bytes";
                break;
            case LineRead::Line:
                // Some editors begin a UTF-8 file with a byte-order mark.
                if (number == 1 && line.substr(0, 3) == "\xef\xbb\xbf") line.remove_prefix(3);
                error = Execute(line, out);
                break;
        }
        if (!error.empty()) {
            err << "error: line " << number << ": " << error << '\n';
            return 2;
        }
    }
}

std::string ReplayDriver::Execute(std::string_view line, std::ostream& out) {
    thread_local std::vector<std::string_view> words;
    Words(line, words);
    if (words.empty()) return {};
    const std::string_view command = words[0];

    static const std::vector<std::string_view> kWithName{"clock", "click", "tick", "finish"};
    const bool takesArgument = std::find(kWithName.begin(), kWithName.end(), command) != kWithName.end();
    const bool known = takesArgument || command == "close" || command == "dump";
    if (!known) return "unknown command " + EchoedName(command);
    // The clock also takes a run of times, one for each reading of one event.
    if (command == "clock" && words.size() > 2) {
        if (session_.Window().Closed()) return "the window is closed";
        return SetClock(std::span(words).subspan(1));
    }
    const std::size_t expected = takesArgument ? 2 : 1;
    if (words.size() != expected) {
        return EchoedName(command) + (takesArgument ? " takes exactly one argument" : " takes no argument");
    }
    if (command == "dump") {
        // Written out at once, so a full disk or a closed pipe is noticed
        // on the line that wrote.
        out << DumpJson(session_.Form(), session_.Window(), session_.Music()) << '\n' << std::flush;
        if (!out) return "cannot write the dump";
        return {};
    }
    if (session_.Window().Closed()) return "the window is closed";
    if (command == "close") {
        session_.Close();
        return {};
    }
    if (command == "clock") return SetClock(std::span(words).subspan(1));
    if (command == "click") return Click(words[1]);
    if (command == "tick") return Tick(words[1]);
    return Finish(words[1]);
}

// One time sets the clock until the next; several are read one per reading,
// the last then staying, as when one click reseeds twice a millisecond apart.
std::string ReplayDriver::SetClock(std::span<const std::string_view> values) {
    std::vector<std::uint32_t> readings;
    readings.reserve(values.size());
    for (const std::string_view value : values) {
        std::uint32_t ms = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), ms);
        if (ec != std::errc{} || end != value.data() + value.size() || ms >= kMillisecondsPerDay) {
            return "clock takes milliseconds since midnight, 0 to 86399999, not " + EchoedName(value);
        }
        readings.push_back(ms);
    }
    clock_.Set(readings.front());
    if (readings.size() > 1) clock_.SetSequence(readings);
    return {};
}

std::string ReplayDriver::Click(std::string_view name) {
    const WindowModel& window = session_.Window();
    if (name != kWindowName) {
        const auto index = window.Find(name);
        if (!index || window.Design(*index).kind == ControlKind::Timer) return "unknown control " + EchoedName(name);
        if (!window.SeenOnScreen(*index)) return EchoedName(name) + " is not shown";
    }
    session_.Replay(SessionEvent::Click, name);
    return {};
}

std::string ReplayDriver::Tick(std::string_view name) {
    const WindowModel& window = session_.Window();
    const auto index = window.Find(name);
    if (!index || window.Design(*index).kind != ControlKind::Timer) return "unknown timer " + EchoedName(name);
    if (!window.TimerEnabled(*index)) return "timer " + EchoedName(name) + " is stopped";
    session_.Replay(SessionEvent::Tick, name);
    return {};
}

std::string ReplayDriver::Finish(std::string_view name) {
    const auto cue = CueByName(name);
    if (!cue) return "unknown music cue " + EchoedName(name);
    session_.Finish(*cue);
    return {};
}

}  // namespace mistrada
