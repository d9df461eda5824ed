#pragma once
// A drop-down list of a window opened and Escape pressed on it as the
// keyboard does: the key goes to the open list's popup.

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWidget>

namespace pelmora::test {

// The first list of `window` that the user can open now (shown, enabled,
// with more than one item), or none.
inline QComboBox *openableList(QWidget *window)
{
    for (QComboBox *c : window->findChildren<QComboBox *>())
        if (c->isVisible() && c->isEnabled() && c->count() > 1)
            return c;
    return nullptr;
}

// Opens `list` and presses Escape in it. True when the list was open and is
// closed afterwards.
inline bool escapeOnOpenList(QComboBox *list)
{
    QApplication::setActiveWindow(list->window());
    list->showPopup();
    QWidget *popup = QApplication::activePopupWidget();
    if (!popup)
        return false;
    QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Escape);
    return QApplication::activePopupWidget() == nullptr;
}

} // namespace pelmora::test
