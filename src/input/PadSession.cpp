/*
 * Start loads SDL and starts its game controller subsystem; after that, Opened and Closed keep one
 * PadControls per pad, keyed by SDL's instance id. Poll turns each known pad's button and
 * left-stick events into the game's inputs through that pad's PadControls, then adds every pad's
 * due repeats. kButtons maps SDL's buttons to the game's both ways: inward in Poll, outward in
 * VirtualPad::Set. A VirtualPad refers to the session's SdlLibrary, so it must go before the
 * session.
 */
#include "input/PadSession.h"

#include <ostream>
#include <span>
#include <utility>

#include "input/SdlLibrary.h"

namespace mistrada {
namespace {

// SDL's names for the buttons and axes the game uses.
struct ButtonName {
    SDL_GameControllerButton sdl;
    PadButton pad;
};
constexpr ButtonName kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::South},
    {SDL_CONTROLLER_BUTTON_B, PadButton::East},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::Right},
};

// Null for any SDL button the game does not use; Poll then drops the event.
const ButtonName* FindButton(int sdl) {
    for (const ButtonName& name : kButtons) {
        if (name.sdl == sdl) return &name;
    }
    return nullptr;
}

void Append(std::vector<PadInput>& to, const std::vector<PadInput>& more) { to.insert(to.end(), more.begin(), more.end()); }

}  // namespace

// The constructor is private, hence new rather than make_unique; each failure writes one line to
// err and returns null.
std::unique_ptr<PadSession> PadSession::Start(std::ostream& err, const std::string& library) {
    auto sdl = std::make_unique<SdlLibrary>();
    if (const std::string why = sdl->Load(library); !why.empty()) {
        err << "mistrada3: no gamepads: " << why << "\n" << std::flush;
        return nullptr;
    }
    // Ctrl+C stays the terminal's; and the A button is the lowest of the
    // four on every pad, whatever letter its maker printed on it.
    sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl->SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // Nonzero means the subsystem did not start; SDL_GetError holds SDL's reason.
    if (sdl->SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        err << "mistrada3: no gamepads: SDL did not start (" << sdl->SDL_GetError() << ")\n" << std::flush;
        return nullptr;
    }
    return std::unique_ptr<PadSession>(new PadSession(std::move(sdl)));
}

PadSession::PadSession(std::unique_ptr<SdlLibrary> sdl) : sdl_(std::move(sdl)) {}

// Closes each pad still open before the subsystem they belong to is shut down.
PadSession::~PadSession() {
    for (auto& [instance, pad] : pads_) sdl_->SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
    sdl_->SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Drains the whole queue sixteen events at a time, every event type included, so nothing SDL
// queues piles up; inputs follow event order, and the repeats come last.
std::vector<PadInput> PadSession::Poll(std::int64_t nowMs) {
    ++polls_;
    sdl_->SDL_PumpEvents();
    std::vector<PadInput> inputs;
    SDL_Event events[16];
    int count = 0;
    while ((count = sdl_->SDL_PeepEvents(events, 16, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0) {
        for (const SDL_Event& event : std::span(events, static_cast<std::size_t>(count))) {
            switch (event.type) {
                case SDL_CONTROLLERDEVICEADDED:
                    // Here which is a device index; every other pad event carries the instance id.
                    Opened(event.cdevice.which);
                    break;
                case SDL_CONTROLLERDEVICEREMOVED:
                    Closed(event.cdevice.which, inputs);
                    break;
                case SDL_CONTROLLERBUTTONDOWN:
                case SDL_CONTROLLERBUTTONUP: {
                    const auto pad = pads_.find(event.cbutton.which);
                    const ButtonName* button = FindButton(event.cbutton.button);
                    // Events of a pad that is not open, or of a button the game does not use, are
                    // dropped.
                    if (pad == pads_.end() || !button) break;
                    Append(inputs, pad->second.controls.Button(button->pad, event.cbutton.state == SDL_PRESSED, nowMs));
                    break;
                }
                case SDL_CONTROLLERAXISMOTION: {
                    const auto pad = pads_.find(event.caxis.which);
                    const int axis = event.caxis.axis;
                    if (pad == pads_.end() || (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY)) break;
                    Append(inputs, pad->second.controls.Axis(axis == SDL_CONTROLLER_AXIS_LEFTX ? PadAxis::LeftX : PadAxis::LeftY,
                                                             event.caxis.value, nowMs));
                    break;
                }
                default:
                    break;  // the joysticks' own events, and anything else SDL queues
            }
        }
    }
    // Tick runs after every event of this poll, so it sees each pad as of the last of them.
    for (auto& [instance, pad] : pads_) Append(inputs, pad.controls.Tick(nowMs));
    return inputs;
}

// A device index is only good until devices change, so the pad is keyed by its joystick's instance
// id.
void PadSession::Opened(int deviceIndex) {
    SDL_GameController* controller = sdl_->SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;  // gone again already, or not to be opened
    const SDL_JoystickID instance = sdl_->SDL_JoystickInstanceID(sdl_->SDL_GameControllerGetJoystick(controller));
    if (pads_.contains(instance)) {
        sdl_->SDL_GameControllerClose(controller);  // opened twice: SDL counts
        return;
    }
    pads_.emplace(instance, Pad{controller, {}});
}

// Whatever the pad held comes out as Up inputs before it is closed and forgotten; an instance
// never opened is ignored.
void PadSession::Closed(std::int32_t instance, std::vector<PadInput>& inputs) {
    const auto pad = pads_.find(instance);
    if (pad == pads_.end()) return;
    Append(inputs, pad->second.controls.Release());
    sdl_->SDL_GameControllerClose(static_cast<SDL_GameController*>(pad->second.controller));
    pads_.erase(pad);
}

// Null when the loaded SDL lacks SDL_JoystickAttachVirtualEx, or when attaching or opening fails.
std::unique_ptr<VirtualPad> PadSession::AttachVirtualPad() {
    if (!sdl_->SDL_JoystickAttachVirtualEx) return nullptr;
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // As many axes and buttons as SDL's controller layout, so each number Set uses exists on it.
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description.naxes = SDL_CONTROLLER_AXIS_MAX;
    description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    description.name = "mistrada3 virtual pad";
    const int index = sdl_->SDL_JoystickAttachVirtualEx(&description);
    if (index < 0) return nullptr;
    SDL_Joystick* joystick = sdl_->SDL_JoystickOpen(index);
    if (!joystick) return nullptr;
    return std::unique_ptr<VirtualPad>(new VirtualPad(*sdl_, joystick, sdl_->SDL_JoystickInstanceID(joystick)));
}

// Detaching takes a device index, which shifts as devices come and go, so it is found again by the
// kept instance id; with no match, nothing is detached.
VirtualPad::~VirtualPad() {
    sdl_.SDL_JoystickClose(static_cast<SDL_Joystick*>(joystick_));
    for (int i = 0; i < sdl_.SDL_NumJoysticks(); ++i) {
        if (sdl_.SDL_JoystickGetDeviceInstanceID(i) == instance_) {
            sdl_.SDL_JoystickDetachVirtual(i);
            return;
        }
    }
}

// Sets the joystick button numbered as the button's SDL controller button.
void VirtualPad::Set(PadButton button, bool down) {
    for (const ButtonName& name : kButtons) {
        if (name.pad == button) {
            sdl_.SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick_), name.sdl, down ? 1 : 0);
        }
    }
}

// value goes out as Sint16, so callers keep it within -32768 to 32767.
void VirtualPad::Set(PadAxis axis, int value) {
    sdl_.SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(joystick_),
                                    axis == PadAxis::LeftX ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY,
                                    static_cast<Sint16>(value));
}

}  // namespace mistrada
