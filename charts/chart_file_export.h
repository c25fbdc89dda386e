#pragma once
// The "export to a file" command both chart pages and the File menu share.

class QString;
class TChart;

// Asks for a file name (PDF, SVG or PNG by its extension) and writes `chart`
// there; a PNG at `dpi`. Cancelled: nothing happens.
void ExportChartToFile(TChart &chart, const QString &suggestedName, int dpi);
