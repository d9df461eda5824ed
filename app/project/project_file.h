#pragma once
// The project file (*.prt): writing a project and reading one back.
//
// The file is Windows-1251 text with CR LF line ends, one value a line, in a
// fixed order of sections whose lengths follow from the page count, the
// format version and the block types written earlier in the file
// (project_file_layout.h). Reading accepts bare LF (or CR) line ends and both
// '.' and ',' as the decimal separator.
//
// Reading goes into a staging model and checks the whole file first; only a
// file read to its end is adopted into the open project: every marker where
// the layout puts it, a comments section either whole or left out, and no
// line after the last section.

#include "core/model/project_model.h"
#include "project/format_version.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace pelmora::projectfile {

// --- Names of files the project refers to ------------------------------------
// The bare file name of a path, split on both '/' and '\'.
QString bareFileName(const QString &path);
// A backslash and the bare file name, or nullopt when the path holds no
// folder separator.
std::optional<QString> backslashName(const QString &path);
// A stored name (a backslash and a file name) looked up in a folder.
QString inFolder(const QString &folder, const QString &storedName);

// --- Writing -------------------------------------------------------------------
// What saving sets before it writes: the counts that follow from the format
// version, the ALG text count, and each control button's picture name in its
// short form (a backslash and the bare name) on the pages the file carries.
void prepareForSave(ProjectModel &m);

struct WriteResult {
    QByteArray bytes; // the whole file, when ok
    bool ok = false;
    QString reason; // why it could not be written: a value that does not fit its line
};
// The project as a file. Texts are written without their line breaks (each
// becomes a blank), so a text always stays on its own line.
WriteResult writeProjectFile(const ProjectModel &m);

// --- Reading -------------------------------------------------------------------
struct ReadResult {
    bool ok = false;
    int line = 0;   // the line where reading stopped, from 1
    QString reason; // why the file cannot be read
    // The format version the header selected; nullopt when its code is none
    // of the known ones and the version was left as it was.
    std::optional<int> version;
};

// Reads a whole project file into `staging`, a copy of the open project.
// Everything a project file holds, or may leave out, starts from its start-up
// value before the file is read (the schema, the tables of all 17 page
// indexes, the project-wide values a version-1 file lacks, the comments and
// the step offsets), so nothing of the project open before stays in what the
// file gives. What is no part of a project (the link, the monitors, the
// editors' own state) is kept. `currentDir` is the folder the netlist name is
// looked up in; an empty netlist line names no netlist (kNoSchema), so that
// saving writes it back empty.
ReadResult readProjectFile(const QByteArray &bytes, ProjectModel &staging, const QString &currentDir);

// Makes a file read by readProjectFile the open project, and hands back the
// schema as the file holds it (its block types, and each block's records
// where the file puts them). The parameter pools start from their start-up
// values: the netlist import lays the blocks out and fills them, and
// restoreSavedBlocks then puts back the records the file holds.
SchemaTables adoptProject(ProjectModel &live, ProjectModel &&staging);

// After the netlist import of an opened project: every block whose type in
// the file is its type from the netlist, and whose variant (the entry its
// component name sets) is the same, takes its numeric and text records from
// the file `saved`, so the parameters set in the dialogs come back as they
// were saved. A block that is new, removed, of another type or of another
// variant keeps the netlist's values, as does a block the import did not
// lay out. The value after the last record, which belongs to no block, is the
// file's too when the records end where the file's do.
void restoreSavedBlocks(ProjectModel &m, const SchemaTables &saved);

// The schema of an opened project whose netlist cannot be imported: what the
// file alone gives (`saved`, from adoptProject: the block types, the values
// and texts of the schema sections, the ALGORITHM and report records) over
// the schema of a program just started, marked as not loaded. No block is
// laid out, and saving writes the file's schema sections back as they were
// read.
void adoptSchemaWithoutNetlist(ProjectModel &opened, SchemaTables &&saved);

// The message shown when a file cannot be read.
QString unreadableMessage(const ReadResult &read);

} // namespace pelmora::projectfile
