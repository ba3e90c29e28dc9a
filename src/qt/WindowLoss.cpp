#include "qt/WindowLoss.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <cstring>
#include <utility>

namespace mistrada {
namespace {

// The X protocol's own layout of the two messages looked at, as the X
// server sends them (xcb hands them over unchanged): every event and error
// is 32 bytes and starts with its type, 0 for an error.
constexpr std::uint8_t kError = 0;
constexpr std::uint8_t kDestroyNotify = 17;

struct DestroyNotify {
    std::uint8_t type;
    std::uint8_t unused;
    std::uint16_t sequence;
    std::uint32_t event;
    std::uint32_t window;
};

struct Error {
    std::uint8_t type;
    std::uint8_t code;
    std::uint16_t sequence;
    std::uint32_t resource;
};

template <typename Message>
Message Read(const void* bytes) {
    Message message;
    std::memcpy(&message, bytes, sizeof message);
    return message;
}

}  // namespace

WindowLossWatch::WindowLossWatch(QWidget& window, std::function<void()> lost)
    : window_(window), lost_(std::move(lost)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowLossWatch::~WindowLossWatch() { QCoreApplication::instance()->removeNativeEventFilter(this); }

bool WindowLossWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) {
    (void)result;
    if (eventType != "xcb_generic_event_t" || !message) return false;
    // Never creates the native window: until it exists there is nothing to lose.
    const WId id = window_.internalWinId();
    if (id == 0) return false;
    const std::uint8_t type = static_cast<const std::uint8_t*>(message)[0] & 0x7fu;
    if (type == kDestroyNotify && Read<DestroyNotify>(message).window == id && !gone_) {
        gone_ = true;
        // Not from inside Qt's own event handling.
        QTimer::singleShot(0, QCoreApplication::instance(), [this] {
            if (lost_) std::exchange(lost_, {})();
        });
        return false;
    }
    // Qt goes on asking for things of the window that is gone, even as it
    // closes it: the server's refusals name it and say nothing new.
    return gone_ && type == kError && Read<Error>(message).resource == id;
}

}  // namespace mistrada
