/*
 * Each helper works on the model alone and shows nothing. The two text readers take the leading
 * number and turn it into nullopt when it does not fit. The owned-count helpers clip a block
 * type's catalogue count to the pool bounds and to where the next typed block's record starts.
 * writeNewProjectDefaults writes only inside that clipped span.
 */
#include "project/config_project_model.h"

#include "core/numbers.h"
#include "project/startup.h"

#include <algorithm>

namespace pelmora {
namespace {

// At most this many RS4 request texts get the default.
constexpr int kRs4RequestTexts = 48;
// Statement g's text k sits at offset 41 * g + k in the block's texts.
constexpr int kStatementTexts = 41;
constexpr int kSetPoints = 128;

// The start of the next block that has a type, or -1.
template <typename StartOf> long long nextStart(const ProjectModel &m, int block, StartOf startOf)
{
    // Only blocks up to 99 are looked at, and blocks with a type of 0 or less are skipped, so the
    // cut falls at the next typed block.
    for (int n = block + 1; n <= 99; ++n)
        if (m.schema.Block_Type(n) > 0)
            return startOf(n);
    return -1;
}

// The pool argument only picks Pool's bounds lo and hi. For example, a start of 100, a count of 50
// and a hi of 120 give 21; a next start of 110 cuts that to 10.
template <typename Pool, typename StartOf>
int owned(const ProjectModel &m, int block, int count, const Pool &, StartOf startOf)
{
    const long long start = startOf(block);
    // A start outside the pool owns nothing.
    if (start < Pool::lo || start > Pool::hi)
        return 0;
    long long n = std::min<long long>(count, Pool::hi - start + 1);
    const long long next = nextStart(m, block, startOf);
    if (next >= 0)
        n = std::min(n, next - start);
    // A next start below this start would give a negative count, which becomes 0.
    return static_cast<int>(std::max<long long>(n, 0));
}

} // namespace

std::optional<std::int16_t> requestPeriodFromText(const QString &text)
{
    return num::toInt16(num::leadingNumber(text));
}

std::optional<std::int32_t> portFromText(const QString &text)
{
    const auto port = num::toInt32(num::leadingNumber(text));
    // The number is first read into 32 bits, so an out-of-range port is refused rather than
    // wrapped.
    if (!port || *port < 0 || *port > 65535)
        return std::nullopt;
    return port;
}

int ownedTextCount(const ProjectModel &m, int block)
{
    const auto &s = m.schema;
    return owned(m, block, m.catalogue.Parametr_Name_Count(s.Block_Type(block)), s.Parametr_Name,
                 [&s](int b) { return static_cast<long long>(s.Parametr_Name_Start(b)); });
}

int ownedValueCount(const ProjectModel &m, int block)
{
    const auto &s = m.schema;
    return owned(m, block, m.catalogue.Parametr_Value_Count(s.Block_Type(block)), s.Parametr_Value,
                 [&s](int b) { return static_cast<long long>(s.Parametr_Value_Start(b)); });
}

void writeNewProjectDefaults(ProjectModel &m)
{
    auto &s = m.schema;
    const int S = m.settings.ALGORITHM_Statement_Max;
    const QString zero = QStringLiteral("0");
    // Blocks 97 to 99 get no defaults.
    for (int b = 1; b <= 96; ++b) {
        const int t = s.Parametr_Name_Start(b);
        if (s.Block_Type(b) == type::RS4) {
            // Only in the versions where the block owns its request texts.
            const int texts = std::min(kRs4RequestTexts, ownedTextCount(m, b));
            for (int k = 0; k < texts; ++k)
                s.Parametr_Name(t + k) = zero;
        }
        if (s.Block_Type(b) == type::ALG) {
            const int texts = ownedTextCount(m, b);
            // Indexes past the owned count give null, so with 100 owned texts, g = 2 and k = 20
            // (index 102) is skipped.
            auto text = [&](int g, int k) -> QString * {
                const int i = kStatementTexts * g + k;
                return i < texts ? &s.Parametr_Name(t + i) : nullptr;
            };
            // Every statement text starts as "0".
            for (int g = 0; g < S; ++g)
                for (int k = 0; k < kStatementTexts; ++k)
                    if (QString *p = text(g, k))
                        *p = zero;
            // The set-points SP1 to SP128.
            const int values = ownedValueCount(m, b);
            const int v = s.Parametr_Value_Start(b);
            // Offset 0 is left alone; set-point k is at v + k, and only offsets below the owned
            // value count are written.
            for (int k = 1; k <= kSetPoints && k < values; ++k)
                s.Parametr_Value(v + k) = 0.0f;
            // Every step names the step count in texts 39 and 40.
            const QString count = QString::number(S);
            for (int g = 0; g < S; ++g) {
                if (QString *p = text(g, 39))
                    *p = count;
                if (QString *p = text(g, 40))
                    *p = count;
                if (QString *p = text(g, 20))
                    *p = QStringLiteral("1");
                if (QString *p = text(g, 21))
                    *p = zero;
            }
        }
    }
}

void startNewProjectSchema(ProjectModel &m)
{
    // startUpSchema would overwrite the netlist lines, so they are moved out first and put back
    // after.
    auto netlist = std::move(m.schema.NetList_Line);
    startUpSchema(m.schema);
    m.schema.NetList_Line = std::move(netlist);
}

QString defaultPageName(int page) { return QStringLiteral("Сторінка ") + QString::number(page + 1); }

void resetPageOnConfirm(ProjectModel &m, int page)
{
    auto &pg = m.pages;
    // A page that already has a name keeps it.
    if (pg.Stranica_Name(page).isEmpty())
        pg.Stranica_Name(page) = defaultPageName(page);
    pg.Vent_Fon_Bits(0, page) = 0;
    pg.Vent_Fon_Bits(1, page) = 0;
}

} // namespace pelmora
