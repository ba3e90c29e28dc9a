#pragma once

#include <functional>
#include <memory>

class QObject;

namespace mistrada {

class DeferredBackend;
class DesktopBeep;
class FormView;
class WindowModel;

// Starts the game's sound, once, at the first moment that suits it:
//  - the title painted: the sound module starts loading on its own thread
//    while the rest of the window is built (its libraries hold the dynamic
//    loader, which making the window needs for Qt's plug-ins);
//  - the first frame on the screen: the music plays and the desktop's beep
//    is made;
//  - a second after start: a window opened where it is not yet seen
//    (minimised, another workspace) draws no frame, and its music starts
//    all the same.
// Nothing starts once the window is closed.
class SoundStart {
public:
    SoundStart(FormView& view, const WindowModel& window, DeferredBackend& sound);
    ~SoundStart();
    SoundStart(const SoundStart&) = delete;
    SoundStart& operator=(const SoundStart&) = delete;

    // Also told when the first frame is on the screen (after the sound).
    void AfterFirstFrame(std::function<void()> then) { afterFirstFrame_ = std::move(then); }

    // The system beep as the desktop sounds it once it is made; Qt's own
    // before then.
    void Beep();

private:
    void Start();

    FormView& view_;
    const WindowModel& window_;
    DeferredBackend& sound_;
    std::unique_ptr<DesktopBeep> beep_;
    std::function<void()> afterFirstFrame_;
};

}  // namespace mistrada
