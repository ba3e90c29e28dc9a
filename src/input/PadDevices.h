#pragma once

#include <filesystem>
#include <string_view>

// Whether a game controller may be plugged in, from what the kernel tells
// of every input device, before SDL is loaded: most players have no pad,
// and SDL would cost them a few megabytes for nothing.

namespace mistrada {

struct InputDeviceFolders {
    std::filesystem::path nodes = "/dev/input";          // a node for each device plugged in
    std::filesystem::path classes = "/sys/class/input";  // what each of them is
};

// Whether a device whose key capabilities are `bitmap` (the kernel's
// capabilities/key: words in hex, the highest first) may be a joystick or a
// gamepad: it has a button from BTN_JOYSTICK to BTN_THUMBR, or the bitmap
// cannot be read.
bool MayBeAPad(std::string_view bitmap);

// False only where it can tell that no pad is plugged in: there are no
// input nodes at all, or every event device's buttons are known and none
// is a pad's.
bool MayHaveAPad(const InputDeviceFolders& folders);

}  // namespace mistrada
