#include "qt/GameFont.h"

#include <QFontDatabase>
#include <QStringList>
#include <ostream>

namespace mistrada {
namespace {

// Debian's IPA P Gothic is the closest free match in shape and spacing.
const QStringList kFallbacks{"MS PGothic", "IPAPGothic", "IPA Pゴシック", "IPAGothic"};

}  // namespace

QFont GameFont(const FontStyle& style) {
    QFont font;
    QStringList families{QString::fromUtf8(style.face.data(), static_cast<qsizetype>(style.face.size()))};
    families += kFallbacks;
    font.setFamilies(families);
    font.setPixelSize(style.pixelSize);
    font.setBold(style.bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

bool CheckJapaneseFont(std::ostream& err) {
    const QStringList installed = QFontDatabase::families();
    const QString preferred = QString::fromUtf8(kDefaultFace.data(), static_cast<qsizetype>(kDefaultFace.size()));
    if (installed.contains(preferred)) return true;
    for (const QString& family : kFallbacks) {
        if (installed.contains(family)) return true;
    }
    err << "mistrada3: no Japanese font found (neither ＭＳ Ｐゴシック nor IPA P Gothic); "
           "text may show as boxes - install the package fonts-ipafont-gothic\n";
    return false;
}

}  // namespace mistrada
