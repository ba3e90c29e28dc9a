/*
 * Builds the one-time JSON description of the window for the page. It holds the client size, the
 * translated caption, and one object per control in model order, with that control's kind, parent,
 * geometry, font, colours and bevels, and the extra fields that only some kinds carry. A control's
 * position in KeyboardOrder's walk becomes its "stop". Each Field overload writes its own leading
 * comma, so the first key of every object is written by hand.
 */
#include "web/LayoutJson.h"

#include <vector>

#include "replay/StateDump.h"
#include "text/TranslatedTexts.h"
#include "game/KeyboardOrder.h"
#include "window/layout/FormLayout.h"

namespace mistrada {
namespace {

// Both button kinds map to "button"; the empty string is returned only for a value outside the
// enum.
const char* KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Panel: return "panel";
        case ControlKind::Label: return "label";
        case ControlKind::Button: return "button";
        case ControlKind::BitButton: return "button";
        case ControlKind::Edit: return "edit";
        case ControlKind::Memo: return "memo";
        case ControlKind::Image: return "image";
        case ControlKind::Timer: return "timer";
        case ControlKind::MediaPlayer: return "player";
    }
    return "";
}

constexpr std::string_view kMessagePanel = "Panel13";

// The two comparisons add as 0 or 1 each, giving 0 to 2 bevelled sides.
int BevelSides(const ControlLayout& design) {
    return (design.bevelInner != Bevel::None) + (design.bevelOuter != Bevel::None);
}

const char* BevelName(Bevel bevel) {
    return bevel == Bevel::Raised ? "raised" : bevel == Bevel::Lowered ? "lowered" : "none";
}

// The castle of light is drawn with the Dragon Castle's own picture.
std::string_view DrawingOf(std::string_view control) {
    return control == "Image43" ? std::string_view("Image10") : control;
}

void Field(std::string& out, std::string_view key, long value) {
    out += ",\"";
    out += key;
    out += "\":";
    out += std::to_string(value);
}

void Field(std::string& out, std::string_view key, std::string_view value) {
    out += ",\"";
    out += key;
    out += "\":";
    AppendJsonString(out, value);
}

}  // namespace

std::string LayoutJson(const WindowModel& window) {
    // -1 marks a control that is outside the keyboard's walk.
    std::vector<int> stop(window.Count(), -1);
    const std::vector<int> order = KeyboardOrder(window);
    // The control at walk position i gets stop i: an order of {5, 2} gives stop[5] = 0 and stop[2]
    // = 1.
    for (std::size_t i = 0; i < order.size(); ++i) stop[order[i]] = static_cast<int>(i);

    std::string out = "{\"width\":" + std::to_string(kClientWidth) + ",\"height\":" + std::to_string(kClientHeight);
    Field(out, "caption", ShownText(kWindowCaption));
    out += ",\"controls\":[";
    for (int i = 0; i < window.Count(); ++i) {
        const ControlLayout& d = window.Design(i);
        if (i > 0) out += ',';
        out += "{\"name\":";
        AppendJsonString(out, d.name);
        Field(out, "kind", KindName(d.kind));
        // -1 stands for a control that has no parent.
        Field(out, "parent", window.ParentOf(i).value_or(-1));
        Field(out, "left", d.left);
        Field(out, "top", d.top);
        Field(out, "width", d.width);
        Field(out, "height", d.height);
        Field(out, "fontSize", d.font.pixelSize);
        // A bool converts to long and not to string_view, so flags come out as 0 or 1.
        Field(out, "bold", d.font.bold);
        Field(out, "textColour", d.font.colour.Hex());
        if (d.colour) Field(out, "colour", d.colour->Hex());
        // Bevel fields are written only when at least one side is bevelled and the width is
        // positive.
        if (BevelSides(d) > 0 && d.bevelWidth > 0) {
            Field(out, "bevelOuter", BevelName(d.bevelOuter));
            Field(out, "bevelInner", BevelName(d.bevelInner));
            Field(out, "bevelWidth", d.bevelWidth);
        }
        Field(out, "clickable", !d.onClick.empty());
        Field(out, "autoSize", d.autoSize);
        if (d.kind == ControlKind::Image) {
            // The picture name is the control whose drawing is used, which is not always the
            // control itself.
            Field(out, "picture", DrawingOf(d.name));
            Field(out, "stretch", d.stretch);
            Field(out, "pictureWidth", d.pictureWidth);
            Field(out, "pictureHeight", d.pictureHeight);
        }
        if (d.kind == ControlKind::Timer) Field(out, "interval", d.interval);
        if (stop[i] >= 0) Field(out, "stop", stop[i]);
        // The memos and the message panel's lines are told to screen readers.
        const auto parent = window.ParentOf(i);
        // Only memos and the direct children of the message panel are marked to be spoken.
        if (d.kind == ControlKind::Memo || (parent && window.Design(*parent).name == kMessagePanel)) {
            Field(out, "speaks", 1);
        }
        out += '}';
    }
    out += "]}";
    return out;
}

}  // namespace mistrada
