// The pieces every place in the right-hand column is built from. A place
// seen from outside has a title label and a picture; a room or a shop has
// a title in an edit box instead. Its buttons stand in one column.
#pragma once

#include "window/layout/FormLayout.h"

namespace mistrada::location {

inline constexpr int kLeft = 432;
inline constexpr int kWidth = 161;
inline constexpr int kHeight = 265;
inline constexpr int kInnHeight = 137;
inline constexpr int kButtonWidth = 121;
inline constexpr int kNarrowButtonWidth = 113;  // the inns and the demon king's castle

struct PanelLook {
    int height = kHeight;
    Colour colour = colours::Face;
    Bevel inner = Bevel::Lowered;
    Bevel outer = Bevel::None;
};

inline constexpr PanelLook kRoom{.colour = colours::Black};
inline constexpr PanelLook kInn{.height = kInnHeight};

constexpr ControlLayout Panel(std::string_view name, PanelLook look = {}) {
    return {.name = name, .kind = ControlKind::Panel, .left = kLeft, .top = 0, .width = kWidth,
            .height = look.height, .colour = look.colour, .bevelInner = look.inner,
            .bevelOuter = look.outer, .bevelWidth = 2, .visible = false};
}

constexpr ControlLayout TitleLabel(std::string_view name, std::string_view parent, int left,
                                   std::string_view title) {
    return {.name = name, .kind = ControlKind::Label, .parent = parent, .left = left, .top = 8,
            .text = title, .font = {.pixelSize = 11, .bold = true}};
}

struct Box {
    int left, top, width, height;
};

constexpr ControlLayout TitleEdit(std::string_view name, std::string_view parent, Box box,
                                  int fontHeight, std::string_view title) {
    return {.name = name, .kind = ControlKind::Edit, .parent = parent, .left = box.left,
            .top = box.top, .width = box.width, .height = box.height, .text = title,
            .font = {.pixelSize = fontHeight, .bold = true}};
}

// The place's picture, drawn unscaled at the box's top left corner.
constexpr ControlLayout Picture(std::string_view name, std::string_view parent) {
    return {.name = name, .kind = ControlKind::Image, .parent = parent, .left = 32, .top = 24,
            .width = 105, .height = 73, .pictureWidth = 98, .pictureHeight = 67};
}

struct Place {
    int left = 24;
    int top = 0;
    int width = kButtonWidth;
};

constexpr Place Narrow(int top) { return {.top = top, .width = kNarrowButtonWidth}; }

constexpr ControlLayout Button(std::string_view name, std::string_view parent, Place place,
                               std::string_view caption, std::string_view onClick,
                               bool visible = true) {
    return {.name = name, .kind = ControlKind::Button, .parent = parent, .left = place.left,
            .top = place.top, .width = place.width, .height = 25, .text = caption,
            .visible = visible, .onClick = onClick};
}

}  // namespace mistrada::location
