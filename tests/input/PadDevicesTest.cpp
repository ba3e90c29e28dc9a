// Telling from the kernel's own account of the input devices whether a pad
// may be plugged in, so that SDL is loaded only then.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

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

// A made-up /dev/input and /sys/class/input.
class MayHaveAPadTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("pad-devices-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        folders = {root / "dev-input", root / "sys-class-input"};
        fs::create_directories(folders.nodes);
        fs::create_directories(folders.classes);
    }
    void TearDown() override { fs::remove_all(root); }

    void Device(const std::string& name, const char* keys) {
        const fs::path capabilities = folders.classes / name / "device" / "capabilities";
        fs::create_directories(capabilities);
        if (keys) std::ofstream(capabilities / "key") << keys << '\n';
    }

    fs::path root;
    InputDeviceFolders folders;
};

TEST_F(MayHaveAPadTest, KeyboardAndMouseAloneAreNoPad) {
    Device("event0", kKeyboard);
    Device("event1", kMouse);
    Device("mouse0", nullptr);  // not an event device: never read
    EXPECT_FALSE(MayHaveAPad(folders));
}

TEST_F(MayHaveAPadTest, AnEventDeviceWithPadButtonsMayBeOne) {
    Device("event0", kKeyboard);
    Device("event7", kXboxPad);
    EXPECT_TRUE(MayHaveAPad(folders));
}

TEST_F(MayHaveAPadTest, TheKernelsJoystickNodeIsOne) {
    Device("event0", kKeyboard);
    fs::create_directories(folders.classes / "js0");
    EXPECT_TRUE(MayHaveAPad(folders));
}

TEST_F(MayHaveAPadTest, AnEventDeviceWhoseButtonsCannotBeReadMayBeOne) {
    Device("event0", kKeyboard);
    Device("event3", nullptr);
    EXPECT_TRUE(MayHaveAPad(folders));
}

TEST_F(MayHaveAPadTest, WithoutTheKernelsAccountItCannotTell) {
    fs::remove_all(folders.classes);
    EXPECT_TRUE(MayHaveAPad(folders));
}

TEST_F(MayHaveAPadTest, WithoutInputNodesThereIsNone) {
    Device("event7", kXboxPad);
    fs::remove_all(folders.nodes);
    EXPECT_FALSE(MayHaveAPad(folders));
}

}  // namespace
}  // namespace mistrada
