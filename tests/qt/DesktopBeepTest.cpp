/*
 * Checks DesktopBeep against a fake event-sound library that the tests open a second time to read
 * its counts. SetUp resets the fake. Each test then builds a DesktopBeep from a fallback that only
 * counts its calls and a library name, beeps, and polls either the fake's plays or the fallback
 * count through Eventually, since the tests expect the sound to come after Beep has returned. The
 * cases cover one bell per beep, beeps that return at once while the sound is slow to start, a
 * silent fallback when the library is missing or cannot open a sound, and a quick teardown when
 * nothing was beeped.
 */
#include "qt/DesktopBeep.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace mistrada {
namespace {

using namespace std::chrono_literals;

// The fake event-sound library, loaded once more here to read its counts
// (dlopen hands back the instance the beep loaded).
class FakeCanberra {
public:
    // RTLD_LOCAL keeps the fake's symbols out of global lookup, so they are reached only through
    // this handle; a null handle is reported by SetUp with dlerror.
    FakeCanberra() : handle_(dlopen(FAKE_CANBERRA, RTLD_NOW | RTLD_LOCAL)) {}
    ~FakeCanberra() {
        if (handle_) dlclose(handle_);
    }
    bool Loaded() const { return handle_ != nullptr; }
    void Reset(int delayMs = 0, int openError = 0) {
        // The fake's functions are looked up by name on each call; every count below is read as
        // starting from zero after this reset.
        reinterpret_cast<void (*)(int, int)>(dlsym(handle_, "fake_canberra_reset"))(delayMs, openError);
    }
    int Plays() const { return reinterpret_cast<int (*)()>(dlsym(handle_, "fake_canberra_plays"))(); }
    std::string LastEvent() const {
        return reinterpret_cast<const char* (*)()>(dlsym(handle_, "fake_canberra_last_event"))();
    }

private:
    void* handle_;
};

// Waits up to two seconds for `done`.
template <typename Done>
bool Eventually(Done done) {
    for (auto until = std::chrono::steady_clock::now() + 2s; std::chrono::steady_clock::now() < until;) {
        if (done()) return true;
        std::this_thread::sleep_for(5ms);
    }
    // One last look after the deadline, so a condition met during the final 5 ms sleep still
    // counts.
    return done();
}

class DesktopBeepTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fake.Loaded()) << dlerror();
        fake.Reset();
    }

    FakeCanberra fake;
    // Atomic, so that polling it is well defined whichever thread the beep calls its fallback on.
    std::atomic<int> fallbacks{0};
    std::function<void()> countFallback = [this] { ++fallbacks; };
};

TEST_F(DesktopBeepTest, EachBeepPlaysTheDesktopsBellOnce) {
    {
        // The inner scope destroys the beep before the final counts are read.
        DesktopBeep beep(countFallback, FAKE_CANBERRA);
        for (int i = 0; i < 3; ++i) beep.Beep();
        EXPECT_TRUE(Eventually([&] { return fake.Plays() == 3; })) << fake.Plays();
        // The extra wait gives any fourth play time to show before the check after the scope.
        std::this_thread::sleep_for(50ms);  // and no more after that
    }
    EXPECT_EQ(fake.Plays(), 3);
    EXPECT_EQ(fake.LastEvent(), "bell");
    EXPECT_EQ(fallbacks, 0);
}

TEST_F(DesktopBeepTest, ABeepReturnsAtOnceWhileTheSoundIsSlowToStart) {
    // Each sound is held back 150 ms, so three beeps that waited for their sounds would take 450
    // ms, well past the 100 ms allowed below.
    fake.Reset(/*delayMs=*/150);
    DesktopBeep beep(countFallback, FAKE_CANBERRA);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) beep.Beep();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 100ms);
    EXPECT_TRUE(Eventually([&] { return fake.Plays() >= 1; }));
}

struct MissingCase {
    const char* label;
    std::string library;
    int openError;
};

class DesktopBeepFallbackTest : public DesktopBeepTest, public ::testing::WithParamInterface<MissingCase> {};

// Without the library, or without a desktop sound to open, the old beep
// sounds instead, once a beep, and nothing is printed.
TEST_P(DesktopBeepFallbackTest, TheOldBeepSoundsInsteadSilently) {
    // An openError of zero leaves opening to succeed, so the NoLibrary case fails on loading
    // alone.
    fake.Reset(0, GetParam().openError);
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    {
        DesktopBeep beep(countFallback, GetParam().library);
        beep.Beep();
        beep.Beep();
        EXPECT_TRUE(Eventually([&] { return fallbacks == 2; })) << fallbacks;
    }
    // Output is read only after the beep is destroyed, so anything printed while it shuts down is
    // caught too.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(fallbacks, 2);
    EXPECT_EQ(fake.Plays(), 0);
}

// The name generator makes each case's label the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(
    Missing, DesktopBeepFallbackTest,
    ::testing::Values(MissingCase{"NoLibrary", "libmistrada3-no-such-canberra.so.0", 0},
                      MissingCase{"NoSoundToOpen", FAKE_CANBERRA, /*CA_ERROR_NOTAVAILABLE*/ -11}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DesktopBeepTest, NoBeepsNoSoundAndAQuickGoodbye) {
    const auto start = std::chrono::steady_clock::now();
    { DesktopBeep beep(countFallback, FAKE_CANBERRA); }
    // Building and destroying an unused beep must take less than half a second.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
    EXPECT_EQ(fake.Plays(), 0);
    EXPECT_EQ(fallbacks, 0);
}

}  // namespace
}  // namespace mistrada
