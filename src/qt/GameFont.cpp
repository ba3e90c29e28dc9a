#include "qt/GameFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <QSet>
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
    // Each family is asked after by name: listing them all would have
    // fontconfig fill in the styles of every font on the system, which
    // held up the first frame.
    const QString preferred = QString::fromUtf8(kDefaultFace.data(), static_cast<qsizetype>(kDefaultFace.size()));
    if (QFontDatabase::hasFamily(preferred)) return true;
    for (const QString& family : kFallbacks) {
        if (QFontDatabase::hasFamily(family)) return true;
    }
    err << "mistrada3: no Japanese font found (neither ＭＳ Ｐゴシック nor IPA P Gothic); "
           "text may show as boxes - install the package fonts-ipafont-gothic\n";
    return false;
}

namespace {

// Whether the glyph has ink: an outline, or else a bitmap with a pixel set.
bool HasInk(const QRawFont& font, quint32 glyph) {
    if (glyph == 0) return false;  // the face has no such character
    if (!font.pathForGlyph(glyph).isEmpty()) return true;
    const QImage alpha = font.alphaMapForGlyph(glyph, QRawFont::PixelAntialiasing);
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar* line = alpha.constScanLine(y);
        for (int x = 0; x < alpha.bytesPerLine(); ++x) {
            if (line[x] != 0) return true;
        }
    }
    return false;
}

}  // namespace

bool CheckJapaneseGlyphs(std::ostream& err) {
    const QFont font = GameFont(FontStyle{});
    // The title's kana and the first choice's kanji, all different: a face
    // that cannot be read stands in as boxes, one glyph for every character.
    const QString sample = QStringLiteral("ミストラーダ始め");
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Japanese);
    bool draws = raw.isValid() && !QFontInfo(font).family().isEmpty();
    if (draws) {
        const QList<quint32> glyphs = raw.glyphIndexesForString(sample);
        const QSet<quint32> distinct(glyphs.begin(), glyphs.end());
        draws = distinct.size() == sample.size();
        for (const quint32 glyph : glyphs) draws = draws && HasInk(raw, glyph);
    }
    if (draws) return true;
    // The face that was asked for and is listed, though it cannot be read.
    QString listed = QStringLiteral("IPAPGothic");
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : font.families()) {
        if (installed.contains(family)) {
            listed = family;
            break;
        }
    }
    err << "mistrada3: the Japanese font " << listed.toStdString()
        << " cannot be drawn (its file may be damaged); text shows as boxes - "
           "reinstall the package fonts-ipafont-gothic\n";
    return false;
}

}  // namespace mistrada
