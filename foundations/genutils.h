#pragma once
// Module GenUtils: Boolean texts, the program's version text, the per-user data
// folder and the keyed scrambling of short setting texts.

#include <QString>
#include <cstdint>

QString BoolToText(bool value);
bool TextToBool(const QString &text);

// The version compiled into the program, major.minor.release.build; detail 0
// to 3 as "2.1", "2.1.0", "2.1.0.45", "2.1.0 (.45)". `fileName` names the
// executable asked about; a file that does not exist has no version.
QString GetFileVersionText(const QString &fileName, int detail);
// The same version, set once in the build: major.minor.release.build.
QString ProgramVersion();

// The folder ids this platform knows.
enum : int { CSIDL_APPDATA = 0x001a };

// The path of a special folder, or the empty text when unknown.
QString GetSpecialFolderPath(int folderId);

QString ScrambleToHex(const QString &text, uint16_t key);
QString UnscrambleFromHex(const QString &hex, uint16_t key);
