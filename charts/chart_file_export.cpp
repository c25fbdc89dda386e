/*
 * Runs the save dialog for a chart and passes the chosen name to TChart::ExportToFile, which picks
 * PDF, SVG or PNG by the name's extension and throws on failure.
 */
#include "chart_file_export.h"

#include <QFileInfo>

#include "chart_component.h"
#include "dialogs.h"

void ExportChartToFile(TChart &chart, const QString &suggestedName, int dpi)
{
    TFileDialogOptions options;
    options.Title = QStringLiteral("Εξαγωγή γραφήματος");
    options.Filter = QStringLiteral("PDF (*.pdf)|*.pdf|SVG (*.svg)|*.svg|PNG (*.png)|*.png");
    options.DefaultExt = QStringLiteral("pdf");
    options.FileName = suggestedName;
    options.OverwritePrompt = true;
    const std::optional<QString> fileName = Dialogs().SaveFile(options);
    // A cancelled dialog leaves no file and raises no error.
    if (!fileName)
        return;
    QString name = *fileName;
    // A name typed without an extension would be rejected by ExportToFile, so it is written as a
    // PDF.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".pdf");
    // An empty size means the copy size, so the PDF fits A4 and SVG and PNG take the design size.
    chart.ExportToFile(name, QSize(), dpi);
}
