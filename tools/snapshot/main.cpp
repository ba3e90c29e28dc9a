// mistrada3-snapshot SCRIPT OUT.png [--scale F] [--zoom F | --fullscreen] [--every] [--language ja|en]
//
// A developer's tool: plays a replay script (the commands of
// mistrada3-replay) against the game in its real Qt window, silently and
// offscreen, and writes what the window shows as a PNG. With --scale the
// window is drawn at that device pixel ratio, to check high-density
// screens; with --zoom the game's own zoom shows the layout at F, and with
// --fullscreen it fills the (offscreen) screen; with --every each `dump` line also writes OUT-001.png,
// OUT-002.png, ... of that moment. --language en shows the English texts.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "qt/FormView.h"
#include "qt/GameFont.h"
#include "replay/ReplayDriver.h"
#include "text/Catalogue.h"

namespace {

struct Options {
    std::string script;  // "-" reads standard input
    QString out;
    std::optional<double> scale;
    std::optional<double> zoom;
    bool fullScreen = false;
    bool every = false;
    mistrada::Language language = mistrada::Language::Japanese;
};

constexpr const char* kUsage =
    "mistrada3-snapshot: usage: mistrada3-snapshot SCRIPT|- OUT.png [--scale F] [--zoom F | --fullscreen] [--every] "
    "[--language ja|en]\n";

std::optional<Options> ParseArguments(int argc, char** argv) {
    Options options;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--every") {
            options.every = true;
        } else if (arg == "--scale" && i + 1 < argc) {
            char* end = nullptr;
            const double scale = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(scale > 0.0 && scale <= 8.0)) return std::nullopt;
            options.scale = scale;
        } else if (arg == "--zoom" && i + 1 < argc) {
            char* end = nullptr;
            const double zoom = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(zoom >= 1.0 && zoom <= 4.0)) return std::nullopt;
            options.zoom = zoom;
        } else if (arg == "--fullscreen") {
            options.fullScreen = true;
        } else if (arg == "--language" && i + 1 < argc) {
            const auto language = mistrada::ParseLanguage(argv[++i]);
            if (!language) return std::nullopt;
            options.language = *language;
        } else if (arg.size() > 1 && arg.front() == '-') {
            return std::nullopt;
        } else {
            files.emplace_back(arg);
        }
    }
    if (files.size() != 2) return std::nullopt;
    options.script = files[0];
    options.out = QString::fromStdString(files[1]);
    return options;
}

// OUT.png's n-th numbered sibling: OUT-001.png.
QString NumberedName(const QString& out, int n) {
    const QFileInfo info(out);
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix();
    const QString stem = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return info.dir().filePath(QStringLiteral("%1-%2.%3").arg(stem).arg(n, 3, 10, QChar('0')).arg(suffix));
}

bool Save(mistrada::FormView& view, const QString& file) {
    // The keyboard's mark where the player would see it.
    view.RefreshFocus();
    // grab() paints at the screen's device pixel ratio, so --scale 2 gives
    // twice as many pixels each way.
    const QPixmap pixmap = view.grab();
    if (pixmap.isNull() || !pixmap.save(file, "PNG")) {
        std::cerr << "error: cannot write " << file.toStdString() << '\n';
        return false;
    }
    return true;
}

// The replay's output, passed on to standard output. Only `dump` writes
// there, one line each, so every line break marks a dump: with --every it
// is the moment to take a numbered picture. A picture that cannot be
// written fails the stream, and the replay stops there with its error.
class DumpWatcher : public std::streambuf {
public:
    explicit DumpWatcher(std::function<bool()> onDump) : onDump_(std::move(onDump)) {}

protected:
    int overflow(int c) override {
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        if (std::cout.rdbuf()->sputc(static_cast<char>(c)) == traits_type::eof()) return traits_type::eof();
        if (c == '\n') {
            std::cout.flush();
            if (onDump_ && !onDump_()) return traits_type::eof();
        }
        return c;
    }

private:
    std::function<bool()> onDump_;
};

}  // namespace

int main(int argc, char** argv) {
    const auto options = ParseArguments(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (options->scale) qputenv("QT_SCALE_FACTOR", QByteArray::number(*options->scale));

    std::ifstream file;
    if (options->script != "-") {
        file.open(options->script);
        if (!file) {
            std::cerr << "error: cannot read " << options->script << '\n';
            return 2;
        }
    }
    std::istream& in = options->script == "-" ? std::cin : file;

    QApplication app(argc, argv);
    mistrada::CheckJapaneseFont(std::cerr);
    if (const std::string error = mistrada::UseLanguage(options->language); !error.empty()) {
        std::cerr << "mistrada3-snapshot: " << error << '\n';
        return 2;
    }
    mistrada::ReplayDriver driver;  // silent, on a clock the script sets
    mistrada::FormView view(driver.Session());
    view.SetBeep([] {});  // silent, as the replay is
    if (options->zoom) view.SetZoom(*options->zoom);
    view.SetFullScreen(options->fullScreen);
    view.show();
    view.activateWindow();
    QApplication::processEvents();

    // The same lines and errors as mistrada3-replay. The timers of the
    // real window never get to fire: the script alone ticks them.
    int dumps = 0;
    DumpWatcher watcher([&]() { return !options->every || Save(view, NumberedName(options->out, ++dumps)); });
    std::ostream out(&watcher);
    if (const int status = driver.Run(in, out, std::cerr); status != 0) return status;
    return Save(view, options->out) ? 0 : 1;
}
