#include "replay/StateDump.h"

#include <cstdio>
#include <optional>
#include <type_traits>

namespace mistrada {

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

bool SeenOnScreen(const WindowModel& window, int index) {
    int top = 0;
    for (std::optional<int> i = index; i; i = window.ParentOf(*i)) top += window.Design(*i).top;
    const int height = window.Design(index).height;
    if (height > 0 && top + height <= 0) return false;
    return window.IsShown(index);
}

namespace {

const char* Bool(bool value) { return value ? "true" : "false"; }

class ObjectWriter {
public:
    explicit ObjectWriter(std::string& out) : out_(out) { out_ += '{'; }
    ~ObjectWriter() { out_ += '}'; }
    std::string& Key(std::string_view key) {
        if (!first_) out_ += ',';
        first_ = false;
        out_ += JsonString(key);
        out_ += ':';
        return out_;
    }

private:
    std::string& out_;
    bool first_ = true;
};

}  // namespace

std::string DumpJson(const TForm1& form, const WindowModel& window, const MusicCues& music) {
    std::string out;
    {
        ObjectWriter root(out);
        root.Key("closed") += Bool(window.Closed());
        root.Key("colour") += JsonString(window.WindowColour().Hex());
        root.Key("beeps") += std::to_string(window.Beeps());
        {
            ObjectWriter timers(root.Key("timers"));
            for (int i = 0; i < window.Count(); ++i) {
                if (window.Design(i).kind == ControlKind::Timer) {
                    timers.Key(window.Design(i).name) += Bool(window.TimerEnabled(i));
                }
            }
        }
        {
            ObjectWriter cues(root.Key("music"));
            for (const auto& info : kCues) {
                const CueState& s = music.State(info.cue);
                ObjectWriter cue(cues.Key(info.name));
                cue.Key("playing") += Bool(s.playing);
                cue.Key("position") += JsonString(PositionName(s.position));
            }
        }
        {
            ObjectWriter state(root.Key("state"));
            for (const auto& field : kGameStateFields) {
                std::visit(
                    [&](auto member) {
                        const auto& value = form.State.*member;
                        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
                            state.Key(field.name) += JsonString(value);
                        } else {
                            state.Key(field.name) += std::to_string(value);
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
                control.Key("visible") += Bool(window.IsVisible(i));
                control.Key("shown") += Bool(SeenOnScreen(window, i));
                control.Key("text") += JsonString(window.Text(i));
                control.Key("left") += std::to_string(window.Left(i));
            }
        }
    }
    return out;
}

}  // namespace mistrada
