// The block parameters an opened project's file holds, put back over those
// its netlist gave.

#include "project/project_file.h"
#include "project/project_file_layout.h"
#include "schema/block_params_reader.h"

namespace pelmora::projectfile {
namespace {

// A running place in the parameter pools: in the file, whose numeric records
// follow one another in block order and whose texts section holds only the
// types that carry texts there; or where the import lays the records out.
struct Place {
    int value = 0;
    int text = 0;
};

} // namespace

void restoreSavedBlocks(ProjectModel &m, const SchemaTables &saved)
{
    const auto &cat = m.catalogue;
    auto &live = m.schema;
    const int V = m.settings.Format_Version;
    Place file, laid;
    bool allLaidOut = true;
    for (int b = 1; b <= 99; ++b) {
        const int was = saved.Block_Type(b);
        const int is = live.Block_Type(b);
        const Place at = file;
        if (was != 0) {
            file.value += cat.Parametr_Value_Count(was);
            if (hasSchemaTexts(was, V))
                file.text += cat.Parametr_Name_Count(was);
        }
        if (is == 0)
            continue;
        // The import lays the records out in block order without gaps; a
        // block it did not get to (it stopped) has no record of its own.
        const int values = cat.Parametr_Value_Count(is);
        const int texts = cat.Parametr_Name_Count(is);
        const bool laidOut = live.Parametr_Value_Start(b) == laid.value && live.Parametr_Name_Start(b) == laid.text;
        laid.value += values;
        laid.text += texts;
        if (!laidOut) {
            allLaidOut = false;
            continue;
        }
        if (was != is)
            continue;
        const int start = live.Parametr_Value_Start(b);
        const auto inFile = netlist::recordVariant(is, [&](int k) { return saved.Parametr_Value(at.value + k); });
        const auto fromNetlist = netlist::recordVariant(is, [&](int k) { return live.Parametr_Value(start + k); });
        if (inFile != fromNetlist)
            continue;
        for (int k = 0; k < values; ++k)
            live.Parametr_Value(start + k) = saved.Parametr_Value(at.value + k);
        if (hasSchemaTexts(is, V))
            for (int k = 0; k < texts; ++k)
                live.Parametr_Name(live.Parametr_Name_Start(b) + k) = saved.Parametr_Name(at.text + k);
    }
    // The file's last numeric line is the entry after the last record.
    if (allLaidOut && laid.value == file.value && live.Parametr_Value.inRange(laid.value) &&
        saved.Parametr_Value.inRange(file.value))
        live.Parametr_Value(laid.value) = saved.Parametr_Value(file.value);
}

} // namespace pelmora::projectfile
