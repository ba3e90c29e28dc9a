#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "input/PadControls.h"

// The game controllers the player has plugged in, through SDL2's game
// controller interface alone: no SDL video, no SDL window, and SDL never
// takes Ctrl+C. SDL learns of pads and their buttons only when Poll() asks
// it; between polls it costs nothing.

namespace mistrada {

struct SdlLibrary;
class VirtualPad;

class PadSession {
public:
    // Loads SDL from `library` and starts its game controller subsystem.
    // Where SDL is missing or does not start: one line on `err`, and none.
    // May be called on any thread; the session is then used on one.
    static std::unique_ptr<PadSession> Start(std::ostream& err, const std::string& library = "libSDL2-2.0.so.0");
    ~PadSession();

    PadSession(const PadSession&) = delete;
    PadSession& operator=(const PadSession&) = delete;

    // What the pads did since the last poll, in order: pads plugged in or
    // out, buttons, the left stick, a held direction's repeats. A pad
    // pulled out lets go of whatever it held.
    std::vector<PadInput> Poll(std::int64_t nowMs);
    // Whether any game controller is plugged in, as of the last poll.
    bool Attached() const { return !pads_.empty(); }
    // How often SDL has been asked, for tests that nothing asks it idly.
    long Polls() const { return polls_; }

    // For tests and benchmarks: a game controller of SDL's own, with no
    // device behind it, plugged in until it is destroyed (seen at the next
    // poll). None where SDL cannot make one (before 2.24).
    std::unique_ptr<VirtualPad> AttachVirtualPad();

private:
    explicit PadSession(std::unique_ptr<SdlLibrary> sdl);
    void Opened(int deviceIndex);
    void Closed(std::int32_t instance, std::vector<PadInput>& inputs);

    std::unique_ptr<SdlLibrary> sdl_;
    struct Pad {
        void* controller;  // SDL_GameController*
        PadControls controls;
    };
    std::map<std::int32_t, Pad> pads_;  // by SDL's instance id
    long polls_ = 0;
};

// A virtual game controller's buttons and stick, set as a player would
// press them; seen at the session's next poll.
class VirtualPad {
public:
    ~VirtualPad();  // unplugs it
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void Set(PadButton button, bool down);
    void Set(PadAxis axis, int value);

private:
    friend class PadSession;
    VirtualPad(const SdlLibrary& sdl, void* joystick, std::int32_t instance)
        : sdl_(sdl), joystick_(joystick), instance_(instance) {}

    const SdlLibrary& sdl_;
    void* joystick_;  // SDL_Joystick*
    std::int32_t instance_;
};

}  // namespace mistrada
