/*
 * Small widget helpers shared by the trend monitors: conversion between Qt colours and the
 * project's integer colour form, palette painting, a scoped wait pointer, labels and a cursor
 * handle that pass mouse events to std::function callbacks, and the plot area that clips and
 * scrolls a picture drawn by TrendPlot. ReadoutTimers owns the readout state machine and the Qt
 * timers that drive it; after each step sync makes every timer's running state and interval follow
 * the flags the readout sets, and show hands beeps, completion and failure messages back through
 * callbacks the window sets.
 */
#include "monitors/monitor_widgets.h"

#include "link/controller_link.h"
#include "link/transfer_steps.h"
#include "monitors/trend_cursor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace pelmora {

QColor colourOf(std::int32_t bgr) { return QColor::fromRgb(rgbOf(bgr)); }

// Red goes in the low byte, green in the next and blue above them: QColor(255, 128, 0) gives
// 0x0080FF.
std::int32_t bgrOf(const QColor &c) { return c.red() | c.green() << 8 | c.blue() << 16; }

void paintBackground(QWidget &w, std::int32_t bgr)
{
    QPalette p = w.palette();
    p.setColor(QPalette::Window, colourOf(bgr));
    p.setColor(QPalette::Base, colourOf(bgr));
    w.setPalette(p);
    // Without auto-fill the Window colour would not be drawn behind the widget.
    w.setAutoFillBackground(true);
}

void paintText(QWidget &w, std::int32_t bgr)
{
    QPalette p = w.palette();
    // Only the text roles change, so the background set by paintBackground stays.
    p.setColor(QPalette::WindowText, colourOf(bgr));
    p.setColor(QPalette::Text, colourOf(bgr));
    w.setPalette(p);
}

// Each construction pushes one override cursor and each destruction pops one, so nested wait
// pointers balance.
WaitPointer::WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitPointer::~WaitPointer() { QApplication::restoreOverrideCursor(); }

void ClickLabel::mousePressEvent(QMouseEvent *e)
{
    // A left press with a callback set is consumed; any other press, or one with no callback, goes
    // on to QLabel.
    if (e->button() == Qt::LeftButton && clicked) {
        clicked();
        return;
    }
    QLabel::mousePressEvent(e);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && doubleClicked) {
        doubleClicked();
        return;
    }
    QLabel::mouseDoubleClickEvent(e);
}

CursorHandle::CursorHandle(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::SizeHorCursor);
}

void CursorHandle::mousePressEvent(QMouseEvent *e)
{
    if (pressed)
        pressed(e->position().toPoint());
}

void CursorHandle::mouseMoveEvent(QMouseEvent *e)
{
    // left is true only when the left button alone is held; with another button also down it is
    // false and the window hides the caption.
    if (moved)
        moved(e->position().toPoint(), e->buttons() == Qt::LeftButton);
}

void CursorHandle::mouseReleaseEvent(QMouseEvent *)
{
    if (released)
        released();
}

PlotPicture::PlotPicture(const TrendPlot &plot, QWidget *clip) : QWidget(clip), plot_(plot)
{
    // paintEvent copies every exposed pixel from the plot image, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotPicture::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    const QRect r = e->rect();
    // Only the damaged rectangle is copied, from the same place in the image, since widget and
    // image share coordinates.
    p.drawImage(r, plot_.picture(), r);
}

void PlotPicture::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && clicked)
        clicked();
}

void PlotPicture::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && doubleClicked)
        doubleClicked();
}

PlotArea::PlotArea(const TrendPlot &plot, QWidget *parent)
{
    const PlotLayout &l = plot.layout();
    // GR_GR is the fixed clip window; the picture inside it can be wider and is moved left by
    // scrolling, with its overflow clipped.
    GR_GR = new QWidget(parent);
    GR_GR->setObjectName(QStringLiteral("GR_GR"));
    GR_GR->setGeometry(l.clipLeft, l.clipTop, l.clipWidth, l.clipHeight);
    paintBackground(*GR_GR, 0x808080);

    Grafik_Tesk = new PlotPicture(plot, GR_GR);
    Grafik_Tesk->setObjectName(QStringLiteral("Grafik_Tesk"));
    Grafik_Tesk->setGeometry(0, 0, l.pictureWidth, l.pictureHeight);

    // The scroll bar sits right under the clip window and has its width.
    HScroll1 = new QScrollBar(Qt::Horizontal, parent);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setRange(0, kScrollMax);
    HScroll1->setSingleStep(10);
    HScroll1->setPageStep(100);
    HScroll1->setGeometry(l.clipLeft, l.clipTop + l.clipHeight, l.clipWidth, 17);

    // Line and handle are children of the picture, so they scroll with it; scrollTo still moves
    // them to the places scrollPlace gives.
    LineCursor = new QLabel(Grafik_Tesk);
    LineCursor->setObjectName(QStringLiteral("LineCursor"));
    paintBackground(*LineCursor, 0x00FFFF);
    LineCursor1 = new CursorHandle(Grafik_Tesk);
    LineCursor1->setObjectName(QStringLiteral("LineCursor1"));
    const CursorPlace at = cursorAtLoad();
    LineCursor->setGeometry(at.lineLeft, l.cursorTop, 1, l.cursorHeight);
    // The visible line is 1 pixel wide while the handle over it is 20 pixels wide, giving the
    // pointer room to grab it.
    LineCursor1->setGeometry(at.handleLeft, l.cursorTop, 20, l.cursorHeight);
}

void PlotArea::scrollTo(int value)
{
    const ScrollPlace s = scrollPlace(value);
    Grafik_Tesk->move(s.pictureLeft, Grafik_Tesk->y());
    placeCursor(s.handleLeft, s.lineLeft);
}

void PlotArea::placeCursor(int handleLeft, int lineLeft)
{
    LineCursor1->move(handleLeft, LineCursor1->y());
    LineCursor->move(lineLeft, LineCursor->y());
}

ReadoutTimers::ReadoutTimers(ReadoutVariant variant, ProjectModel &m, ControllerLink &link, QObject *parent)
    : QObject(parent), readout(variant, m), link_(link)
{
    // Timer1 reports progress four times a second and Timer3 and Timer6 tick the readout every 100
    // ms; Timer2's interval comes from the readout and can change, which sync picks up.
    Timer1.setInterval(250);
    Timer3.setInterval(100);
    Timer6.setInterval(100);
    Timer2.setInterval(readout.Timer2_Interval);
    connect(&Timer1, &QTimer::timeout, this, [this] {
        if (progress)
            progress(readout.progress(linkClockMs()));
    });
    connect(&Timer3, &QTimer::timeout, this, [this] {
        // Each tick is followed by sync, so the timers follow whatever flags the tick changed.
        readout.Timer3_Tick();
        sync();
    });
    connect(&Timer6, &QTimer::timeout, this, [this] {
        readout.Timer6_Tick();
        sync();
    });
    // Timer2 and the link's arrivals drive the request/answer cycle as every
    // transfer's steps are driven; an answer is judged as soon as it is
    // complete, Timer2 only bounds the wait. Every port number of a monitor
    // names the serial port: the cycle uses the port that is open, whatever its number.
    steps_ = new TransferSteps(link_, Timer2,
                               {[this] { return readout.running(); },
                                [this](LinkIo &io) { show(readout.Timer2_Tick(io, linkClockMs())); },
                                [this](LinkIo &io) { show(readout.bytesArrived(io, linkClockMs())); }},
                               this);
    steps_->setLinkKind(1);
}

// Destroying the object stops the readout and, through sync, all four timers.
ReadoutTimers::~ReadoutTimers() { stop(); }

void ReadoutTimers::sync()
{
    // An enabled timer that is already running is left alone, keeping its phase; a disabled one is
    // stopped.
    const auto follow = [](QTimer &t, bool on) {
        if (on && !t.isActive())
            t.start();
        else if (!on)
            t.stop();
    };
    // A changed interval restarts an active Timer2: going from 100 to 200 ms, the next timeout
    // comes a full 200 ms later.
    if (Timer2.interval() != readout.Timer2_Interval) {
        // A new interval restarts the timer, as disabling, setting and enabling it does.
        Timer2.setInterval(readout.Timer2_Interval);
        if (Timer2.isActive())
            Timer2.start();
    }
    follow(Timer1, readout.Timer1_Enabled);
    follow(Timer2, readout.Timer2_Enabled);
    follow(Timer3, readout.Timer3_Enabled);
    follow(Timer6, readout.Timer6_Enabled);
}

TrendReadout::CommandResult ReadoutTimers::startOrStop(std::uint8_t address)
{
    // sync right after the command makes the timers reflect a start or stop at once.
    const TrendReadout::CommandResult r = readout.startOrStop(link_, address);
    sync();
    return r;
}

void ReadoutTimers::stop()
{
    readout.stop();
    sync();
}

void ReadoutTimers::tickTimersThatAreOn()
{
    // Active states are read before any tick, because each tick's sync may start or stop timers; a
    // timer started by the Timer3 tick waits for its own timeout rather than running in this same
    // call.
    const bool start = Timer3.isActive(), startDelay = Timer6.isActive(), cycle = Timer2.isActive();
    if (Timer1.isActive() && progress)
        progress(readout.progress(linkClockMs()));
    if (start) {
        readout.Timer3_Tick();
        sync();
    }
    if (startDelay) {
        readout.Timer6_Tick();
        sync();
    }
    if (cycle)
        cycleTick();
}

void ReadoutTimers::cycleTick() { steps_->tick(); }

void ReadoutTimers::show(const TrendReadout::Tick &t)
{
    // The timers follow first, so that no tick runs while a message is shown.
    sync();
    if (t.beep)
        QApplication::beep();
    // The window sets finished to its readoutEnded, so a finished readout schedules the drawing
    // pass.
    if (t.finished && finished)
        finished();
    if (!t.message.isEmpty() && stoppedByFailures)
        stoppedByFailures(t.message);
}

} // namespace pelmora
