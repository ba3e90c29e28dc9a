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
//  - at once: the sound module starts loading on its own thread while the
//    window is made (the pieces come baked, so it loads a decoder and the
//    sound server's client, not a synthesiser): the title's music plays
//    as soon as it is ready, about when the first frame is shown;
//  - the first frame on the screen, or a second after start for a window
//    opened where it is not yet seen: the desktop's beep is made.
// No beep is made once the window is closed.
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
    void MakeBeep();

    FormView& view_;
    const WindowModel& window_;
    std::unique_ptr<DesktopBeep> beep_;
    std::function<void()> afterFirstFrame_;
};

}  // namespace mistrada
