#pragma once
// The application icon built into the program, for its windows.

#include <QIcon>

// The icon drawn from its SVG source at the usual sizes; drawing it here
// needs no image plugin at run time.
QIcon StratavelIcon();
