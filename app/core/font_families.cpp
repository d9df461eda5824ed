/*
 * Maps a font family name from a project file to an installed family that has the wanted weight
 * and slant. familyHasStyle tests one family, and installedFamily calls it along a chain of
 * fallbacks. familyName and installedFamilyNames strip Qt's foundry suffix so each family is named
 * once.
 */
#include "core/font_families.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace pelmora {

bool familyHasStyle(const QString &family, bool bold, bool italic)
{
    if (!QFontDatabase::hasFamily(family))
        return false;
    // An oblique face is the family's italic too (DejaVu Sans has no other):
    // a font asked for in italic is drawn in it.
    for (const QString &style : QFontDatabase::styles(family))
        if (QFontDatabase::bold(family, style) == bold && QFontDatabase::font(family, style, 12).italic() == italic)
            return true;
    return false;
}

QStringList installedFamilyNames()
{
    QStringList names;
    for (const QString &listed : QFontDatabase::families()) {
        // Foundry variants collapse to one name, kept at its first listed position.
        const QString name = familyName(listed);
        if (!names.contains(name))
            names << name;
    }
    return names;
}

QString familyName(const QString &listed)
{
    const qsizetype foundry = listed.lastIndexOf(QStringLiteral(" ["));
    // "Nimbus Sans [urw]" has " [" at index 11 and ends in ']', giving "Nimbus Sans"; foundry > 0
    // keeps a name that starts with " [" whole.
    return foundry > 0 && listed.endsWith(QLatin1Char(']')) ? listed.left(foundry) : listed;
}

QString installedFamily(const QString &stored, bool bold, bool italic)
{
    if (familyHasStyle(stored, bold, italic))
        return stored;
    QFont wanted(stored);
    wanted.setBold(bold);
    wanted.setItalic(italic);
    // QFontInfo reports the family the system actually substitutes for the requested one.
    const QString shown = QFontInfo(wanted).family();
    if (familyHasStyle(shown, bold, italic))
        return shown;
    QStringList candidates = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                              QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()};
    // The preferred names are checked before the full list; a name that appears twice is harmless
    // because the first match returns.
    candidates += QFontDatabase::families();
    for (const QString &family : candidates)
        if (familyHasStyle(family, bold, italic))
            return family;
    return stored;
}

} // namespace pelmora
