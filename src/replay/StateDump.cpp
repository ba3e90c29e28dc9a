#include "replay/StateDump.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace mistrada {

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    // Whole runs of plain characters go in at once: a dump is mostly names
    // and Japanese texts with nothing to escape.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: {
                static constexpr char kHex[] = "0123456789abcdef";
                const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xf]};
                out.append(escaped, sizeof escaped);
            }
        }
    }
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
}

std::string JsonString(std::string_view text) {
    std::string out;
    AppendJsonString(out, text);
    return out;
}

bool SeenOnScreen(const WindowModel& window, int index) {
    int top = 0;
    for (std::optional<int> i = index; i; i = window.ParentOf(*i)) top += window.Design(*i).top;
    const int height = window.Design(index).height;
    if (height > 0 && top + height <= 0) return false;
    return window.IsShown(index);
}

namespace {

// Appends straight into the one line: no piece of it is built on its own.
class ObjectWriter {
public:
    explicit ObjectWriter(std::string& out) : out_(out) { out_ += '{'; }
    ~ObjectWriter() { out_ += '}'; }
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    std::string& Key(std::string_view key) {
        if (!first_) out_ += ',';
        first_ = false;
        AppendJsonString(out_, key);
        out_ += ':';
        return out_;
    }
    void Put(std::string_view key, bool value) { Key(key) += value ? "true" : "false"; }
    void Put(std::string_view key, std::int64_t value) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        Key(key).append(digits, end);
    }
    void Put(std::string_view key, std::string_view text) { AppendJsonString(Key(key), text); }

private:
    std::string& out_;
    bool first_ = true;
};

}  // namespace

std::string DumpJson(const TForm1& form, const WindowModel& window, const MusicCues& music) {
    // Dumps of one run are all about the same length: one allocation each.
    thread_local std::size_t lastSize = 4096;
    std::string out;
    out.reserve(lastSize + lastSize / 8);
    {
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
            ObjectWriter controls(root.Key("controls"));
            for (int i = 0; i < window.Count(); ++i) {
                if (window.Design(i).kind == ControlKind::Timer) continue;
                ObjectWriter control(controls.Key(window.Design(i).name));
                control.Put("visible", window.IsVisible(i));
                control.Put("shown", SeenOnScreen(window, i));
                control.Put("text", std::string_view(window.Text(i)));
                control.Put("left", std::int64_t{window.Left(i)});
            }
        }
    }
    lastSize = out.size();
    return out;
}

}  // namespace mistrada
