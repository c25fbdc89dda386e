// The main window's clipboard, printer, help and about commands: each view
// copies and prints itself; the window routes the command.

#include "frm_main_form.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPrinter>
#include <QUrl>

#include "about_info.h"
#include "data_files.h"
#include "errors.h"
#include "frm_borehole_chart.h"
#include "frm_geological_section.h"
#include "frm_manometrics.h"
#include "frm_pumpings.h"
#include "frm_timeseries_graph.h"

void TFrmMainForm::mnuCopyGSectionGridClick(int tag)
{
    switch (tag) {
    case 0: FrmGeologicalSection->CopyGeoLayersGrid(); break;
    case 1: FrmGeologicalSection->CopyAquiferLayersGrid(); break;
    case 2: FrmGeologicalSection->CopyPipeLayersGrid(); break;
    case 3: FrmGeologicalSection->CopyDrillDescLayersGrid(); break;
    case 4: FrmPumpings->CopyPumpingGrid(); break;
    case 5: FrmManometrics->CopyManometricGrid(); break;
    default: throw EAssertionFailed(QStringLiteral("frmmain"));
    }
}

QPrinter &TFrmMainForm::Printer()
{
    // Made on first use: looking up the printers costs time at start-up.
    if (!FPrinter)
        FPrinter = std::make_unique<QPrinter>();
    return *FPrinter;
}

void TFrmMainForm::mnuPrinterSetupClick()
{
    Dialogs().PrinterSetup(Printer());
    // The section page prints on the same printer from now on.
    FrmBoreholeChart->Printer = &Printer();
}

// The chart commands work whichever page is visible: each redraws its chart
// from the document first.
void TFrmMainForm::btnCopyChartClick()
{
    FrmBoreholeChart->btnCopyChartClick();
}

void TFrmMainForm::mnuCopyTimeseriesGraphClick()
{
    FrmTimeseriesGraph->RebuildGraph();
    FrmTimeseriesGraph->ChartTimeseries->CopyToClipboard();
}

void TFrmMainForm::mnuPrintChartClick()
{
    FrmBoreholeChart->Printer = &Printer();
    FrmBoreholeChart->btnChartPrintClick();
}

void TFrmMainForm::mnuPrinTimeseriesGraphClick()
{
    // PrintDialog1: cancelled, nothing is redrawn or printed.
    if (!Dialogs().Print(Printer()))
        return;
    FrmTimeseriesGraph->RebuildGraph();
    FrmTimeseriesGraph->ChartTimeseries->Print(Printer());
}

QString TFrmMainForm::HelpFileName()
{
    return ManualFilePath();
}

void TFrmMainForm::mnuHelpHelpClick()
{
    // No message when the manual or a viewer for it is missing.
    QDesktopServices::openUrl(QUrl::fromLocalFile(HelpFileName()));
}

void TFrmMainForm::mnuAboutClick()
{
    AboutDialog->Execute(this);
}
