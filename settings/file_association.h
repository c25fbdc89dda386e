#pragma once
// The program as the opener of bhd documents, the freedesktop way and per
// user: a shared-mime-info package gives the content type and its glob
// (*.bhd), a desktop entry named after the file type name carries the open
// command (Exec), and mimeapps.list makes that entry the type's default.
//
//   $XDG_DATA_HOME/mime/packages/Stratavel.bhd.xml     the content type, *.bhd
//   $XDG_DATA_HOME/applications/Stratavel.bhd.desktop  Exec=<program> %f, Icon=
//   $XDG_CONFIG_HOME/mimeapps.list                      the default opener
//
// Reading looks at the per-user files first, then at the machine-wide
// databases under $XDG_DATA_DIRS and $XDG_CONFIG_DIRS.

#include <QString>

#include "dialogs.h"

extern const QString BhdExtension;    // "bhd", without the dot
extern const QString BhdFileTypeName; // "Stratavel.bhd"
extern const QString BhdContentType;  // "text/vnd.nimbrel.Stratavel"
QString BhdTypeDescription();         // "Stratavel data file"

// The messages of the check.
QString CheckBoxCaption();
QString RegisteredNotice();
QString TakeoverQuestion();
QString RepairQuestion();

// The desktop entry's Exec for `programPath`: the path, quoted only when it
// holds characters that an Exec line reserves, then " %f".
QString OpenCommandOf(const QString &programPath);

// Writes the registration afresh: removes this file type's package and entry,
// writes them anew and makes the entry the default opener of the content
// type, then tells the desktop (update-mime-database, update-desktop-database,
// each only where installed). A file that cannot be written raises EError
// "Failed to set data for '<file>'".
void RegisterFileType(const QString &extension, const QString &contentType, const QString &fileTypeName,
                      const QString &typeDescription, const QString &programPath);

// Whether any content type claims "*.<extension>".
bool IsExtensionRegistered(const QString &extension);
// The file type name of the desktop entry that opens "*.<extension>" (its id
// without ".desktop"), or the empty text when nothing opens it.
QString GetExtensionFileType(const QString &extension);
// The Exec of the desktop entry "<fileTypeName>.desktop", or the empty text
// when there is no such entry.
QString GetFileTypeOpenCommand(const QString &fileTypeName);

// Asks `message` with Yes and No and the check box; `flag` gives the box's
// first state and takes its last, whatever the answer.
TAnswer AskWithCheckBox(const QString &message, bool &flag);

// The start-up check for the running program: registers bhd silently (with a
// notice) when it is unknown, and asks before taking it over from another
// opener or repairing an open command that names another copy of the program.
// An installed entry that starts this same program (a package's, in the
// system's applications folder) counts as the program's own: nothing is asked
// and nothing is written for the user then.
// The answers' check boxes set ApplicationOptions' two switches, which are
// stored at once.
void CheckFileAssociation();
// The same for the program at `programPath`.
void CheckFileAssociation(const QString &programPath);

// Where the registration lives, for this file type name.
QString MimePackageFile(const QString &fileTypeName);
QString DesktopEntryFile(const QString &fileTypeName);
QString MimeAppsListFile();
