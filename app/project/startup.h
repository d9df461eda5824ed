#pragma once
// The state the program starts from: the main window's load handler's steps
// on the model.

#include "core/model/project_model.h"

namespace pelmora {

// The model steps of start-up, in their order. The ALGORITHM capacity and the
// counts that depend on it already take the start-up version's values (those
// saving would give them), so a program compiled or a block edited before the
// first save or open lies in step with the parameter pools.
void startUpModel(ProjectModel &m);

// Makes everything a project file holds, or may leave out, what start-up
// leaves it, besides the schema: the page tables of all 17 page indexes (the
// state the page editor and the element dialogs keep for themselves aside),
// the request period, and the ALGORITHM comments, group flags and step
// offsets.
void startUpProjectContent(ProjectModel &m);

// Makes `s` the schema tables as start-up leaves them: no block, no
// connection, and the parameter pools at their start-up values.
void startUpSchema(SchemaTables &s);

} // namespace pelmora
