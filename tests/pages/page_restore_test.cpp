// Restoring the page elements of an opened project onto the canvases.

#include "core/hosting/hosted_control.h"
#include "pages/builtin_pictures.h"
#include "pages/page_editor.h"
#include "pages/page_restore.h"
#include "pages/page_view.h"
#include "project/project_file.h"
#include "project/project_file_disk.h"
#include "project/project_menu.h"
#include "project/schema_view.h"
#include "support/fake_services.h"
#include "support/lumtor_registry.h"
#include "support/page_fixture.h"
#include "support/page_rig.h"
#include "ui/hosted_control_widget.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::pages;

namespace {

// Fixture for restoring page elements: each test runs with the temporary directory as the working
// directory and starts from a 16-page project of format version 6.
class PageRestoreTest : public test::WithFakes {
protected:
    void SetUp() override
    {
        test::WithFakes::SetUp();
        // Saved before the working directory changes so TearDown can put it back; otherwise later
        // tests would keep running inside a directory that QTemporaryDir deletes.
        savedDir_ = QDir::currentPath();
        ASSERT_TRUE(dir_.isValid());
        QDir::setCurrent(dir_.path());
        // The EightPage test lowers the page count after SetUp, so these values are only the
        // defaults.
        m.settings.Stranica_Count = 16;
        m.settings.Format_Version = 6;
    }
    void TearDown() override
    {
        // Runs the pending deleteLater deletions before the working directory is restored, while
        // the rig and the temporary directory still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QDir::setCurrent(savedDir_);
    }

    PageElements &el() { return w.editor.elements; }
    // SCADA_Picture is indexed by std::size_t, so the page number is cast before lookup.
    QLabel *canvas(int p) { return w.view.SCADA_Picture[static_cast<std::size_t>(p)]; }
    template <typename T> bool shownOn(T *widget, int page)
    {
        // isVisibleTo asks whether the widget would show if the canvas were shown, so elements on
        // pages whose tab is not current still count as shown; a null widget yields false rather
        // than a crash.
        return widget && widget->parentWidget() == canvas(page) && widget->isVisibleTo(canvas(page));
    }
    void writePicture(const QString &name, QSize size)
    {
        // A solid red PNG is enough for tests that only check that the restored picture is the
        // file's and has the file's size.
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::red);
        // ASSERT_TRUE in a void helper returns only from the helper, so a failed save marks the
        // test failed but the test body still continues.
        ASSERT_TRUE(img.save(dir_.filePath(name), "PNG"));
    }

    test::LumtorRegistry registry;
    // Members are destroyed in reverse order, so the rig's widgets go before the temporary
    // directory and the registry.
    QTemporaryDir dir_;
    test::PageRig w; // the page view and editor without the main window
    // Bound after w is constructed, because members are initialised in declaration order.
    ProjectModel &m = w.model;

private:
    QString savedDir_;
};

} // namespace

TEST_F(PageRestoreTest, EveryUsedSlotGetsItsControlAtItsIndexAndPlace)
{
    test::placeDemoPageElements(m);
    // Every check below reads the widgets this single call creates from the table that
    // placeDemoPageElements filled.
    restorePageElements(m, w.editor, w.view, w);

    // Numeric parameters: the slot number as a placeholder of the chosen width.
    ElementLabel *p7 = el().Parametr_Label(7);
    // ASSERT rather than EXPECT because the lines after it dereference p7.
    ASSERT_TRUE(shownOn(p7, 0));
    EXPECT_EQ(p7->caption(), QStringLiteral("0007"));
    EXPECT_EQ(p7->pos(), QPoint(180, 90));
    EXPECT_EQ(p7->captionFont().pointSize(), 14); // stored 18: 14 points bold
    EXPECT_TRUE(p7->captionFont().bold());
    EXPECT_EQ(p7->foreColor(), 0x0000FF);
    EXPECT_EQ(p7->borderStyle(), 1);
    ElementLabel *p5 = el().Parametr_Label(5);
    EXPECT_EQ(p5->caption(), QStringLiteral("05")); // the time format shows two characters
    // The stored digit count for slot 5 stays zero; the two-character caption does not come from
    // this field.
    EXPECT_EQ(m.pages.Parametr_Digits(0, 5), 0);
    EXPECT_EQ(el().Parametr_Label(33)->caption(), QStringLiteral("001")); // page 1, slot 1
    EXPECT_TRUE(shownOn(el().Parametr_Label(33), 1));

    // Text signals: position from the packed top, the template's caption until the blink tick.
    ElementLabel *ts = el().Text_Signal_Picture(3);
    ASSERT_TRUE(shownOn(ts, 0));
    EXPECT_EQ(ts->pos(), QPoint(130, 165));
    EXPECT_EQ(ts->caption(), QStringLiteral("Сигнализация"));
    EXPECT_EQ(ts->borderStyle(), 1);
    EXPECT_EQ(ts->captionFont().pointSize(), 14);
    // Calling the blink handler directly switches the text signal to its other caption without
    // waiting for a timer.
    w.editor.Signal_Timer_Miganie_SCADA_Timer();
    EXPECT_EQ(ts->caption(), QStringLiteral("Норма"));

    // Level bars: a vertical bar of height 151 has its upper half covered in the background.
    ElementLabel *bar = el().Level_Picture(4), *fill = el().Level_Picture_1(4);
    ASSERT_TRUE(shownOn(bar, 0));
    ASSERT_TRUE(shownOn(fill, 0));
    EXPECT_EQ(bar->geometry(), QRect(600, 90, 30, 151));
    EXPECT_EQ(fill->geometry().topLeft(), QPoint(600, 90));
    // Half of the 151-pixel bar is 75.5, so a fill of 75 or 76 pixels passes whichever way the
    // code rounds.
    EXPECT_NEAR(fill->height(), 75.5, 0.5);
    EXPECT_EQ(bar->backColor(), 0xFF8000);
    EXPECT_EQ(fill->backColor(), 0xFFFFFF);
    EXPECT_NEAR(el().Level_Picture_1(6)->width(), 75.5, 0.5); // horizontal: filled from the left
    EXPECT_EQ(el().Level_Picture_1(6)->backColor(), 0xFF8000);

    // Transitions: width by the field count, caption by the target code.
    EXPECT_EQ(el().Go_Block_Label(8)->caption(), QStringLiteral("5"));
    EXPECT_EQ(el().Go_Block_Label(8)->width(), 40);
    EXPECT_EQ(el().Go_Block_Label(9)->caption(), QStringLiteral("97"));
    EXPECT_EQ(el().Go_Block_Label(9)->width(), 100);
    EXPECT_EQ(el().Go_Block_Label(68)->caption(), QStringLiteral("98")); // page 2, target 220 of 16 pages

    // Figures: the stored type is the shape kind.
    FigureShape *circle = el().ShapePlus1(11);
    ASSERT_TRUE(shownOn(circle, 0));
    EXPECT_TRUE(circle->isCircle());
    EXPECT_EQ(circle->geometry(), QRect(440, 200, 90, 90));
    EXPECT_EQ(circle->lineColor(), 0x0000C0);
    EXPECT_EQ(circle->lineWidth(), 3);
    EXPECT_FALSE(el().ShapePlus1(10)->isCircle());
    EXPECT_TRUE(shownOn(el().ShapePlus1(65), 2));

    // Mechanisms: the picture of the code, or the fan impeller when its flag is set.
    ElementImage *pump = el().Ventilator_Picture(12);
    ASSERT_TRUE(shownOn(pump, 0));
    EXPECT_EQ(pump->geometry(), QRect(300, 230, 48, 48));
    // QPixmap has no equality operator, so pictures are compared as QImage.
    EXPECT_EQ(pump->picture().toImage(), builtin::PictureVent(8).toImage());
    ElementImage *fan = el().Ventilator_Picture(17);
    EXPECT_EQ(fan->picture().toImage(), builtin::Krylcatka_2().toImage());
    EXPECT_EQ(el().Ventilator_Picture(67)->picture().toImage(), builtin::Krylcatka_1().toImage());
    // Each impeller at its own size, the size the page upload draws it at.
    EXPECT_EQ(fan->size(), QSize(20, 20));
    // The picture equals the widget size, so the impeller is drawn without scaling.
    EXPECT_EQ(fan->picture().size(), fan->size());
    EXPECT_EQ(el().Ventilator_Picture(67)->size(), QSize(28, 28));
    EXPECT_EQ(el().Ventilator_Picture(67)->picture().size(), QSize(28, 28));

    // Static texts, also slot 64 of the page index no canvas shows.
    ElementLabel *title = el().Text_Label_Label(64);
    ASSERT_TRUE(shownOn(title, 0));
    EXPECT_EQ(title->caption(), QStringLiteral("Котел №1"));
    EXPECT_TRUE(title->captionFont().bold());
    EXPECT_EQ(title->captionFont().pointSize(), 18);
    EXPECT_EQ(title->foreColor(), 0x400000);
    // 1088 is 17 × 64, a page index beyond the 16 canvases; the label is created but stays hidden
    // under whatever parent it got.
    ASSERT_TRUE(el().Text_Label_Label.isLoaded(1088));
    EXPECT_FALSE(el().Text_Label_Label(1088)->isVisibleTo(el().Text_Label_Label(1088)->parentWidget()));

    // Graph window and clocks: index page + 1; the date 22 pixels below the time.
    EXPECT_TRUE(shownOn(el().Grafik_Image(1), 0));
    EXPECT_EQ(el().Grafik_Image(1)->geometry(), QRect(560, 290, 200, 120));
    EXPECT_TRUE(shownOn(el().Real_Clock(1), 0));
    EXPECT_EQ(el().Real_Time(1)->pos(), QPoint(700, 42));
    // Clock index 2 belongs to page 1, following the index-is-page-plus-one rule.
    EXPECT_TRUE(shownOn(el().Real_Clock(2), 1));
    EXPECT_EQ(el().Real_Clock(2)->pos(), QPoint(650, 40));

    // Control buttons: the built-in picture of the key type; key 13 ten pixels higher.
    EXPECT_EQ(el().Control_Image(13)->picture().toImage(), builtin::STOP_Image(1).toImage());
    EXPECT_EQ(el().Control_Image(14)->pos(), QPoint(270, 380));
    // The table still holds the stored Y of 390; only the widget is placed ten pixels higher.
    EXPECT_EQ(m.pages.Control_Coord_Y(0, 14), 390);

    // Menu items: the picture 7 left of and 13 above the text box.
    EXPECT_EQ(el().Menu_Text(2)->pos(), QPoint(100, 330));
    EXPECT_EQ(el().Menu_Image(2)->pos(), QPoint(93, 317));
    EXPECT_EQ(el().Menu_Text(2)->caption(), QStringLiteral("Насоси"));
    EXPECT_TRUE(shownOn(el().Menu_Text(9), 1));

    // Nothing else was loaded: the arrays hold their templates and these elements only.
    EXPECT_EQ(el().ShapePlus1.indexes(), (std::vector<int>{0, 10, 11, 65}));
    EXPECT_EQ(el().Ventilator_Picture.indexes(), (std::vector<int>{0, 12, 17, 33, 34, 67}));
    // The fake message service recorded nothing, so restoring reported no problems.
    EXPECT_TRUE(ui().messages.empty());
}

TEST_F(PageRestoreTest, IndicatorsGetTheirThreePropertiesAndUnpackedPlace)
{
    auto &t = m.pages;
    t.Signal_Used(2, 7) = 1;
    t.Signal_Coord_X(2, 7) = 33;
    t.Signal_Coord_Y(2, 7) = 1124; // top 100, list 1
    t.Signal_Razmer_X(2, 7) = 130; // 2 pixels, shape part 2
    t.Signal_Razmer_Y(2, 7) = 66;  // 2 pixels, shape part 1
    t.Signal_Color(2, 7) = 0x00FF00;
    t.Signal_Border_Style(2, 7) = 3;
    restorePageElements(m, w.editor, w.view, w);
    // Slot 7 of page 2 maps to index 2 × 32 + 7 = 71.
    hosting::HostedControl *s = el().Signal_Picture(71);
    ASSERT_NE(s, nullptr);
    // A hosted control is not itself a widget, so its parent canvas is checked through widgetOf.
    EXPECT_EQ(hosting::widgetOf(*s)->parentWidget(), canvas(2));
    // The geometry uses the unpacked top and sizes, not the raw table values.
    EXPECT_EQ(s->geometry(), QRect(33, 100, 2, 2));
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->property(QStringLiteral("Type_Signal"))->toInt(), 6);
    EXPECT_EQ(s->property(QStringLiteral("ForeColor"))->toLongLong(), 0x00FF00);
    EXPECT_EQ(s->property(QStringLiteral("Border_Style"))->toInt(), 3);
    // The table keeps the packed values.
    EXPECT_EQ(t.Signal_Coord_Y(2, 7), 1124);
}

TEST_F(PageRestoreTest, WarningLineIsPlacedHiddenAndPageOneIsCurrent)
{
    test::placeDemoPageElements(m);
    // Tab 5 is selected first so that the switch back to the first page can be observed.
    w.view.selectTab(5);
    restorePageElements(m, w.editor, w.view, w);
    EXPECT_EQ(w.Varning_Text->pos(), QPoint(202, 492));
    EXPECT_EQ(w.Varning_Text->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(w.Varning_Text->palette().color(QPalette::Base), QColor(255, 255, 0));
    // Hidden relative to the client area, whatever the state of the rig's top widget.
    EXPECT_FALSE(w.Varning_Text->isVisibleTo(w.Client));
    EXPECT_EQ(m.pages.Num_Stranica_SCADA, 0);
    EXPECT_EQ(w.view.SCADA_SSTab->Tab(), 0);
    // The load flag is expected to be cleared once restoring finishes.
    EXPECT_EQ(m.settings.Load_Project_Flag, 0);
    EXPECT_TRUE(ui().messages.empty());
}

TEST_F(PageRestoreTest, UserMechanismShowsPhaseZeroAtItsOwnSizeOrHides)
{
    auto &t = m.pages;
    // Both slots use picture number 22, but only slot 1 of page 3 (index 97) is checked below.
    for (int n : {1, 2}) {
        t.Vent_Used(3, n) = 1;
        t.Vent_Razmer_X(3, n) = 48, t.Vent_Razmer_Y(3, n) = 48;
        t.Vent_Picture_Num(3, n) = 22;
    }
    writePicture(QStringLiteral("phase0.png"), QSize(70, 30));
    t.Mechanizm_Gif_Name(0) = QStringLiteral("\\phase0.png");
    restorePageElements(m, w.editor, w.view, w);
    ElementImage *v = el().Ventilator_Picture(97);
    ASSERT_TRUE(shownOn(v, 3));
    // With the phase file present, the widget takes the file's 70×30 size instead of the stored
    // 48×48 and does not stretch.
    EXPECT_EQ(v->size(), QSize(70, 30));
    EXPECT_FALSE(v->stretch());

    // A phase file that is gone leaves the placeholder in sight.
    t.Mechanizm_Gif_Name(0) = QStringLiteral("\\gone.png");
    // Restoring again re-creates the element, so v is fetched anew after each call.
    restorePageElements(m, w.editor, w.view, w);
    v = el().Ventilator_Picture(97);
    ASSERT_TRUE(shownOn(v, 3));
    EXPECT_EQ(v->size(), QSize(48, 48));
    // A missing phase file falls back to the built-in picture of the stored number at the stored
    // size.
    EXPECT_EQ(v->picture().toImage(), builtin::PictureVent(22).toImage());
    EXPECT_FALSE(v->picture().isNull());

    // An empty phase name leaves the element loaded but hidden, with no picture.
    t.Mechanizm_Gif_Name(0).clear();
    restorePageElements(m, w.editor, w.view, w);
    v = el().Ventilator_Picture(97);
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->isVisibleTo(canvas(3)));
    EXPECT_TRUE(v->picture().isNull());
}

TEST_F(PageRestoreTest, ReopeningUnloadsTheOldElementsOfThePagesRead)
{
    test::placeDemoPageElements(m);
    restorePageElements(m, w.editor, w.view, w);
    ASSERT_TRUE(el().ShapePlus1.isLoaded(10));
    // QPointer becomes null when the widget is destroyed, so the old title can be checked without
    // a dangling pointer.
    QPointer<ElementLabel> oldTitle = el().Text_Label_Label(64);

    ProjectModel fresh;
    fresh.settings.Stranica_Count = 16;
    fresh.settings.Format_Version = 6;
    fresh.pages.Figura_Used(1, 1) = 1;
    fresh.pages.Figura_Razmer_X(1, 1) = 10, fresh.pages.Figura_Razmer_Y(1, 1) = 10;
    // Only the pages are copied from the fresh model, so the page count is set again on m's own
    // settings.
    m.pages = fresh.pages;
    m.settings.Stranica_Count = 16;
    restorePageElements(m, w.editor, w.view, w);
    // Figure slot 1 of page 1 is index 33; every demo figure is gone.
    EXPECT_EQ(el().ShapePlus1.indexes(), (std::vector<int>{0, 33}));
    EXPECT_TRUE(oldTitle.isNull());
    EXPECT_EQ(el().Text_Label_Label.indexes(), (std::vector<int>{0}));
    EXPECT_EQ(el().Real_Clock.indexes(), (std::vector<int>{0}));
}

TEST_F(PageRestoreTest, EightPageProjectCaptionsTransitionsByItsOwnRanges)
{
    m.settings.Stranica_Count = 8;
    auto &t = m.pages;
    // The page count is 8 here, and the expected captions below differ from those a 16-page
    // project gives for the same target codes.
    t.Go_Block_Used(0, 1) = 1, t.Go_Block_Target(0, 1) = 220;
    t.Go_Block_Used(0, 2) = 1, t.Go_Block_Target(0, 2) = 210;
    t.Go_Block_Used(0, 3) = 3, t.Go_Block_Target(0, 3) = 205;
    restorePageElements(m, w.editor, w.view, w);
    EXPECT_EQ(el().Go_Block_Label(1)->caption(), QStringLiteral("Тs"));
    EXPECT_EQ(el().Go_Block_Label(2)->caption(), QStringLiteral("12")); // the template's
    EXPECT_EQ(el().Go_Block_Label(3)->caption(), QStringLiteral("97"));
}

TEST_F(PageRestoreTest, ProjectFileWithElementsOfEveryKindOpensFromTheFileMenu)
{
    ProjectModel saved = m;
    test::placeDemoPageElements(saved);
    // The netlist named here does not exist, so opening the file produces exactly one message
    // about it.
    saved.settings.Name_Schema = dir_.filePath(QStringLiteral("absent.net"));
    const QString path = dir_.filePath(QStringLiteral("demo.prt"));
    ASSERT_TRUE(projectfile::saveProjectFile(saved, path).ok);
    // An element of the project open before, on a page the file carries.
    ASSERT_TRUE(el().ShapePlus1.load(300));

    // The file menu as the main window joins it to the views.
    SchemaView schemaView(m, w, w.view);
    // Both menu objects must outlive the trigger below, which runs the menu's load action through
    // the fake open dialog.
    ProjectMenu fileMenu(m, w, schemaView, w.view, w.editor);
    // The fake file dialog answers the next open request with this path.
    ui().openPaths.push_back(path);
    w.mnuLoad->trigger();

    EXPECT_FALSE(el().ShapePlus1.isLoaded(300));
    EXPECT_EQ(el().Parametr_Label(7)->caption(), QStringLiteral("0007"));
    EXPECT_EQ(el().Go_Block_Label(9)->caption(), QStringLiteral("97"));
    EXPECT_TRUE(el().ShapePlus1(11)->isCircle());
    EXPECT_EQ(el().Ventilator_Picture(17)->picture().toImage(), builtin::Krylcatka_2().toImage());
    EXPECT_EQ(el().Text_Label_Label(64)->caption(), QStringLiteral("Котел №1"));
    EXPECT_EQ(el().Menu_Image(2)->pos(), QPoint(93, 317));
    EXPECT_EQ(el().Real_Time(2)->pos(), QPoint(650, 62));
    EXPECT_EQ(w.view.SCADA_SSTab->TabCaption(2), QStringLiteral("Вентиляція"));
    hosting::HostedControl *arrow = el().Signal_Picture(2);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->property(QStringLiteral("Type_Signal"))->toInt(), 6);
    EXPECT_EQ(arrow->geometry(), QRect(80, 160, 30, 20));
    // The only message is the one about the netlist this test does not provide.
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_TRUE(ui().messages[0].text.contains(QStringLiteral("absent.net")));
}

TEST_F(PageRestoreTest, ProjectFileReadBackRestoresTheSameElements)
{
    ProjectModel saved = m;
    test::placeDemoPageElements(saved);
    // The model is prepared before writing, matching the order the save path uses.
    projectfile::prepareForSave(saved);
    const projectfile::WriteResult file = projectfile::writeProjectFile(saved);
    ASSERT_TRUE(file.ok) << file.reason.toStdString();

    // The file is read into a copy of m, and adoptProject then moves it into m, so a failed read
    // would leave m untouched.
    ProjectModel staging = m;
    // The temporary directory is passed as the project folder for names that are relative to the
    // project.
    const projectfile::ReadResult read = projectfile::readProjectFile(file.bytes, staging, dir_.path());
    ASSERT_TRUE(read.ok) << read.reason.toStdString();
    projectfile::adoptProject(m, std::move(staging));
    restorePageElements(m, w.editor, w.view, w);

    EXPECT_EQ(el().Parametr_Label(7)->caption(), QStringLiteral("0007"));
    EXPECT_EQ(el().Go_Block_Label(9)->caption(), QStringLiteral("97"));
    EXPECT_TRUE(el().ShapePlus1(11)->isCircle());
    EXPECT_EQ(el().Ventilator_Picture(17)->picture().toImage(), builtin::Krylcatka_2().toImage());
    EXPECT_EQ(el().Text_Label_Label(64)->caption(), QStringLiteral("Котел №1"));
    EXPECT_EQ(el().Menu_Image(2)->pos(), QPoint(93, 317));
    EXPECT_EQ(el().Real_Time(2)->pos(), QPoint(650, 62));
    hosting::HostedControl *arrow = el().Signal_Picture(2);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->property(QStringLiteral("Type_Signal"))->toInt(), 6);
    EXPECT_EQ(arrow->geometry(), QRect(80, 160, 30, 20));
}
