#pragma once
// The render command: one document, one chart, one file.

#include <QStringList>
#include <QTextStream>

// Runs `args` (DOC --chart section|graph|pumping-test OUT [--width W]
// [--height H] [--dpi D] [--lookup FILE]); returns 0, 1 (the work failed)
// or 2 (wrong usage). Needs a QApplication.
int RunRender(const QStringList &args, QTextStream &out, QTextStream &err);
