#pragma once
// Font names stored in project files come from another system ("Arial",
// "MS Sans Serif"). A name that is not installed here maps to an installed
// family that has the stored style, so that a bold text stays bold.

#include <QString>
#include <QStringList>

namespace pelmora {

// True when the installed `family` has a style of this weight and slant (an
// oblique face counts as italic). A family named without its foundry has the
// styles of every foundry that makes it.
bool familyHasStyle(const QString &family, bool bold, bool italic);

// The installed families by their names alone, each once: Qt lists a family
// that several foundries make once for each ("Nimbus Sans [urw]", "Nimbus
// Sans [UKWN]"), while a project file names a font by its family alone.
QStringList installedFamilyNames();
// A family as Qt lists it, without its foundry.
QString familyName(const QString &listed);

// `stored` when it is installed with the style; else the family the system
// shows for it, when that has the style; else the first installed family
// with the style (the program's own sans-serif first); else `stored`.
QString installedFamily(const QString &stored, bool bold, bool italic);

} // namespace pelmora
