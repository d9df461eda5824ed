#pragma once
// The frame every secondary window of the program stands in. The window is a
// top-level dialog window without a parent (a disabled parent would disable it
// too) and transient for the window it belongs to, its owner: the window
// manager keeps it above the owner and the frame centres it over the owner
// when it is first shown. A modal window counts itself in the registry, with its owner,
// while it is shown: the registry disables the owner and the main window
// refuses to close. Whichever way it goes (its own buttons, the close box,
// Escape, being deleted) it leaves the registry, which enables the owner again
// once no other modal window is open over it. Escape does what the window's
// own cancel or close does, unless a drop-down list (or another popup) is open:
// then it closes that only;
// Enter presses the window's default button (its Ok) and no other, unless the
// control with the focus takes Enter itself: no other push button of the
// window is auto-default, so a button that keeps the focus after a click (the
// settings dialog's "Завантажити") does not take Enter from the Ok.
// A window whose written size can be larger than a screen puts its content in
// a scroll area and hands it to the frame: each showing then fits the window
// to the screen, so that every control can be reached.

#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>

class QAbstractButton;
class QScrollArea;
class QWidget;

namespace pelmora {

class WindowRegistry;

enum class WindowFrameKind {
    Modal,   // disables its owner while shown
    Modeless // stays above its owner, which stays usable
};

class WindowFrame : public QObject {
    Q_OBJECT

public:
    WindowFrame(QWidget &window, QWidget &owner, WindowRegistry &registry, WindowFrameKind kind);
    ~WindowFrame() override;

    // What Escape does when no popup is open; without it Escape does nothing.
    void onEscape(std::function<void()> handler) { escape_ = std::move(handler); }
    // The button Enter presses (the window's Ok); without one Enter does nothing.
    // It is drawn as the default button; the window's other push buttons are
    // not auto-default.
    void setDefaultButton(QAbstractButton *button);
    QAbstractButton *defaultButton() const { return default_.data(); }

    // Shows the window above its owner; a window already shown comes to the front.
    void show();

    // The window's content (all of it below the menu bar) stands in
    // `content`, a scroll area that the window's layout stretches. Each time
    // the window is shown it takes its written size (its fixed size when this
    // is called) when that fits, frame included, in the area that windows may
    // take of the screen it opens on; otherwise it is made as large as that
    // area holds and its content scrolls.
    void fitToScreen(QScrollArea &content);

    QWidget *owner() const { return owner_.data(); }
    WindowFrameKind kind() const { return kind_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void arm();
    void fit(const QSize &room, const QSize &frameMargins);
    void release();
    void settleDefaults();
    // While the window is shown the frame looks at the keys of the whole
    // application, to leave Escape to an open popup.
    void watchPopups(bool on);

    QWidget &window_;
    QPointer<QWidget> owner_;
    QPointer<WindowRegistry> registry_;
    WindowFrameKind kind_;
    bool enterPressed();

    std::function<void()> escape_;
    QPointer<QAbstractButton> default_;
    QPointer<QScrollArea> content_; // set by fitToScreen
    QSize written_;
    bool armed_ = false;
    bool watchingPopups_ = false;
};

} // namespace pelmora
