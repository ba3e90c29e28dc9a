#include "qt/GameFont.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QHash>
#include <QFontInfo>
#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <QSet>
#include <QStringList>
#include <mutex>
#include <ostream>

namespace mistrada {
namespace {

// Debian's IPA P Gothic is the closest free match in shape and spacing.
const QStringList kFallbacks{"MS PGothic", "IPAPGothic", "IPA Pゴシック", "IPAGothic"};

// Whether fontconfig has a face of this family, asked by the name alone.
// Qt takes a name it does not know for an alias and has fontconfig
// substitute and sort every font for it: milliseconds a name, before the
// first frame, for "ＭＳ Ｐゴシック" on every machine without it.
bool Installed(const QString& family) {
    const QByteArray name = family.toUtf8();
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* found = nullptr;
    if (pattern && objects && FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()))) {
        found = FcFontList(nullptr, pattern, objects);
    }
    const bool installed = found && found->nfont > 0;
    if (found) FcFontSetDestroy(found);
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
    return installed;
}

// The face and its fallbacks, the first of them that is installed moved to
// the front, so Qt finds it at once. Asked once per face.
QStringList FamiliesFor(const QString& face) {
    static std::mutex mutex;
    static QHash<QString, QStringList> known;
    std::lock_guard lock(mutex);
    if (const auto found = known.constFind(face); found != known.cend()) return *found;
    QStringList families{face};
    families += kFallbacks;
    for (qsizetype i = 0; i < families.size(); ++i) {
        if (Installed(families[i])) {
            families.move(i, 0);
            break;
        }
    }
    known.insert(face, families);
    return families;
}

}  // namespace

void LoadFontConfiguration() { FcInit(); }

QFont GameFont(const FontStyle& style) {
    QFont font;
    font.setFamilies(FamiliesFor(QString::fromUtf8(style.face.data(), static_cast<qsizetype>(style.face.size()))));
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
    if (Installed(preferred)) return true;
    for (const QString& family : kFallbacks) {
        if (Installed(family)) return true;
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
