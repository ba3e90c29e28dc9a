#include "qt/Gamepad.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QTimer>
#include <utility>

#include "input/PadSession.h"

namespace mistrada {
namespace {

// Where the kernel makes a node for every input device plugged in.
const QString kInputDevices = QStringLiteral("/dev/input");

}  // namespace

Gamepad::Gamepad(std::function<void(PadInput)> act, QObject* parent) : QObject(parent), act_(std::move(act)) {
    clock_.start();
    poll_ = new QTimer(this);
    poll_->setInterval(kPollMs);
    connect(poll_, &QTimer::timeout, this, [this] { Poll(); });
    lookAgain_ = new QTimer(this);
    lookAgain_->setSingleShot(true);
    connect(lookAgain_, &QTimer::timeout, this, [this] { LookAgain(); });
}

Gamepad::~Gamepad() {
    if (start_.joinable()) start_.join();
}

void Gamepad::Start(std::ostream& err, std::function<void()> then) {
    start_ = std::thread([this, &err, then = std::move(then)] {
        auto session = PadSession::Start(err);
        {
            std::lock_guard lock(starting_);
            started_ = std::move(session);
        }
        QMetaObject::invokeMethod(
            this,
            [this, then] {
                std::unique_ptr<PadSession> session;
                {
                    std::lock_guard lock(starting_);
                    session = std::move(started_);
                }
                if (session) Adopt(std::move(session));
                if (then) then();
            },
            Qt::QueuedConnection);
    });
}

void Gamepad::Adopt(std::unique_ptr<PadSession> session) {
    session_ = std::move(session);
    if (!session_) return;
    // Told by the kernel, at no cost until something is plugged in.
    if (QDir(kInputDevices).exists()) {
        devices_ = new QFileSystemWatcher({kInputDevices}, this);
        connect(devices_, &QFileSystemWatcher::directoryChanged, this, [this] { LookForPads(); });
    }
    // SDL has found the pads plugged in before it started.
    Poll();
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
        if (!poll_->isActive()) poll_->start();
    } else {
        poll_->stop();
    }
}

}  // namespace mistrada
