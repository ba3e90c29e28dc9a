/*
 * Runs the game controllers from the window's thread. Start watches the device-node folder and may
 * start SDL on a worker thread. The worker passes its session through `started_` under
 * `starting_`, and a queued call hands it to Adopt. Poll hands each input to `act_`. It runs on
 * `poll_` only while a pad is attached. After a device change, LookAgain asks again at the times
 * in `kLookAtMs` until a pad appears.
 */
#include "qt/Gamepad.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QTimer>
#include <utility>

#include "input/PadSession.h"

namespace mistrada {

Gamepad::Gamepad(std::function<void(PadInput)> act, QObject* parent, InputDeviceFolders folders)
    : QObject(parent), act_(std::move(act)), folders_(std::move(folders)) {
    clock_.start();
    poll_ = new QTimer(this);
    poll_->setInterval(kPollMs);
    connect(poll_, &QTimer::timeout, this, [this] { Poll(); });
    lookAgain_ = new QTimer(this);
    lookAgain_->setSingleShot(true);
    connect(lookAgain_, &QTimer::timeout, this, [this] { LookAgain(); });
}

Gamepad::~Gamepad() {
    // Joining keeps the start thread, which uses `this`, from outliving the object.
    if (start_.joinable()) start_.join();
}

void Gamepad::Start(std::ostream& err, std::function<void()> then, SdlStart when) {
    err_ = &err;
    then_ = std::move(then);
    // Told by the kernel, at no cost until something is plugged in.
    WatchDevices();
    if (when == SdlStart::AtOnce || MayHaveAPad(folders_)) StartSdl();
}

void Gamepad::StartSdl() {
    start_ = std::thread([this] {
        auto session = PadSession::Start(*err_);
        {
            std::lock_guard lock(starting_);
            started_ = std::move(session);
        }
        // Queued, so Adopt and `then_` run on the window's thread, never on the start thread.
        QMetaObject::invokeMethod(
            this,
            [this] {
                std::unique_ptr<PadSession> session;
                {
                    std::lock_guard lock(starting_);
                    session = std::move(started_);
                }
                // A null session means SDL failed to start; `then_` is called either way.
                if (session) Adopt(std::move(session));
                if (then_) then_();
            },
            Qt::QueuedConnection);
    });
}

void Gamepad::Adopt(std::unique_ptr<PadSession> session) {
    session_ = std::move(session);
    if (!session_) return;
    // WatchDevices makes at most one watcher, so calling it again here adds nothing.
    WatchDevices();
    // SDL has found the pads plugged in before it started.
    Poll();
}

void Gamepad::WatchDevices() {
    const QString nodes = QString::fromStdString(folders_.nodes.string());
    // Without the folder nothing is watched, and only Start's check can start SDL.
    if (devices_ || !QDir(nodes).exists()) return;
    devices_ = new QFileSystemWatcher({nodes}, this);
    connect(devices_, &QFileSystemWatcher::directoryChanged, this, [this] { DevicesChanged(); });
}

void Gamepad::DevicesChanged() {
    // SDL is started once; where it is missing, it is not tried again.
    if (!SdlStarted() && err_ && MayHaveAPad(folders_)) StartSdl();
    LookForPads();
}

bool Gamepad::Polling() const { return poll_->isActive(); }

void Gamepad::LookForPads() {
    if (!session_ || session_->Attached()) return;  // polled on the timer already
    looks_ = 0;
    lookStart_.start();
    LookAgain();
}

void Gamepad::LookAgain() {
    Poll();
    if (session_->Attached()) return;
    // Times already passed are skipped. For example, with 1,200 ms gone at look 1, the 250 and
    // 1000 marks are dropped and the timer waits 1,800 ms for the 3000 mark.
    while (++looks_ < std::size(kLookAtMs)) {
        const qint64 wait = kLookAtMs[looks_] - lookStart_.elapsed();
        if (wait > 0) {
            lookAgain_->start(static_cast<int>(wait));
            return;
        }
    }
}

void Gamepad::Poll() {
    if (!session_) return;
    for (const PadInput& input : session_->Poll(clock_.elapsed())) act_(input);
    if (session_->Attached()) {
        lookAgain_->stop();
        // Checked first because start() on a running timer would restart its interval.
        if (!poll_->isActive()) poll_->start();
    } else {
        poll_->stop();
    }
}

}  // namespace mistrada
