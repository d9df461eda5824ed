// Opening a project puts the block parameters its file holds back over those
// its netlist gives: a block of the same type and variant takes the file's
// records wherever the netlist now lays them out; a block new, removed,
// retyped, of another variant or not laid out by the import keeps the
// netlist's.

#include "project/project_file.h"
#include "project/startup.h"
#include "schema/schema_import.h"
#include "support/block_records.h"
#include "support/fake_services.h"
#include "support/netlist_builder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using namespace pelmora;
using namespace pelmora::projectfile;
using namespace Qt::StringLiterals;

namespace {

const QString kDir = u"/projects/k3"_s;

ProjectModel startedModel()
{
    ProjectModel m;
    startUpModel(m);
    return m;
}

QStringList numbers(int count, int first)
{
    QStringList v;
    for (int k = 0; k < count; ++k)
        v << QString::number(first + k);
    return v;
}

// S_P: the block's name, then a name and a value for each of its eight set-points.
QStringList setPointValues()
{
    QStringList v{u"Котел"_s};
    for (int k = 1; k <= 8; ++k)
        v << u"Задавач %1"_s.arg(k) << QString::number(50 + k);
    return v;
}

// What may differ between two openings of a schema: the component of a few
// block numbers.
using Components = std::map<int, QString>;

const Components kSaved = {
    {1, u"D_INPUT"_s}, {2, u"SUM2_4"_s}, {3, u"MUL"_s}, {4, u"PID_ANALOG1"_s}, {5, u"S_P"_s},           {6, u"RS485"_s},
    {7, u"CMP"_s},     {8, u"ALG"_s},    {9, u"ALG"_s}, {11, u"AND2_4"_s},     {12, u"UNI_FILTER_4"_s},
};

test::NetlistBuilder netlistOf(const Components &components, bool fixedBlocks = true)
{
    test::NetlistBuilder n;
    for (const auto &[b, name] : components) {
        const QString prefix = name.left(3);
        QStringList values;
        if (prefix == u"D_I"_s)
            values = {u"1"_s};
        else if (prefix == u"SUM"_s)
            values = numbers(9, 1);
        else if (prefix == u"MUL"_s || prefix == u"DIV"_s)
            values = numbers(4, 2);
        else if (prefix == u"PID"_s)
            values = numbers(11, 3);
        else if (prefix == u"S_P"_s)
            values = setPointValues();
        else if (prefix == u"RS4"_s)
            values = {u"1"_s, u"9600"_s};
        else if (prefix == u"CMP"_s)
            values = numbers(6, 4);
        else if (prefix == u"ALG"_s)
            values = {QString::number(b)};
        else if (prefix == u"UNI"_s)
            values = numbers(8, 5);
        n.block(b, name, values);
    }
    if (!fixedBlocks)
        n.withoutFixedBlocks();
    n.net({test::U(1, 1), test::U(2, 1)});
    return n;
}

// Every value and text of every block record set as the parameter dialogs
// and the memory editor would leave them: each differs from block to block.
void editEveryRecord(ProjectModel &m)
{
    auto &s = m.schema;
    for (int b = 1; b <= 99; ++b) {
        const int t = s.Block_Type(b);
        if (t == 0)
            continue;
        // The variant entries stay, as a dialog that changes no variant leaves them.
        const test::BlockParameters before = test::blockParameters(m, b);
        for (int k = 0; k < m.catalogue.Parametr_Value_Count(t); ++k)
            s.Parametr_Value(s.Parametr_Value_Start(b) + k) = static_cast<float>(1000 * b + k) + 0.5f;
        for (int k = 0; k < m.catalogue.Parametr_Name_Count(t); ++k)
            s.Parametr_Name(s.Parametr_Name_Start(b) + k) = u"б%1.%2"_s.arg(b).arg(k);
        const int variantAt = t == type::SUM ? 9 : t == type::RS4 ? 1 : 0;
        if (t == type::SUM || t == type::RS4 || t == type::PID || t == type::AND || t == type::UNI)
            s.Parametr_Value(s.Parametr_Value_Start(b) + variantAt) = before.values[variantAt];
    }
}

class SavedBlocks : public test::WithFakes {
protected:
    // The project as it was saved: the saved schema imported, every record edited.
    void SetUp() override
    {
        test::WithFakes::SetUp();
        saved = startedModel();
        saved.settings.Stranica_Count = 8;
        netlistOf(kSaved).importInto(saved);
        ASSERT_TRUE(ui().messages.empty()) << ui().messageTexts().join(u" | "_s).toStdString();
        editEveryRecord(saved);
        prepareForSave(saved);
        const WriteResult w = writeProjectFile(saved);
        ASSERT_TRUE(w.ok) << w.reason.toStdString();
        file = w.bytes;
    }

    // The file opened over `before` with `netlist` beside it, as the file menu opens it.
    ProjectModel open(const test::NetlistBuilder &netlist, const ProjectModel &before)
    {
        ProjectModel staging = before;
        const ReadResult r = readProjectFile(file, staging, kDir);
        EXPECT_TRUE(r.ok) << r.reason.toStdString();
        ProjectModel m = before;
        const SchemaTables fromFile = adoptProject(m, std::move(staging));
        netlist.importInto(m);
        restoreSavedBlocks(m, fromFile);
        return m;
    }

    ProjectModel saved;
    QByteArray file;
};

} // namespace

// The schema unchanged: every block comes back as saved, the two ALGORITHM
// blocks each with its own program, and saving gives the file back byte for
// byte, whatever project was open before.
TEST_F(SavedBlocks, AnUnchangedSchemaGivesBackEveryBlockAndTheSameFile)
{
    ProjectModel other = startedModel();
    netlistOf({{1, u"A_I"_s}, {2, u"PID_RELAY"_s}, {9, u"S_P"_s}}).importInto(other);
    editEveryRecord(other);
    ui().reset();
    for (const ProjectModel &before : {startedModel(), other, saved}) {
        ProjectModel m = open(netlistOf(kSaved), before);
        EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(u" | "_s).toStdString();
        for (int b = 1; b <= 99; ++b)
            EXPECT_TRUE(test::blockParameters(m, b) == test::blockParameters(saved, b)) << "block " << b;
        EXPECT_NE(test::blockParameters(m, 8).texts, test::blockParameters(m, 9).texts);
        prepareForSave(m);
        EXPECT_TRUE(writeProjectFile(m).bytes == file);
    }
}

// Blocks whose component changed take the netlist's values, in the layout the
// netlist gives; every other block the file's, wherever it now lies.
TEST_F(SavedBlocks, ChangedComponentsTakeTheNetlistsValues)
{
    struct Case {
        const char *what;
        Components changes; // an empty name removes the block
        std::vector<int> fromNetlist;
    };
    const Case cases[] = {
        {"a variant changed (SUM, PID, UNI, AND)",
         {{2, u"SUM8_1"_s}, {4, u"PID_RELAY"_s}, {12, u"UNI_MENU"_s}, {11, u"AND8_1"_s}},
         {2, 4, 11, 12}},
        {"the RS4 mode changed: its requests go too", {{6, u"RS485_CONTROL"_s}}, {6}},
        {"a block retyped to a type of the same record size", {{3, u"DIV"_s}}, {3}},
        {"a block removed before others, a new one after them", {{7, QString()}, {10, u"MUL"_s}}, {10}},
        {"an S_P block removed: the texts of the later blocks move", {{5, QString()}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Components components = kSaved;
        for (const auto &[b, name] : c.changes) {
            if (name.isEmpty())
                components.erase(b);
            else
                components[b] = name;
        }
        ui().reset();
        const ProjectModel m = open(netlistOf(components), startedModel());
        EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(u" | "_s).toStdString();
        ProjectModel netlistAlone = startedModel();
        netlistOf(components).importInto(netlistAlone);
        for (int b = 1; b <= 99; ++b) {
            const bool changed = std::find(c.fromNetlist.begin(), c.fromNetlist.end(), b) != c.fromNetlist.end();
            const bool gone = components.count(b) == 0 && b < 97;
            if (gone || changed)
                EXPECT_TRUE(test::blockParameters(m, b) == test::blockParameters(netlistAlone, b)) << "block " << b;
            else
                EXPECT_TRUE(test::blockParameters(m, b) == test::blockParameters(saved, b)) << "block " << b;
        }
    }
}

// An import that stops before it has laid every block out: the blocks it laid
// out take the file's records, a block without a record of its own takes none
// (its file record would land on another block's).
TEST_F(SavedBlocks, BlocksTheImportDidNotLayOutTakeNothing)
{
    const ProjectModel m = open(netlistOf(kSaved, false), startedModel());
    ASSERT_FALSE(ui().messages.empty()); // the import's own messages
    for (int b = 1; b <= 98; ++b)
        EXPECT_TRUE(test::blockParameters(m, b) == test::blockParameters(saved, b)) << "block " << b;
    // The JUR block was not reached: it has no start of its own.
    ASSERT_EQ(m.schema.Block_Type(99), type::JUR);
    EXPECT_EQ(m.schema.Parametr_Value_Start(99), 0);
}
