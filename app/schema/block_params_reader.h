#pragma once
// One block's parameters read from its attribute lines: numeric values into
// its record in Parametr_Value, texts into its record in Parametr_Name, and
// the variant of the block (its whole component name) as a variant code.

#include "schema/import_context.h"

#include <functional>
#include <optional>

namespace pelmora::netlist {

// Reads block b (its type already set, its record starts placed). A failed
// attribute search shows "Помилка параметра!!!Блок U<b>" and the reading goes
// on; a read or store that cannot be done throws ImportStop. A value or text
// whose place lies past the end of the block's record is dropped.
void readBlockParameters(ImportContext &ctx, int b);

// The variant that the component name of a block of type t chose, as the
// block's numeric record holds it (value(k) is the record's value at offset
// k): the item of the type's variant list for SUM, AND, OR_, PID, MUX, PAN,
// MIN, TIM, OSC and UNI, the mode of RS4, whether a REG register works on
// bits (its edge is an attribute) and whether a COD block is the automaton.
// nullopt for the types whose name chooses no variant; the names that set a
// default of a channel (A_O, D_I) choose none.
std::optional<double> recordVariant(int t, const std::function<float(int)> &value);

} // namespace pelmora::netlist
