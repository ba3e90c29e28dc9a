#include "input/PadDevices.h"

#include <charconv>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace mistrada {

namespace fs = std::filesystem;

namespace {

// The kernel's button numbers for joysticks and gamepads: BTN_JOYSTICK
// (BTN_TRIGGER) up to BTN_THUMBR.
constexpr unsigned kFirstPadButton = 0x120;
constexpr unsigned kLastPadButton = 0x13e;
// The kernel writes the bitmap in its own longs.
constexpr unsigned kWordBits = sizeof(unsigned long) * 8;

}  // namespace

bool MayBeAPad(std::string_view bitmap) {
    std::vector<unsigned long> words;  // highest first, as written
    std::size_t at = 0;
    while (at < bitmap.size()) {
        if (bitmap[at] == ' ' || bitmap[at] == '\n') {
            ++at;
            continue;
        }
        unsigned long word = 0;
        const auto [end, ec] = std::from_chars(bitmap.data() + at, bitmap.data() + bitmap.size(), word, 16);
        if (ec != std::errc()) return true;  // not the kernel's bitmap: cannot tell
        words.push_back(word);
        at = static_cast<std::size_t>(end - bitmap.data());
    }
    if (words.empty()) return true;
    for (unsigned button = kFirstPadButton; button <= kLastPadButton; ++button) {
        const std::size_t fromEnd = button / kWordBits;
        if (fromEnd >= words.size()) break;
        if (words[words.size() - 1 - fromEnd] >> (button % kWordBits) & 1UL) return true;
    }
    return false;
}

bool MayHaveAPad(const InputDeviceFolders& folders) {
    std::error_code ec;
    // Without input nodes there is nothing SDL could open either.
    if (!fs::is_directory(folders.nodes, ec)) return false;
    fs::directory_iterator device(folders.classes, ec);
    for (; !ec && device != fs::directory_iterator(); device.increment(ec)) {
        const std::string name = device->path().filename().string();
        // The kernel's joystick interface makes a js node for pads alone.
        if (name.starts_with("js")) return true;
        if (!name.starts_with("event")) continue;
        std::ifstream in(device->path() / "device" / "capabilities" / "key");
        std::string bitmap;
        if (!in || !std::getline(in, bitmap) || MayBeAPad(bitmap)) return true;
    }
    return static_cast<bool>(ec);  // a folder that cannot be read tells nothing
}

}  // namespace mistrada
