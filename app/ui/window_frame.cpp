#include "ui/window_frame.h"

#include "ui/window_placement.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

namespace pelmora {

WindowFrame::WindowFrame(QWidget &window, QWidget &owner, WindowRegistry &registry, WindowFrameKind kind)
    : QObject(&window), window_(window), owner_(&owner), registry_(&registry), kind_(kind)
{
    // The platform hands a window's transient parent to the window manager
    // only for a dialog (on X11 as WM_TRANSIENT_FOR): a plain window would be
    // raised over by its owner when the owner is clicked.
    if (window.windowType() == Qt::Window)
        window.setWindowFlag(Qt::Dialog);
    window.installEventFilter(this);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (escape_)
            escape_();
    });
}

WindowFrame::~WindowFrame()
{
    watchPopups(false);
    release();
}

void WindowFrame::watchPopups(bool on)
{
    if (on == watchingPopups_)
        return;
    watchingPopups_ = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void WindowFrame::show()
{
    const bool shown = window_.isVisible();
    window_.show();
    if (shown) {
        window_.raise();
        window_.activateWindow();
    }
}

void WindowFrame::fitToScreen(QScrollArea &content)
{
    content_ = &content;
    written_ = window_.size();
}

void WindowFrame::arm()
{
    settleDefaults();
    QWidget *ownerWindow = owner_ ? owner_->window() : nullptr;
    if (ownerWindow)
        standAbove(window_, owner_);
    // A window that has no place of its own opens over its owner, on the
    // owner's screen; one that has a place stays on its own screen.
    const bool placed = ownerWindow && !window_.testAttribute(Qt::WA_Moved);
    const QScreen *screen = (placed ? ownerWindow : &window_)->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // Before its first showing a window has no frame yet; it will get one
    // like its owner's, so the owner's frame margins are counted in.
    QSize margins = window_.frameGeometry().size() - window_.size();
    if (margins.isNull() && ownerWindow)
        margins = ownerWindow->frameGeometry().size() - ownerWindow->size();
    if (content_ && !available.isEmpty())
        fit(available.size(), margins);
    if (placed) {
        // Centred over its owner, inside the area of the screen that windows may take.
        const QPoint place = placeOverOwner(ownerWindow->frameGeometry(), window_.size() + margins, available);
        window_.move(place);
        // A place equal to the one the window already has (the screen's
        // top left corner, where a window stands before it is first
        // shown) is no move, and the window manager would then place the
        // window where it likes: the native window is given the place
        // itself.
        if (QWindow *handle = window_.windowHandle())
            handle->setFramePosition(place);
    }
    if (armed_ || kind_ != WindowFrameKind::Modal)
        return;
    armed_ = true;
    if (registry_)
        registry_->addBlocker(&window_, owner_.data());
    else if (owner_)
        owner_->setEnabled(false);
}

void WindowFrame::fit(const QSize &room, const QSize &frameMargins)
{
    // A scroll bar is as thick across as the style draws it.
    const int bar = content_->horizontalScrollBar()->sizeHint().height();
    window_.setFixedSize(fittedWindowSize(written_, frameMargins, room, bar));
}

void WindowFrame::release()
{
    if (!armed_)
        return;
    armed_ = false;
    if (registry_)
        registry_->removeBlocker(&window_);
    else if (owner_)
        owner_->setEnabled(true);
}

void WindowFrame::setDefaultButton(QAbstractButton *button)
{
    default_ = button;
    settleDefaults();
}

// The default button is drawn as a dialog's Ok is and takes Enter even when
// it has the focus; every other push button of the window is neither default
// nor auto-default, so having the focus (after a click) never makes it take
// Enter. Run again each time the window is shown, for buttons made later.
void WindowFrame::settleDefaults()
{
    for (QPushButton *push : window_.findChildren<QPushButton *>()) {
        if (push->window() != &window_)
            continue; // a window of its own, with its own frame
        push->setAutoDefault(false);
        push->setDefault(push == default_.data());
    }
}

// Enter that no control of the window took presses the default button, when
// it is enabled and shown, and nothing else.
bool WindowFrame::enterPressed()
{
    QAbstractButton *target = default_.data();
    if (!target || !target->isEnabled() || !target->isVisible())
        return false;
    target->click();
    return true;
}

bool WindowFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Escape while a drop-down list (or another popup) is open belongs to the
    // list: the window's Escape shortcut must not take it, so the list closes
    // and nothing else. The shortcut asks the key's target first, and a
    // target that takes the key keeps it from every shortcut.
    if (event->type() == QEvent::ShortcutOverride && QApplication::activePopupWidget()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    if (watched == &window_ && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && enterPressed()) {
            event->accept();
            return true;
        }
    }
    if (watched == &window_) {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            arm();
            watchPopups(true);
        } else if (event->type() == QEvent::Hide && !event->spontaneous()) {
            watchPopups(false);
            release();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pelmora
