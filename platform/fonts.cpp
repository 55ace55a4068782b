/*
 * Maps the Windows Chinese face names of the forms to installed families. Ming faces go to a Ming
 * face and Kai faces to a Kai face, each followed by the Noto CJK TC serif and sans faces.
 * registerFontSubstitutions hands these lists to Qt's own matching, while familyForFace picks the
 * first installed family itself and remembers the choice.
 */
#include "fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <map>

namespace quillo {

namespace {

const QString kMing = QStringLiteral("AR PL UMing TW");
const QString kKai = QStringLiteral("AR PL UKai TW");
const QString kNotoSerif = QStringLiteral("Noto Serif CJK TC");
const QString kNotoSans = QStringLiteral("Noto Sans CJK TC");

// The Chinese names must match exactly; the Latin names match in any case.
bool isMingFace(const QString& face) {
    return face == QStringLiteral("細明體") || face == QStringLiteral("新細明體") ||
           face.compare(QStringLiteral("MingLiU"), Qt::CaseInsensitive) == 0 ||
           face.compare(QStringLiteral("PMingLiU"), Qt::CaseInsensitive) == 0;
}

bool isKaiFace(const QString& face) {
    return face == QStringLiteral("標楷體") ||
           face.compare(QStringLiteral("DFKai-SB"), Qt::CaseInsensitive) == 0;
}

// When none of the families is installed, the first one in the list is returned anyway.
QString firstInstalled(const QStringList& families) {
    for (const QString& family : families)
        if (QFontDatabase::hasFamily(family)) return family;
    return families.front();
}

}  // namespace

void registerFontSubstitutions() {
    const QStringList ming{kMing, kNotoSerif, kNotoSans};
    const QStringList kai{kKai, kNotoSerif, kNotoSans};
    for (const char* face : {"細明體", "新細明體", "MingLiU", "PMingLiU"})
        QFont::insertSubstitutions(QString::fromUtf8(face), ming);
    for (const char* face : {"標楷體", "DFKai-SB"}) QFont::insertSubstitutions(QString::fromUtf8(face), kai);
}

QString familyForFace(const std::string& faceUtf8) {
    // Asking the font database is slow; the installed fonts do not change
    // while the program runs.
    static std::map<std::string, QString> families;
    if (auto found = families.find(faceUtf8); found != families.end()) return found->second;
    const QString face = QString::fromUtf8(faceUtf8);
    // Any other face, for example "Arial", is returned unchanged as the family name.
    QString family = face;
    if (isMingFace(face)) family = firstInstalled({kMing, kNotoSerif, kNotoSans});
    else if (isKaiFace(face)) family = firstInstalled({kKai, kNotoSerif, kNotoSans});
    return families.emplace(faceUtf8, family).first->second;
}

bool isBarcodeFace(const std::string& faceUtf8) { return faceUtf8 == "3 of 9 Barcode"; }

}  // namespace quillo
