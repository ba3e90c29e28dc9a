#include "app/NoDisplay.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace mistrada {
namespace {

struct Held {
    QtMsgType type;
    QString message;
    // The context points into strings Qt may not keep: copies are held.
    std::string file, function, category;
    int line;
};

QtMessageHandler previous = nullptr;
std::vector<Held> held;

// What the display plugin said about why it could not connect, if it did.
std::string DisplayReason() {
    for (const Held& h : held) {
        const std::string text = h.message.toStdString();
        if (text.rfind("could not connect to display", 0) != 0) continue;
        if (qEnvironmentVariableIsEmpty("DISPLAY")) return "DISPLAY is not set";
        return text;
    }
    return {};
}

// Why the window cannot open otherwise: the platform plugin's own complaint
// when it made one, else the first line of Qt's last word.
std::string OtherReason(const QString& fatal) {
    for (auto h = held.rbegin(); h != held.rend(); ++h) {
        if (h->category == "qt.qpa.plugin") return h->message.toStdString();
    }
    return fatal.section(QLatin1Char('\n'), 0, 0).toStdString();
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        held.push_back({type, message, context.file ? context.file : "", context.function ? context.function : "",
                        context.category ? context.category : "", context.line});
        return;
    }
    const std::string reason = DisplayReason();
    // A player most likely started it from a terminal outside the desktop;
    // a script may want a virtual display, or none at all.
    const std::string advice =
        "; start it from the desktop, or without a screen: xvfb-run mistrada3 "
        "(or QT_QPA_PLATFORM=offscreen mistrada3)\n";
    const std::string line = reason.empty() ? "mistrada3: cannot open a window (" + OtherReason(message) + ")" + advice
                                            : "mistrada3: no display found (" + reason + ")" + advice;
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    // Nothing has started that needs ending; Qt's own teardown would abort.
    _exit(1);
}

// Qt's note that it made a runtime folder of its own where the session has
// none (a console login, a container): nothing the player can or need do,
// and a second voice beside the game's one-line messages.
bool Unneeded(const QString& message) {
    return message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

void PassOn(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (Unneeded(message)) return;
    if (previous) previous(type, context, message);  // Qt's own, unless someone set another
}

}  // namespace

void HoldStartUpMessages() { previous = qInstallMessageHandler(&Hold); }

void ReleaseStartUpMessages() {
    qInstallMessageHandler(&PassOn);
    for (Held& h : held) {
        if (Unneeded(h.message)) continue;
        const QMessageLogContext context(h.file.empty() ? nullptr : h.file.c_str(), h.line,
                                         h.function.empty() ? nullptr : h.function.c_str(),
                                         h.category.empty() ? nullptr : h.category.c_str());
        qt_message_output(h.type, context, h.message);
    }
    held.clear();
}

}  // namespace mistrada
