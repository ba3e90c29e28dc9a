// Telling from the kernel's own account of the input devices whether a pad
// may be plugged in, so that SDL is loaded only then.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "input/PadDevices.h"

namespace mistrada {
namespace {

namespace fs = std::filesystem;

// Key capabilities as the kernel writes them, read off real devices.
constexpr const char* kXboxPad = "7cdb000000000000 0 0 0 0";
constexpr const char* kJoystickTrigger = "ffff00000000 0 0 0 0";  // BTN_TRIGGER to BTN_DEAD
constexpr const char* kKeyboard = "1000000000007 ff9f207ac14057ff febeffdfffefffff fffffffffffffffe";
constexpr const char* kMouse = "1f0000 0 0 0 0";  // BTN_LEFT to BTN_EXTRA
constexpr const char* kPowerButton = "10000000000000 0";

struct BitmapCase {
    std::string name;
    std::string bitmap;
    bool mayBeAPad;
};

class MayBeAPadTest : public ::testing::TestWithParam<BitmapCase> {};

TEST_P(MayBeAPadTest, ReadsTheButtonsOfTheKernelsBitmap) {
    EXPECT_EQ(MayBeAPad(GetParam().bitmap), GetParam().mayBeAPad) << GetParam().bitmap;
}

INSTANTIATE_TEST_SUITE_P(
    Devices, MayBeAPadTest,
    ::testing::Values(BitmapCase{"GamepadButtons", kXboxPad, true},
                      BitmapCase{"JoystickTrigger", kJoystickTrigger, true},
                      BitmapCase{"OnlyBtnThumbR", "4000000000000000 0 0 0 0", true},
                      BitmapCase{"OnlyBtnJoystick", "100000000 0 0 0 0", true},
                      BitmapCase{"FirstButtonAfterThePads", "8000000000000000 0 0 0 0", false},
                      BitmapCase{"Keyboard", kKeyboard, false}, BitmapCase{"Mouse", kMouse, false},
                      BitmapCase{"PowerButton", kPowerButton, false}, BitmapCase{"NoKeys", "0", false},
                      BitmapCase{"WithTheKernelsNewline", std::string(kXboxPad) + "\n", true},
                      BitmapCase{"NotHexCannotTell", "zz 0 0 0 0", true}, BitmapCase{"EmptyCannotTell", "", true}),
    [](const auto& info) { return info.param.name; });

// A made-up /dev/input and /sys/class/input: each device is its name in
// /sys/class/input and its key capabilities (none: the file is missing).
struct Device {
    const char* name;
    const char* keys;
};

struct FoldersCase {
    std::string name;
    std::vector<Device> devices;
    bool mayHaveAPad;
    bool withNodes = true;    // /dev/input is there
    bool withClasses = true;  // /sys/class/input is there
};

class MayHaveAPadTest : public ::testing::TestWithParam<FoldersCase> {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("pad-devices-" + GetParam().name);
        fs::remove_all(root);
        folders = {root / "dev-input", root / "sys-class-input"};
        if (GetParam().withNodes) fs::create_directories(folders.nodes);
        if (!GetParam().withClasses) return;
        fs::create_directories(folders.classes);
        for (const Device& device : GetParam().devices) {
            const fs::path capabilities = folders.classes / device.name / "device" / "capabilities";
            fs::create_directories(capabilities);
            if (device.keys) std::ofstream(capabilities / "key") << device.keys << '\n';
        }
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    InputDeviceFolders folders;
};

TEST_P(MayHaveAPadTest, ReadsTheKernelsAccountOfEachDevice) { EXPECT_EQ(MayHaveAPad(folders), GetParam().mayHaveAPad); }

INSTANTIATE_TEST_SUITE_P(
    Folders, MayHaveAPadTest,
    ::testing::Values(
        // mouse0 is no event device: never read.
        FoldersCase{"KeyboardAndMouseAloneAreNoPad",
                    {{"event0", kKeyboard}, {"event1", kMouse}, {"mouse0", nullptr}},
                    false},
        FoldersCase{"AnEventDeviceWithPadButtonsMayBeOne", {{"event0", kKeyboard}, {"event7", kXboxPad}}, true},
        FoldersCase{"TheKernelsJoystickNodeIsOne", {{"event0", kKeyboard}, {"js0", nullptr}}, true},
        FoldersCase{"AnEventDeviceWhoseButtonsCannotBeReadMayBeOne",
                    {{"event0", kKeyboard}, {"event3", nullptr}},
                    true},
        FoldersCase{"WithoutTheKernelsAccountItCannotTell", {}, true, true, false},
        FoldersCase{"WithoutInputNodesThereIsNone", {{"event7", kXboxPad}}, false, false, true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace mistrada
