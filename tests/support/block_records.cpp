/*
 * Test helpers that read and lay out one block's parameter records in a project model.
 * blockParameters copies a block's values and texts, taking their counts from the catalogue for
 * the block's type and starting at the block's stored starts. BlockRecords places a block of a
 * given type at given starts, zeroes its own records, and fills the entries on either side with
 * sentinels. neighboursUntouched then checks that those sentinels are still there.
 */
#include "support/block_records.h"

namespace pelmora::test {

BlockParameters blockParameters(const ProjectModel &m, int block)
{
    BlockParameters r;
    const auto &s = m.schema;
    r.type = s.Block_Type(block);
    // Type 0 means no block is there: values and texts stay empty.
    if (r.type == 0)
        return r;
    for (int k = 0; k < m.catalogue.Parametr_Value_Count(r.type); ++k)
        r.values << s.Parametr_Value(s.Parametr_Value_Start(block) + k);
    for (int k = 0; k < m.catalogue.Parametr_Name_Count(r.type); ++k)
        r.texts << s.Parametr_Name(s.Parametr_Name_Start(block) + k);
    return r;
}

namespace {
constexpr int kMargin = 250; // how far around the record the sentinels reach
}

BlockRecords::BlockRecords(ProjectModel &model, int t, int b, int vs, int ns)
    : m(model), type(t), block(b), valueStart(vs), nameStart(ns)
{
    auto &s = m.schema;
    s.Block_Type(block) = static_cast<std::uint8_t>(type);
    s.Parametr_Value_Start(block) = valueStart;
    s.Parametr_Name_Start(block) = nameStart;
    // Negative indices are skipped, so a record near the table's start gets a shorter margin:
    // valueStart 100 puts sentinels at 0..99 only.
    for (int i = valueStart - kMargin; i < valueStart + valueCount() + kMargin; ++i)
        if (i >= 0)
            s.Parametr_Value(i) = (i >= valueStart && i < valueStart + valueCount()) ? 0.0f : kValueSentinel;
    for (int i = nameStart - kMargin; i < nameStart + nameCount() + kMargin; ++i)
        if (i >= 0)
            s.Parametr_Name(i) = (i >= nameStart && i < nameStart + nameCount()) ? QStringLiteral("0") : kTextSentinel;
    m.settings.Num_Block_Edit = static_cast<std::uint8_t>(block);
    m.settings.Type_Block_Edit = static_cast<std::uint8_t>(type);
}

float &BlockRecords::V(int i) { return m.schema.Parametr_Value(valueStart + i); }

QString &BlockRecords::T(int i) { return m.schema.Parametr_Name(nameStart + i); }

int BlockRecords::valueCount() const { return m.catalogue.Parametr_Value_Count(type); }

int BlockRecords::nameCount() const { return m.catalogue.Parametr_Name_Count(type); }

// Returns false at the first margin entry that lost its sentinel, that is, anything written
// outside the record.
bool BlockRecords::neighboursUntouched() const
{
    const auto &s = m.schema;
    for (int i = valueStart - kMargin; i < valueStart + valueCount() + kMargin; ++i)
        if (i >= 0 && (i < valueStart || i >= valueStart + valueCount()) && s.Parametr_Value(i) != kValueSentinel)
            return false;
    for (int i = nameStart - kMargin; i < nameStart + nameCount() + kMargin; ++i)
        if (i >= 0 && (i < nameStart || i >= nameStart + nameCount()) && s.Parametr_Name(i) != kTextSentinel)
            return false;
    return true;
}

} // namespace pelmora::test
