/*
 * Base for the trend monitor windows: TrendMonitorWindow owns the plot, the readout timers and the
 * shared controls a derived window places, and routes plot, cursor, scale and timer events to
 * hooks the derived window supplies, such as drawPass, fullRedraw and readoutEnded. A derived
 * constructor calls addFileMenu, then placeClient, then buildPlotArea, and creates its scale boxes
 * and check boxes before connectScaleBoxes and fillScaleBoxes, since each step uses widgets the
 * earlier ones made. Drawing runs in passes: callers clear the plot, set a channel range, and
 * either call Timer4_Timer directly or start the single-shot Timer4. Timer5 blinks the cursor line
 * while the cursor is shown.
 */
#include "monitors/monitor_window.h"

#include "core/model/project_model.h"
#include "core/services.h"
#include "ui/main_window_port.h"
#include "ui/window_frame.h"
#include "ui/window_registry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace pelmora {

TrendMonitorWindow::TrendMonitorWindow(PlotWindow window, ReadoutVariant variant, ProjectModel &m, MainWindowPort &main,
                                       const QString &objectName, const QString &title)
    : QWidget(nullptr), plot(window), timers(variant, m, main.link(), this), m_(m)
{
    setObjectName(objectName);
    frame_ = new WindowFrame(*this, main.mainWindow(), main.windows(), WindowFrameKind::Modeless);
    setWindowTitle(title);
    // A closed window is deleted; closing the registry first also deletes it through the destroyed
    // connection below.
    setAttribute(Qt::WA_DeleteOnClose);
    // The window works on the main window's model: it goes with the main
    // window's registry, which goes before the model and the link.
    connect(&main.windows(), &QObject::destroyed, this, [this] { delete this; });
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    // Timer4 fires once, 100 ms after it is started, and Timer4_Timer stops it too, so a direct
    // call cancels a pending pass.
    Timer4.setSingleShot(true);
    Timer4.setInterval(100);
    connect(&Timer4, &QTimer::timeout, this, [this] { Timer4_Timer(); });
    // Timer5 ticks every 50 ms from the moment the window is built.
    Timer5.setInterval(50);
    connect(&Timer5, &QTimer::timeout, this, [this] { Timer5_Timer(); });
    Timer5.start();

    // Progress is scaled by 100 into the bar: with a bar range of 0 to 1500, a progress of 15
    // fills it.
    timers.progress = [this](float v) { ProgressBar1->setValue(static_cast<int>(v * 100.0f)); };
    timers.finished = [this] { readoutEnded(); };

    const PlotLayout &l = plot.layout();
    // Zoom and line style start from the layout of this kind of plot window.
    plot.zoom = l.zoomAtLoad;
    plot.steps = l.stepsAtLoad;
}

TrendMonitorWindow::~TrendMonitorWindow()
{
    timers.stop();
    // A pass that was scheduled but never ran left the wait cursor pushed; it is popped so the
    // application cursor does not stay stuck.
    if (waitUntilPass_)
        QApplication::restoreOverrideCursor();
}

// The character the user's locale writes between whole and fractional parts, used in the scale
// boxes and cursor values.
QChar TrendMonitorWindow::decimalPoint() { return QLocale().decimalPoint().front(); }

QLabel *TrendMonitorWindow::label(QWidget *parent, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->move(x, y);
    // The label is sized to its text, so besideLabel can read its right edge.
    l->adjustSize();
    return l;
}

QLineEdit *TrendMonitorWindow::box(QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h)
{
    auto *b = new QLineEdit(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, y, w, h);
    return b;
}

void TrendMonitorWindow::besideLabel(QWidget *box, const QLabel *text)
{
    // A box that overlaps its label is moved 4 pixels past the label's right edge and shrunk by
    // the overlap, never below 36: a label ending at 280 moves a box at x 226, width 56, to 284
    // with width max(56 - 58, 36) = 36.
    const int right = text->geometry().right() + 4;
    if (box->x() < right)
        box->setGeometry(right, box->y(), std::max(box->width() - (right - box->x()), 36), box->height());
}

QCheckBox *TrendMonitorWindow::tick(QWidget *parent, const char *name, int x, int y)
{
    auto *c = new QCheckBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(x, y, 16, 16);
    return c;
}

TrendMonitorWindow::FileMenu TrendMonitorWindow::addFileMenu(const char *saveName, const char *openName)
{
    menuBar = new QMenuBar(this);
    QMenu *file = menuBar->addMenu(QStringLiteral("&Файл"));
    FileMenu f{file->addAction(QStringLiteral("&Зберегти")), file->addAction(QStringLiteral("&Відкрити"))};
    f.save->setObjectName(QLatin1String(saveName));
    f.open->setObjectName(QLatin1String(openName));
    return f;
}

void TrendMonitorWindow::placeClient()
{
    const PlotLayout &l = plot.layout();
    // Layout sizes are in twips, 15 to a pixel: 19995 twips gives 1333 pixels.
    const QSize size(l.windowWidthTwips / 15, l.windowHeightTwips / 15);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setMenuBar(menuBar);
    clientArea = new QScrollArea(this);
    clientArea->setObjectName(QStringLiteral("clientArea"));
    clientArea->setFrameShape(QFrame::NoFrame);
    client = new QWidget;
    client->setObjectName(QStringLiteral("client"));
    // client keeps its full size; when the window is fitted smaller, the scroll area scrolls over
    // it.
    client->setFixedSize(size);
    clientArea->setWidget(client);
    column->addWidget(clientArea);
    // The window's height adds the menu bar's height to the client's.
    setFixedSize(size.width(), size.height() + menuBar->sizeHint().height());
    // 1333 pixels wide: wider than many screens.
    frame_->fitToScreen(*clientArea);
}

void TrendMonitorWindow::buildPlotArea()
{
    area = std::make_unique<PlotArea>(plot, client);
    connect(area->HScroll1, &QScrollBar::valueChanged, this, [this](int v) { HScroll1_Scroll(v); });
    area->Grafik_Tesk->doubleClicked = [this] { Grafik_Tesk_DblClick(); };
    area->LineCursor1->pressed = [this](QPoint p) { LineCursor1_MouseDown(p); };
    area->LineCursor1->moved = [this](QPoint p, bool left) { LineCursor1_MouseMove(p, left); };
    area->LineCursor1->released = [this] { LineCursor1_MouseUp(); };
    Cur_Ekran = new QLabel(area->Grafik_Tesk);
    Cur_Ekran->setObjectName(QStringLiteral("Cur_Ekran"));
    Cur_Ekran->hide();
    // The percent labels come from the plot window's kind and sit on client, outside the clipped
    // picture.
    for (const TextAt &t : percentLabels(plot.window()))
        label(client, t.text, t.x, t.y);
}

void TrendMonitorWindow::connectScaleBoxes()
{
    connect(Type_Grafik, &QCheckBox::clicked, this, [this] { Type_Grafik_Click(); });
    connect(Cur_OFF_ON, &QCheckBox::clicked, this, [this] { Cur_OFF_ON_Click(); });
    connect(Mashtab_Y_min, &QLineEdit::textChanged, this, [this] { Mashtab_Y_Change(Mashtab_Y_min); });
    connect(Mashtab_Y_max, &QLineEdit::textChanged, this, [this] { Mashtab_Y_Change(Mashtab_Y_max); });
    connect(Mashtab_Y_min, &QLineEdit::returnPressed, this, [this] { Mashtab_Y_Enter(false); });
    connect(Mashtab_Y_max, &QLineEdit::returnPressed, this, [this] { Mashtab_Y_Enter(true); });
}

void TrendMonitorWindow::fillScaleBoxes()
{
    // Both boxes show the scale of scaleChannel, written with the locale's decimal point.
    Mashtab_Y_min->setText(cursorValueText(m_.monitors.Grafik_Min(scaleChannel()), decimalPoint()));
    Mashtab_Y_max->setText(cursorValueText(m_.monitors.Grafik_Max(scaleChannel()), decimalPoint()));
}

void TrendMonitorWindow::clearPlot()
{
    plot.clear();
    // After clear only the time grid is left, laid out by gridCycle.
    plot.drawTimeGrid(gridCycle());
}

void TrendMonitorWindow::hourglassUntilPass()
{
    // exchange makes only the first call push the wait cursor; later calls before the pass do
    // nothing, so Timer4_Timer has exactly one push to pop.
    if (!std::exchange(waitUntilPass_, true))
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TrendMonitorWindow::Timer4_Timer()
{
    // Stopping first makes a direct call cancel any pending Timer4 pass.
    Timer4.stop();
    drawPass();
    area->Grafik_Tesk->update();
    // The cursor is popped only if hourglassUntilPass pushed it.
    if (std::exchange(waitUntilPass_, false))
        QApplication::restoreOverrideCursor();
}

void TrendMonitorWindow::Type_Grafik_Click()
{
    // A ticked box draws steps instead of lines, and the whole plot is drawn again.
    plot.steps = Type_Grafik->isChecked();
    fullRedraw();
}

void TrendMonitorWindow::HScroll1_Scroll(int value) { area->scrollTo(value); }

void TrendMonitorWindow::grabCursor(QPoint at)
{
    grabX_ = at.x();
    // The drag flag stays set while the cursor is held; the derived window's mouse-up clears it.
    m_.monitors.Cursor_Drag_Flag = 1;
    area->LineCursor->show();
}

std::optional<CursorPlace> TrendMonitorWindow::dragCursorTo(QPoint at, bool left)
{
    if (!left) {
        Cur_Ekran->hide();
        return std::nullopt;
    }
    // The new place comes from the handle's x, the grab point and the pointer's x at the current
    // zoom.
    const CursorPlace place = dragCursor(area->LineCursor1->x(), grabX_, at.x(), plot.zoom);
    area->placeCursor(place.handleLeft, place.lineLeft);
    return place;
}

void TrendMonitorWindow::showCaption(const QString &text, std::int32_t colour, int lineLeft, int y)
{
    const CaptionPlace cap = captionPlace(plot.window(), lineLeft, y);
    Cur_Ekran->setText(text);
    paintText(*Cur_Ekran, colour);
    Cur_Ekran->adjustSize();
    Cur_Ekran->move(cap.left, cap.top);
    Cur_Ekran->show();
    Cur_Ekran->raise();
}

void TrendMonitorWindow::Timer5_Timer()
{
    // No value leaves the line's visibility as it is.
    if (const std::optional<bool> visible = cursorBlinkTick(m_.monitors))
        area->LineCursor->setVisible(*visible);
}

void TrendMonitorWindow::Cur_OFF_ON_Click()
{
    const bool on = Cur_OFF_ON->isChecked();
    area->LineCursor->setVisible(on);
    area->LineCursor1->setVisible(on);
    // Blinking runs only while the cursor is shown, so Timer5 cannot show a line the user switched
    // off.
    if (on)
        Timer5.start();
    else
        Timer5.stop();
}

void TrendMonitorWindow::Mashtab_Y_Change(QLineEdit *box)
{
    // The check runs on every change of text, before Enter commits a value.
    if (scaleTextWarns(box->text()))
        showMessage(QString::fromUtf16(kScaleWarning), MsgIcon::Exclamation);
}

void TrendMonitorWindow::Mashtab_Y_Enter(bool max)
{
    // Text that does not parse leaves the scale unchanged and skips the redraw.
    const std::optional<float> v = scaleTextValue((max ? Mashtab_Y_max : Mashtab_Y_min)->text());
    if (!v)
        return;
    (max ? m_.monitors.Grafik_Max : m_.monitors.Grafik_Min)(scaleChannel()) = *v;
    fullRedraw();
}

} // namespace pelmora
