// From a new project to the same file again, through the windows: a new
// project on the demo netlist, saved, opened in a fresh main window, saved
// again. Also what opening does to the page tabs and the controller link, that
// the block parameters set in the dialogs come back when a project is opened,
// and that opening or creating a project gives the same project whatever was
// open before.

#include "blockparams/com_terminal.h"
#include "blockparams/property_block.h"
#include "core/cp1251.h"
#include "link/controller_link.h"
#include "mainwindow/config_scada.h"
#include "pages/page_editor.h"
#include "pages/page_view.h"
#include "project/config_project.h"
#include "project/project_file_layout.h"
#include "project/project_menu.h"
#include "project/schema_view.h"
#include "project/startup.h"
#include "schema/schema_import.h"
#include "support/block_records.h"
#include "support/fake_services.h"
#include "support/lumtor_registry.h"
#include "support/netlist_builder.h"
#include "support/project_fixture.h"
#include "upload/schema_frames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace pelmora;
using namespace Qt::StringLiterals;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A netlist other than the demo's, whose blocks lie where the demo's do and
// fill other entries of the parameter pools.
QByteArray otherNetlist()
{
    test::NetlistBuilder n;
    n.block(1, u"D_INPUT_ENCODER"_s, {u"3"_s});
    n.block(2, u"SUM2_3"_s, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s});
    n.block(3, u"RS485"_s, {u"2"_s, u"19200"_s});
    n.block(4, u"PID_RELAY"_s, {u"11"_s, u"12"_s, u"13"_s, u"14"_s, u"15"_s, u"16"_s, u"17"_s});
    n.net({test::U(1, 1), test::U(2, 1)});
    return n.bytes();
}

// Every entry of both parameter pools changed, as the parameter dialogs of a
// project edited everywhere leave them.
void editEveryParameter(ProjectModel &m)
{
    auto &s = m.schema;
    for (int i = decltype(s.Parametr_Value)::lo; i <= decltype(s.Parametr_Value)::hi; ++i)
        s.Parametr_Value(i) = static_cast<float>(1 + i % 9);
    for (int i = decltype(s.Parametr_Name)::lo; i <= decltype(s.Parametr_Name)::hi; ++i)
        s.Parametr_Name(i) = u"т%1"_s.arg(i % 7);
}

// The parameter dialog of a block as a click on its picture opens it: block b
// is picture b + 8, the GRA block picture 2.
PropertyBLOCK &blockDialog(Config_SCADA &w, int picture)
{
    w.schemaView->Block_IMAGE_Click(picture);
    PropertyBLOCK *d = w.windows().find<PropertyBLOCK>();
    EXPECT_NE(d, nullptr);
    return *d;
}

// Typed over the box's text, as one key press that gives the whole text.
void typeInto(QLineEdit *box, const QString &text)
{
    box->selectAll();
    QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, text, Qt::NoModifier);
}

void choose(QComboBox *list, int item)
{
    list->setCurrentIndex(item);
    emit list->activated(item);
}

void closeWithOk(PropertyBLOCK &d)
{
    d.Ok_Property_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Rows of every kind edited in the parameter dialogs of the demo's blocks: a
// number, a list and a name row, on channels chosen by their selector rows,
// and a Modbus request of the RS4 block.
void editDemoBlocksInTheirDialogs(Config_SCADA &w)
{
    {
        PropertyBLOCK &d = blockDialog(w, 1 + 8); // A_I, input 1
        typeInto(d.Value_Text[4], u"700"_s);      // "Шкала max" 600
        choose(d.Value_Combo[2], 7);              // "Тип входу"
        closeWithOk(d);
    }
    {
        PropertyBLOCK &d = blockDialog(w, 3 + 8); // D_O, output 1
        choose(d.Value_Combo[2], 1);              // "Тип": "ШІМ"
        closeWithOk(d);
    }
    {
        PropertyBLOCK &d = blockDialog(w, 4 + 8); // S_P
        typeInto(d.Value_Text[0], u"Подача"_s);
        typeInto(d.Value_Text[1], u"57,5"_s);
        closeWithOk(d);
    }
    {
        PropertyBLOCK &d = blockDialog(w, 6 + 8); // CMP
        typeInto(d.Value_Text[0], u"85"_s);
        closeWithOk(d);
    }
    {
        PropertyBLOCK &d = blockDialog(w, 11 + 8); // LOG, channel 2
        choose(d.Value_Combo[0], 1);
        choose(d.Value_Combo[1], 0);
        typeInto(d.Value_Text[3], u"4"_s);
        closeWithOk(d);
    }
    {
        PropertyBLOCK &d = blockDialog(w, 2); // GRA, channel 4
        choose(d.Value_Combo[0], 3);
        typeInto(d.Value_Text[5], u"Тиск"_s);
        typeInto(d.Value_Text[4], u"16"_s);
        closeWithOk(d);
    }
    {
        PropertyBLOCK &d = blockDialog(w, 13 + 8); // RS4 in the Modbus mode
        QTest::mouseClick(d.Bl_Image, Qt::LeftButton);
        Com_Terminal *requests = d.comTerminal();
        ASSERT_NE(requests, nullptr);
        requests->Check1[2]->setChecked(!requests->Check1[2]->isChecked());
        requests->Check1_Click(2);
        requests->ADR_MODBUS[2]->setText(u"300"_s);
        requests->Ok_Go_Block_Click();
        closeWithOk(d);
    }
}

class EndToEnd : public test::WithFakes {
protected:
    void SetUp() override
    {
        test::WithFakes::SetUp();
        previousDir = QDir::currentPath();
        ASSERT_TRUE(work.isValid());
        ASSERT_TRUE(QDir(work.path()).mkpath(u"a"_s));
        ASSERT_TRUE(QDir(work.path()).mkpath(u"b"_s));
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(PELMORA_EXAMPLES_DIR "/demo_schema.net"), work.filePath(u"demo_schema.net"_s)));
    }
    void TearDown() override { QDir::setCurrent(previousDir); }

    // The opened projects hold indicator elements, which are Lumtor controls.
    test::LumtorRegistry lumtor;

    // "&Створити проект" with a netlist (the demo's unless named) and the page count chosen.
    void newProject(Config_SCADA &w, bool eightPages, const QString &netlist = QString())
    {
        w.projectSettings->mnuNEW_Click();
        Config_Project &dlg = w.projectSettings->dialog();
        dlg.Name_Project_Text->setText(u"Демо"_s);
        ui().openPaths.push_back(netlist.isEmpty() ? work.filePath(u"demo_schema.net"_s) : netlist);
        dlg.Load_Key_SCHEMA_Click();
        dlg.Combo3->setCurrentIndex(eightPages ? 1 : 0);
        dlg.Ok_Click();
    }

    QTemporaryDir work;
    QString previousDir;
};

} // namespace

TEST_F(EndToEnd, NewProjectSavedOpenedAndSavedAgainGivesTheSameFile)
{
    for (const bool eight : {false, true}) {
        SCOPED_TRACE(eight);
        const QString first = work.filePath(eight ? u"a/demo8.prt"_s : u"a/demo16.prt"_s);
        const QString second = work.filePath(eight ? u"b/demo8.prt"_s : u"b/demo16.prt"_s);
        {
            Config_SCADA w;
            newProject(w, eight);
            ASSERT_EQ(w.model().settings.Stranica_Count, eight ? 8 : 16);
            ASSERT_NE(w.model().schema.Block_Type(97), 0);
            w.model().pages.Stranica_Name(1) = u"Котел"_s;
            ui().savePaths.push_back(first);
            w.projectMenu->mnuSave_Click(); // answers Yes to the name question
            ASSERT_TRUE(QFile::exists(first));
            EXPECT_TRUE(QFile::exists(work.filePath(u"a/demo_schema.net"_s)));
        }
        QDir::setCurrent(previousDir);
        ui().reset();
        Config_SCADA fresh;
        ui().openPaths.push_back(first);
        fresh.projectMenu->mnuLoad_Click();
        EXPECT_EQ(fresh.model().settings.Name_Schema, work.filePath(u"a/demo_schema.net"_s));
        EXPECT_EQ(fresh.model().pages.Stranica_Name(1), u"Котел"_s);
        ui().savePaths.push_back(second);
        fresh.projectMenu->mnuSave_Click();
        EXPECT_TRUE(fileBytes(first) == fileBytes(second));
        EXPECT_FALSE(fileBytes(second).isEmpty());
        ui().reset();
    }
}

TEST_F(EndToEnd, OpeningSetsTheTabsTheCanvasesAndTheLink)
{
    // A project of version 6 over the demo netlist, with a background picture
    // for page 1 and a TCP client link to a local server.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(work.filePath(u"a/fon0.gif"_s), "PNG"));
    const QString path = work.filePath(u"a/tabs.prt"_s);
    {
        Config_SCADA w;
        newProject(w, true);
        ProjectModel &m = w.model();
        for (int k = 0; k <= 15; ++k)
            m.pages.Stranica_Name(k) = u"Стор %1"_s.arg(k);
        m.pages.Stranica_Fon_Name(0) = u"\\fon0.gif"_s;
        m.pages.Stranica_Fon_Name(8) = work.filePath(u"a/fon0.gif"_s);
        m.pages.Stranica_Fon_Flag(0) = 1;
        m.pages.Stranica_Fon_Color(3) = 0x00FF8040;
        m.settings.Num_COM_Link = 9;
        m.settings.Adr_IP = u"127.0.0.1"_s;
        m.settings.Port_IP = server.serverPort();
        ui().savePaths.push_back(path);
        w.projectMenu->mnuSave_Click();
    }
    ui().reset();
    Config_SCADA w;
    ui().openPaths.push_back(path);
    w.projectMenu->mnuLoad_Click();
    EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(u' ').toStdString();
    PageView &view = *w.pageView;
    EXPECT_EQ(view.SCADA_SSTab->TabCaption(0), u"Стор 0"_s);
    EXPECT_EQ(view.SCADA_SSTab->TabCaption(15), u"Стор 15"_s);
    EXPECT_EQ(view.SCADA_SSTab->Tab(), 0);
    EXPECT_EQ(w.model().pages.Num_Stranica_SCADA, 0);
    EXPECT_FALSE(view.SCADA_Picture[0]->pixmap().isNull());
    EXPECT_EQ(view.SCADA_Picture[3]->palette().color(QPalette::Window), QColor(0x40, 0x80, 0xFF));
    EXPECT_NE(w.link().tcpClient().state(), QAbstractSocket::UnconnectedState);
    EXPECT_EQ(w.model().settings.TCP_Server, 0);

    // A serial project closes the client again.
    w.model().settings.Num_COM_Link = 2;
    ui().savePaths.push_back(path);
    w.projectMenu->mnuSave_Click();
    ui().openPaths.push_back(path);
    w.projectMenu->mnuLoad_Click();
    EXPECT_EQ(w.link().tcpClient().state(), QAbstractSocket::UnconnectedState);
}

TEST_F(EndToEnd, TheDemoProjectOpensAndSavesBackUnchanged)
{
    const QString demo = work.filePath(u"a/demo_project.prt"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELMORA_EXAMPLES_DIR "/demo_project.prt"), demo));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(PELMORA_EXAMPLES_DIR "/demo_schema.net"), work.filePath(u"a/demo_schema.net"_s)));
    Config_SCADA w;
    ui().openPaths.push_back(demo);
    w.projectMenu->mnuLoad_Click();
    EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(u' ').toStdString();
    const ProjectModel &m = w.model();
    EXPECT_EQ(m.settings.Format_Version, 6);
    EXPECT_EQ(m.settings.Stranica_Count, 16);
    EXPECT_EQ(m.pages.Stranica_Name(0), u"Котельня"_s);
    EXPECT_EQ(m.pages.Parametr_Num_Block(0, 1), 1);
    EXPECT_EQ(m.schema.Block_Type(10), type::ALG);
    // The stored program came back into the ALGORITHM block through the import.
    EXPECT_GT(m.alg.Alg_Size, 0);
    EXPECT_EQ(m.schema.Parametr_Name(m.schema.Parametr_Name_Start(10)), m.schema.ALGORITHM_Parametr(0, 0));
    ui().savePaths.push_back(work.filePath(u"b/demo_project.prt"_s));
    w.projectMenu->mnuSave_Click();
    EXPECT_TRUE(fileBytes(demo) == fileBytes(work.filePath(u"b/demo_project.prt"_s)));
}

// A user mechanism whose phase picture was chosen from another folder: the
// save copies the picture beside the project, and the project folder moved
// elsewhere opens with the mechanism showing that picture.
TEST_F(EndToEnd, TheMechanismsPhasePictureTravelsWithTheProject)
{
    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    QImage phase(30, 20, QImage::Format_RGB32);
    phase.fill(Qt::blue);
    const QString chosen = pictures.filePath(u"лопать.png"_s);
    ASSERT_TRUE(phase.save(chosen, "PNG"));
    const QString saved = work.filePath(u"a/mech.prt"_s);
    {
        Config_SCADA w;
        newProject(w, false);
        auto &t = w.model().pages;
        t.Vent_Used(0, 1) = 1;
        t.Vent_Coord_X(0, 1) = 100, t.Vent_Coord_Y(0, 1) = 50;
        t.Vent_Razmer_X(0, 1) = 48, t.Vent_Razmer_Y(0, 1) = 48;
        t.Vent_Picture_Num(0, 1) = 22;
        // As the phase editor records a chosen file.
        t.Mechanizm_Gif_Name(0) = u"\\лопать.png"_s;
        t.Mechanizm_Gif_Source(0) = chosen;
        ui().savePaths.push_back(saved);
        w.projectMenu->mnuSave_Click();
        ASSERT_TRUE(QFile::exists(saved));
        EXPECT_TRUE(QFile::exists(work.filePath(u"a/лопать.png"_s)));
        EXPECT_EQ(ui().messageTexts().filter(u"лопать"_s), QStringList());
    }
    QDir::setCurrent(previousDir);
    ASSERT_TRUE(QDir(work.path()).rename(u"a"_s, u"moved"_s));
    ui().reset();
    Config_SCADA fresh;
    ui().openPaths.push_back(work.filePath(u"moved/mech.prt"_s));
    fresh.projectMenu->mnuLoad_Click();
    const pelmora::pages::ElementImage *v = fresh.pageEditor->elements.Ventilator_Picture(1);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->isVisibleTo(fresh.pageView->SCADA_Picture[0]));
    EXPECT_EQ(v->picture().toImage().convertToFormat(QImage::Format_RGB32), phase);
    EXPECT_EQ(v->size(), QSize(30, 20));
}

// Opening the demo gives the same project whatever was open before: the file
// saved after opening it and the schema frames a write of it sends are those
// of the demo opened first. Before it: a project whose netlist is missing (its
// file fills the pools), a project over another netlist and a new project from
// another netlist, each with every parameter entry edited.
TEST_F(EndToEnd, TheDemoOpensAlikeWhateverWasOpenBefore)
{
    ASSERT_TRUE(QDir(work.path()).mkpath(u"lost"_s));
    ASSERT_TRUE(QDir(work.path()).mkpath(u"other"_s));
    ASSERT_TRUE(QDir(work.path()).mkpath(u"out"_s));
    const QString demo = work.filePath(u"a/demo_project.prt"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELMORA_EXAMPLES_DIR "/demo_project.prt"), demo));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(PELMORA_EXAMPLES_DIR "/demo_schema.net"), work.filePath(u"a/demo_schema.net"_s)));
    const QString otherNet = work.filePath(u"other/other.net"_s);
    {
        QFile f(otherNet);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(otherNetlist());
    }

    struct Opened {
        QByteArray file;
        SchemaFrames frames;
        QStringList messages; // shown while the demo was opened
    };
    int saves = 0;
    // Opens the demo (the answers to any question queued before), then saves it.
    auto openDemo = [&](Config_SCADA &w) {
        ui().openPaths.push_back(demo);
        w.projectMenu->mnuLoad_Click();
        Opened o;
        o.messages = ui().messageTexts();
        o.frames = Schema_Frame(w.model());
        const QString out = work.filePath(u"out/%1.prt"_s.arg(saves++));
        ui().savePaths.push_back(out);
        w.projectMenu->mnuSave_Click();
        o.file = fileBytes(out);
        return o;
    };

    Opened first;
    {
        Config_SCADA w;
        first = openDemo(w);
        ASSERT_EQ(first.messages, QStringList());
        ASSERT_TRUE(first.frames.ok()) << first.frames.error.toStdString();
        ASSERT_FALSE(first.file.isEmpty());
    }

    // The demo with every parameter edited, saved where its netlist is then missing.
    const QString lost = work.filePath(u"lost/lost.prt"_s);
    {
        Config_SCADA w;
        ui().openPaths.push_back(demo);
        w.projectMenu->mnuLoad_Click();
        editEveryParameter(w.model());
        ui().savePaths.push_back(lost);
        ASSERT_TRUE(w.projectMenu->mnuSave_Click());
        ASSERT_TRUE(QFile::remove(work.filePath(u"lost/demo_schema.net"_s)));
    }
    // A project over the other netlist.
    const QString other = work.filePath(u"other/other.prt"_s);
    {
        Config_SCADA w;
        newProject(w, true, otherNet);
        ui().savePaths.push_back(other);
        ASSERT_TRUE(w.projectMenu->mnuSave_Click());
    }

    struct Before {
        const char *what;
        std::function<void(Config_SCADA &)> open;
        QStringList messages; // the messages the opening of the demo after it shows
    };
    const QString saveChanges = QString::fromUtf16(kSaveChanges);
    const Before befores[] = {
        {"a project without its netlist",
         [&](Config_SCADA &w) {
             ui().openPaths.push_back(lost);
             w.projectMenu->mnuLoad_Click();
             ASSERT_TRUE(w.model().schema.Netlist_Not_Loaded);
         },
         {}},
        {"a project over another netlist",
         [&](Config_SCADA &w) {
             ui().openPaths.push_back(other);
             w.projectMenu->mnuLoad_Click();
             ASSERT_EQ(w.model().schema.Block_Type(4), type::PID);
             editEveryParameter(w.model());
             ui().answers.push_back(MsgAnswer::No);
         },
         {saveChanges}},
        {"a new project from another netlist",
         [&](Config_SCADA &w) {
             newProject(w, false, otherNet);
             ASSERT_EQ(w.model().schema.Block_Type(4), type::PID);
             editEveryParameter(w.model());
             ui().answers.push_back(MsgAnswer::No);
         },
         {saveChanges}},
    };
    for (const Before &before : befores) {
        SCOPED_TRACE(before.what);
        ui().reset();
        Config_SCADA w;
        before.open(w);
        ui().messages.clear();
        const Opened after = openDemo(w);
        EXPECT_EQ(test::toStd(after.messages), test::toStd(before.messages));
        EXPECT_TRUE(after.frames.ok()) << after.frames.error.toStdString();
        for (std::size_t k = 0; k < first.frames.frame.size(); ++k)
            EXPECT_TRUE(after.frames.frame[k] == first.frames.frame[k]) << "frame " << k;
        EXPECT_TRUE(after.file == first.file);
    }
}

// A new project from the demo netlist sends the schema of one made first,
// whatever project, edited everywhere, was open before.
TEST_F(EndToEnd, ANewProjectIsAlikeWhateverWasOpenBefore)
{
    SchemaFrames first;
    {
        Config_SCADA w;
        newProject(w, false);
        first = Schema_Frame(w.model());
        ASSERT_TRUE(first.ok()) << first.error.toStdString();
    }
    const QString otherNet = work.filePath(u"other.net"_s);
    {
        QFile f(otherNet);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(otherNetlist());
    }
    Config_SCADA w;
    newProject(w, true, otherNet);
    editEveryParameter(w.model());
    ui().reset();
    ui().answers.push_back(MsgAnswer::No);
    newProject(w, false);
    EXPECT_EQ(ui().messageTexts(), QStringList{QString::fromUtf16(kSaveChanges)});
    const SchemaFrames again = Schema_Frame(w.model());
    EXPECT_TRUE(again.ok()) << again.error.toStdString();
    for (std::size_t k = 0; k < first.frame.size(); ++k)
        EXPECT_TRUE(again.frame[k] == first.frame[k]) << "frame " << k;
}

// Block parameters set in the dialogs come back when the project is opened
// again, in a fresh window and in the one that saved it: saving again gives
// the saved file byte for byte, a schema write sends the frames it sent before
// the save, and the opened project has no changes to save. With the netlist
// changed beside the file (a block of another variant, a block retyped),
// those two blocks take the netlist's values and the others keep the file's.
TEST_F(EndToEnd, BlockParametersSetInTheDialogsComeBackWhenTheProjectIsOpened)
{
    const QString demo = work.filePath(u"a/demo_project.prt"_s);
    const QString netlist = work.filePath(u"a/demo_schema.net"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELMORA_EXAMPLES_DIR "/demo_project.prt"), demo));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELMORA_EXAMPLES_DIR "/demo_schema.net"), netlist));
    const QString edited = work.filePath(u"a/edited.prt"_s);

    Config_SCADA w;
    ui().openPaths.push_back(demo);
    w.projectMenu->mnuLoad_Click();
    const ProjectModel opened = w.model();
    editDemoBlocksInTheirDialogs(w);
    ASSERT_TRUE(ui().messages.empty()) << ui().messageTexts().join(u" | "_s).toStdString();
    const ProjectModel set = w.model();
    const auto &s = set.schema;
    ASSERT_FLOAT_EQ(s.Parametr_Value(s.Parametr_Value_Start(1) + 9), 700.0f);
    for (int b : {1, 3, 4, 6, 11, 13, 98})
        ASSERT_FALSE(test::blockParameters(set, b) == test::blockParameters(opened, b)) << "block " << b;
    const SchemaFrames sent = Schema_Frame(set);
    ASSERT_TRUE(sent.ok()) << sent.error.toStdString();
    ui().savePaths.push_back(edited);
    ASSERT_TRUE(w.projectMenu->mnuSave_Click());
    const QByteArray saved = fileBytes(edited);

    Config_SCADA fresh;
    struct Way {
        const char *what;
        Config_SCADA &window;
    };
    int saves = 0;
    for (const Way &way : {Way{"a fresh window", fresh}, Way{"the window that saved it", w}}) {
        SCOPED_TRACE(way.what);
        ui().reset();
        ui().openPaths.push_back(edited);
        way.window.projectMenu->mnuLoad_Click();
        EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(u" | "_s).toStdString();
        for (int b = 1; b <= 99; ++b)
            EXPECT_TRUE(test::blockParameters(way.window.model(), b) == test::blockParameters(set, b)) << "block " << b;
        const SchemaFrames again = Schema_Frame(way.window.model());
        ASSERT_TRUE(again.ok()) << again.error.toStdString();
        for (std::size_t k = 0; k < sent.frame.size(); ++k)
            EXPECT_TRUE(again.frame[k] == sent.frame[k]) << "frame " << k;
        EXPECT_TRUE(way.window.projectMenu->askToSaveChanges());
        EXPECT_TRUE(ui().messages.empty()) << "nothing asked";
        const QString out = work.filePath(u"b/%1.prt"_s.arg(saves++));
        ui().savePaths.push_back(out);
        ASSERT_TRUE(way.window.projectMenu->mnuSave_Click());
        EXPECT_TRUE(fileBytes(out) == saved);
    }

    // The schematic changed: SUM U9 drawn as another variant, U14 a DIV.
    QByteArray changed = fileBytes(netlist);
    ASSERT_TRUE(changed.contains("(originalName \"SUM2_4\")") && changed.contains("(originalName \"MUL\")"));
    changed.replace("(originalName \"SUM2_4\")", "(originalName \"SUM8_1\")");
    changed.replace("(originalName \"MUL\")", "(originalName \"DIV\")");
    {
        QFile f(netlist);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(changed);
    }
    ProjectModel netlistAlone;
    startUpModel(netlistAlone);
    ASSERT_TRUE(importNetlistFile(netlistAlone, netlist));
    ui().reset();
    Config_SCADA other;
    ui().openPaths.push_back(edited);
    other.projectMenu->mnuLoad_Click();
    EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(u" | "_s).toStdString();
    ASSERT_EQ(other.model().schema.Block_Type(14), type::DIV);
    for (int b = 1; b <= 99; ++b) {
        const ProjectModel &expected = b == 9 || b == 14 ? netlistAlone : set;
        EXPECT_TRUE(test::blockParameters(other.model(), b) == test::blockParameters(expected, b)) << "block " << b;
    }
}

// The demo file edited by hand, block 1's value 9 from 600 to 700 and block
// 2's value 3 from 0 to 1: opened with its netlist beside it, the blocks hold
// the edited values, and saving gives the edited file back byte for byte.
// Opened without its netlist, the project shows the same values.
TEST_F(EndToEnd, AFileEditedByHandOpensWithItsValuesAndSavesBackUnchanged)
{
    QByteArray bytes;
    {
        QFile f(QStringLiteral(PELMORA_EXAMPLES_DIR "/demo_project.prt"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    QList<QByteArray> lines = bytes.split('\n');
    auto valueLine = [&](const QString &header, int k) -> QByteArray & {
        const qsizetype at = lines.indexOf(cp1251::encode(header) + '\r');
        EXPECT_GT(at, 0) << header.toStdString();
        return lines[at + 1 + k];
    };
    QByteArray &aiValue = valueLine(u"1 *************** Блок A_I1****************"_s, 9);
    QByteArray &diValue = valueLine(u"2 *************** Блок D_I2****************"_s, 3);
    ASSERT_EQ(aiValue, " 600 \r");
    ASSERT_EQ(diValue, " 0 \r");
    aiValue = " 700 \r";
    diValue = " 1 \r";
    const QByteArray edited = lines.join('\n');
    ASSERT_TRUE(QDir(work.path()).mkpath(u"c"_s));
    for (const QString &folder : {u"a"_s, u"c"_s}) {
        QFile f(work.filePath(folder + u"/hand.prt"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(edited);
    }
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(PELMORA_EXAMPLES_DIR "/demo_schema.net"), work.filePath(u"a/demo_schema.net"_s)));

    Config_SCADA w;
    ui().openPaths.push_back(work.filePath(u"a/hand.prt"_s));
    w.projectMenu->mnuLoad_Click();
    EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(u" | "_s).toStdString();
    const auto &s = w.model().schema;
    EXPECT_FLOAT_EQ(s.Parametr_Value(s.Parametr_Value_Start(1) + 9), 700.0f);
    EXPECT_FLOAT_EQ(s.Parametr_Value(s.Parametr_Value_Start(2) + 3), 1.0f);
    ui().savePaths.push_back(work.filePath(u"b/hand.prt"_s));
    ASSERT_TRUE(w.projectMenu->mnuSave_Click());
    EXPECT_TRUE(fileBytes(work.filePath(u"b/hand.prt"_s)) == edited);

    // Without the netlist no block is laid out: the records lie where the
    // file has them, block 1's 29 values first.
    ui().reset();
    Config_SCADA alone;
    ui().openPaths.push_back(work.filePath(u"c/hand.prt"_s));
    alone.projectMenu->mnuLoad_Click();
    ASSERT_TRUE(alone.model().schema.Netlist_Not_Loaded);
    EXPECT_FLOAT_EQ(alone.model().schema.Parametr_Value(9), 700.0f);
    EXPECT_FLOAT_EQ(alone.model().schema.Parametr_Value(29 + 3), 1.0f);
}

// Opening takes nothing from the project open before. Before: the demo with
// elements on pages 9 to 16 and other page names, request period, warning
// banner, page colours and comments. Then opened: an 8-page project, and the
// same project as a version-1 file and as a version-3 file without its
// comments section. Each is set to 16 pages in the settings and saved as
// version 5.71 (so that the file carries every table): the file is the one the
// same steps give in a fresh window, and no element view of the project
// before is left on a page.
TEST_F(EndToEnd, AnOpenedProjectKeepsNothingOfTheProjectBefore)
{
    ASSERT_TRUE(QDir(work.path()).mkpath(u"out"_s));
    const QString eight = work.filePath(u"a/eight.prt"_s);
    const QString versionOne = work.filePath(u"a/version1.prt"_s);
    const QString noComments = work.filePath(u"a/nocomments.prt"_s);
    {
        Config_SCADA w;
        newProject(w, true);
        w.model().pages.Stranica_Name(0) = u"Котельня"_s;
        ui().savePaths.push_back(eight);
        ASSERT_TRUE(w.projectMenu->mnuSave_Click());
        w.mnuHelp2->trigger();
        ui().savePaths.push_back(versionOne);
        ASSERT_TRUE(w.projectMenu->mnuSave_Click());
        w.mnuHelp3->trigger();
        ui().savePaths.push_back(noComments);
        ASSERT_TRUE(w.projectMenu->mnuSave_Click());
    }
    {
        QByteArray bytes = fileBytes(noComments);
        const qsizetype at = bytes.indexOf(cp1251::encode(QString::fromUtf16(projectfile::kCommentsMarker)));
        ASSERT_GT(at, 0);
        bytes.truncate(at);
        QFile f(noComments);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    const QString before = work.filePath(u"a/before.prt"_s);
    {
        const QString demo = work.filePath(u"a/demo_project.prt"_s);
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELMORA_EXAMPLES_DIR "/demo_project.prt"), demo));
        Config_SCADA w;
        ui().openPaths.push_back(demo);
        w.projectMenu->mnuLoad_Click();
        ProjectModel &m = w.model();
        auto &t = m.pages;
        for (int p = 8; p <= 16; ++p) {
            t.Text_Label_Used(p, 3) = 1;
            t.Text_Label_Coord_X(p, 3) = 40, t.Text_Label_Coord_Y(p, 3) = 60;
            t.Text_Label_Text(p, 3) = u"Котел %1"_s.arg(p + 1);
            t.Text_Label_Font_Name(p, 3) = u"Arial"_s;
            t.Text_Label_Font_Size(p, 3) = 12;
            t.Parametr_Used(p, 2) = 1;
            t.Parametr_Coord_X(p, 2) = 200, t.Parametr_Coord_Y(p, 2) = 100;
            t.Parametr_Num_Block(p, 2) = 1;
            t.Grafik_Used(p) = 1;
            t.Grafik_Coord_X(p) = 300, t.Grafik_Coord_Y(p) = 200;
            t.Grafik_Razmer_X(p) = 200, t.Grafik_Razmer_Y(p) = 100;
        }
        for (int k = 0; k <= 15; ++k)
            t.Stranica_Name(k) = u"Стара %1"_s.arg(k + 1);
        t.Stranica_Fon_Color(11) = 0x00123456;
        t.Varning_Stranica = 12;
        t.Varning_Coord_X = 33;
        t.Rep_Arch_Signal = 5;
        m.settings.T_Zapyt = 77;
        m.alg.ALGORITHM_Comment(5) = u"старий коментар"_s;
        ui().savePaths.push_back(before);
        ASSERT_TRUE(w.projectMenu->mnuSave_Click());
    }
    ASSERT_TRUE(fileBytes(before).contains(cp1251::encode(u"Котел 12"_s)));

    // Opens a file, sets 16 pages in the settings and version 5.71, saves.
    int saves = 0;
    auto openSetAndSave = [&](Config_SCADA &w, const QString &file) {
        ui().openPaths.push_back(file);
        w.projectMenu->mnuLoad_Click();
        w.projectSettings->mnuNastrojki_Click();
        Config_Project &dlg = w.projectSettings->dialog();
        dlg.Combo3->setCurrentIndex(0);
        dlg.Ok_Click();
        w.mnuHelp5->trigger();
        const QString out = work.filePath(u"out/%1.prt"_s.arg(saves++));
        ui().savePaths.push_back(out);
        EXPECT_TRUE(w.projectMenu->mnuSave_Click());
        return fileBytes(out);
    };
    const int text12 = 11 * 64 + 3; // the static text of page 12
    for (const QString &file : {eight, versionOne, noComments}) {
        SCOPED_TRACE(file.toStdString());
        ui().reset();
        Config_SCADA fresh;
        const QByteArray alone = openSetAndSave(fresh, file);
        ASSERT_FALSE(alone.isEmpty());

        Config_SCADA w;
        ui().openPaths.push_back(before);
        w.projectMenu->mnuLoad_Click();
        ASSERT_TRUE(w.pageEditor->elements.Text_Label_Label.isLoaded(text12));
        ui().messages.clear();
        const QByteArray after = openSetAndSave(w, file);
        // Only saving under another name asks.
        EXPECT_EQ(ui().messageTexts(), QStringList{QString::fromUtf16(kNameDiffers)});
        EXPECT_TRUE(after == alone);
        EXPECT_FALSE(after.contains(cp1251::encode(u"Котел 12"_s)));
        EXPECT_FALSE(after.contains(cp1251::encode(u"Стара 3"_s)));
        EXPECT_FALSE(after.contains(cp1251::encode(u"старий коментар"_s)));
        const auto &views = w.pageEditor->elements;
        for (int p = 8; p <= 16; ++p) {
            EXPECT_FALSE(views.Text_Label_Label.isLoaded(p * 64 + 3)) << p;
            EXPECT_FALSE(views.Parametr_Label.isLoaded(p * 32 + 2)) << p;
            EXPECT_FALSE(views.Grafik_Image.isLoaded(p)) << p;
        }
        EXPECT_EQ(w.pageView->SCADA_Picture[11]->palette().color(QPalette::Window),
                  fresh.pageView->SCADA_Picture[11]->palette().color(QPalette::Window));
    }
}
