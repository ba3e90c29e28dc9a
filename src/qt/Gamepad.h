#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <thread>

#include "input/PadControls.h"
#include "input/PadDevices.h"

class QFileSystemWatcher;
class QTimer;

namespace mistrada {

class PadSession;

// The game controllers, on the window's thread. SDL is loaded only once
// an input device that may be a pad is plugged in, and asked about pads on
// a timer only while one is; without one nothing is polled: a pad plugged
// in later makes a new node in /dev/input, which the kernel tells us of
// (inotify), and only then is SDL loaded or asked, a few times over the
// next seconds while the desktop gets the device ready.
class Gamepad : public QObject {
public:
    enum class SdlStart {
        WhenAPadMayBeIn,  // now if a device may be a pad, else once one is plugged in
        AtOnce,           // now, pad or not (SDL's own virtual pads)
    };

    // SDL is polled this often while a pad is in.
    static constexpr int kPollMs = 16;
    // After a change in /dev/input, SDL is asked at these times (ms).
    static constexpr int kLookAtMs[] = {0, 250, 1000, 3000};

    // `act` is told what the pads do, on the window's thread.
    explicit Gamepad(std::function<void(PadInput)> act, QObject* parent = nullptr, InputDeviceFolders folders = {});
    ~Gamepad() override;

    // Loads and starts SDL on a thread of its own, when `when` says; the
    // window never waits for it. Where SDL is missing, one line on `err`
    // (which must outlive this) and no gamepads. `then`, if given, is
    // called on the window's thread once SDL is ready (or known missing).
    void Start(std::ostream& err, std::function<void()> then = {}, SdlStart when = SdlStart::WhenAPadMayBeIn);
    // The same, at once, with a session made by the caller (tests).
    void Adopt(std::unique_ptr<PadSession> session);

    // Asks SDL now, and again over the next seconds, for pads plugged in
    // (what /dev/input's changes do).
    void LookForPads();

    PadSession* Session() const { return session_.get(); }
    // Whether SDL has been asked to start (it may be starting still).
    bool SdlStarted() const { return start_.joinable(); }
    // Whether SDL is being polled on the timer now.
    bool Polling() const;
    // Asks SDL now and hands on what the pads did (what the timer does).
    void Poll();

private:
    void StartSdl();
    void WatchDevices();
    void DevicesChanged();
    void LookAgain();

    std::function<void(PadInput)> act_;
    std::unique_ptr<PadSession> session_;
    QTimer* poll_ = nullptr;
    QTimer* lookAgain_ = nullptr;
    std::size_t looks_ = 0;  // of kLookAtMs, in this round
    QElapsedTimer lookStart_;
    QElapsedTimer clock_;
    InputDeviceFolders folders_;
    QFileSystemWatcher* devices_ = nullptr;
    std::ostream* err_ = nullptr;
    std::function<void()> then_;
    std::mutex starting_;
    std::unique_ptr<PadSession> started_;  // handed over from the start thread
    std::thread start_;  // SDL's start, joined as this goes
};

}  // namespace mistrada
