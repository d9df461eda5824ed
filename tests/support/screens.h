#pragma once
// The screens the tests' offscreen platform has (offscreen_screens.json): the
// platform's own 800 x 600, where windows open unless told otherwise, and a
// 1280 x 1024 and a 1920 x 1080 desktop beside it.

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace pelmora::test {

// The screen of that name ("1280x1024", "1920x1080"); null when the platform
// has none.
inline QScreen *screenNamed(const QString &name)
{
    for (QScreen *s : QGuiApplication::screens())
        if (s->name() == name)
            return s;
    return nullptr;
}

// Puts the top-level window `w` on `screen`, its frame at `at` of the
// screen's available area, and shows it.
inline void onScreen(QWidget &w, QScreen &screen, QPoint at = QPoint(40, 40))
{
    w.setScreen(&screen);
    w.move(screen.availableGeometry().topLeft() + at);
    w.show();
}

} // namespace pelmora::test
