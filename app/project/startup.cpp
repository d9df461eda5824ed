#include "project/startup.h"

#include "project/format_version.h"

namespace pelmora {
namespace {

constexpr std::int16_t kStartUpRequestPeriod = 5;

// The page tables as start-up leaves them. The page count is still 0 then:
// no page name is touched, and only page 0 gets font sizes.
void startUpPages(PageTables &p)
{
    p = PageTables();
    p.Setka_Razmer = 1;
    p.Setka_Razmer_Menu = 1;
    for (int n = 0; n <= 32; ++n) {
        p.Parametr_Font_Size(0, n) = 8;
        p.Text_Signal_Font_Size(0, n) = 10;
    }
}

} // namespace

void startUpModel(ProjectModel &m)
{
    auto &s = m.settings;
    s.T_Zapyt = kStartUpRequestPeriod;
    s.ALGORITHM_Last_Step = 1;
    s.Stranica_Stop = 1;
    // The 5.71 version item (the window does its own part).
    applyVersionItem(m, *versionItemByCode(6));
    startUpSchema(m.schema);
    fillCatalogueLists(m.catalogue);
    startUpPages(m.pages);
    s.Num_COM_Link = 1;
    s.Num_Net = 1;
    s.Type_Block_Edit = 1;
    s.Name_Schema = kNoSchema;
    // The catalogue's types; then the capacity of the start-up version.
    fillCatalogueTypes(m.catalogue, s.Alg_Name_Count);
    applyVersionCapacity(m, s.Format_Version);
}

void startUpProjectContent(ProjectModel &m)
{
    auto &p = m.pages;
    const auto pending = p.Pending_Element_Kind;
    const auto picture = p.Vent_Picture_Choice;
    const auto phase = p.Faza_Preview;
    const auto busy = p.Mechanizm_Upload_Busy;
    const auto blink = p.Dialog_Miganie_State;
    startUpPages(p);
    p.Pending_Element_Kind = pending;
    p.Vent_Picture_Choice = picture;
    p.Faza_Preview = phase;
    p.Mechanizm_Upload_Busy = busy;
    p.Dialog_Miganie_State = blink;
    m.settings.T_Zapyt = kStartUpRequestPeriod;
    auto &a = m.alg;
    a.ALGORITHM_Comment.fill(QString());
    a.Alg_Group_Flag.fill(0);
    a.Step_Offset.fill(0);
    a.Alg_Size = 0;
    a.Alg_Size_Empty = 0;
}

void startUpSchema(SchemaTables &s)
{
    s = SchemaTables();
    // Every block text starts as "0", and so does every line of the first ALGORITHM record.
    for (int i = 0; i <= 9999; ++i)
        s.Parametr_Name(i) = QStringLiteral("0");
    for (int k = 1; k <= 129; ++k)
        s.ALGORITHM_Block_Line(0, k) = QStringLiteral("0");
}

} // namespace pelmora
