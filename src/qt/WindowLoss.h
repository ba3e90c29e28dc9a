#pragma once

#include <QAbstractNativeEventFilter>
#include <functional>

class QWidget;

namespace mistrada {

// Notices when the window is destroyed from outside the game (another
// client calls XDestroyWindow on it, as some tools and crashed window
// managers do) and then runs `lost` once, from the event loop. Qt itself
// would go on as if the window were still there. The X errors that Qt's
// own requests on the vanished window bring are kept off stderr.
class WindowLossWatch final : public QAbstractNativeEventFilter {
public:
    WindowLossWatch(QWidget& window, std::function<void()> lost);
    ~WindowLossWatch() override;

    WindowLossWatch(const WindowLossWatch&) = delete;
    WindowLossWatch& operator=(const WindowLossWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget& window_;
    std::function<void()> lost_;
    bool gone_ = false;
};

}  // namespace mistrada
