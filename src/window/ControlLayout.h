#pragma once

#include <optional>
#include <string_view>

#include "window/Colour.h"

namespace mistrada {

enum class ControlKind { Panel, Label, Button, BitButton, Edit, Memo, Image, Timer, MediaPlayer };

enum class Bevel { None, Raised, Lowered };

inline constexpr std::string_view kDefaultFace = "ＭＳ Ｐゴシック";

struct FontStyle {
    std::string_view face = kDefaultFace;
    int pixelSize = 12;
    bool bold = false;
    Colour colour = colours::WindowText;
};

// One control of the window as it is laid out at design time. Children
// are placed relative to their parent; a control without a parent lies
// directly on the window.
struct ControlLayout {
    std::string_view name;
    ControlKind kind = ControlKind::Label;
    std::string_view parent = {};
    int left = 0;
    int top = 0;
    int width = 0;   // labels that size themselves to their text leave 0
    int height = 0;
    std::string_view text = {};  // caption, edit or memo text
    FontStyle font = {};
    std::optional<Colour> colour = {};  // background; none = the parent's
    Bevel bevelInner = Bevel::None;
    Bevel bevelOuter = Bevel::None;
    int bevelWidth = 0;
    bool visible = true;
    std::string_view onClick = {};  // handler name, e.g. "Label3Click"
    bool autoSize = true;           // labels only
    bool stretch = false;           // pictures drawn to fill the control
    int pictureWidth = 0;           // pictures: the drawing's own size
    int pictureHeight = 0;
    int interval = 0;               // timers, in milliseconds
    std::string_view onTimer = {};  // timers
};

// True for controls drawn straight onto their parent's surface; those lie
// below every panel, memo, button and edit of the same parent.
constexpr bool IsGraphic(ControlKind kind) {
    return kind == ControlKind::Label || kind == ControlKind::Image;
}

}  // namespace mistrada
