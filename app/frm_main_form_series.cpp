// The main window's series menu: clearing a series, importing and exporting
// one column of it as a time series file.

#include "frm_main_form.h"

#include "errors.h"

// Maps a menu tag to a series and its value column. Tags 0, 1 and 2 give pumping columns 1, 2 and
// 3 (for example, tag 2 gives column 3), and tag 3 gives manometric column 1. Any other tag throws
// before valueIndex is written.
TTSeries &TFrmMainForm::SeriesOfTag(int tag, int &valueIndex)
{
    switch (tag) {
    case 0:
    case 1:
    case 2:
        valueIndex = tag + 1;
        return FDocument.FPumpingSeries;
    case 3:
        valueIndex = 1;
        return FDocument.FManometricSeries;
    default:
        throw EAssertionFailed(QStringLiteral("frmmain"));
    }
}

void TFrmMainForm::mnuClearPumpingTimeseriesClick(int tag)
{
    // Tags here differ from SeriesOfTag: 0 clears pumping and 1 clears manometric, while any other
    // tag clears nothing but still reaches RecordPartsStep.
    if (Dialogs().Message(QStringLiteral("Είστε σίγουροι για την διαγραφή της χρονοσειράς;"), TMessageIcon::Question,
                          TMessageButtons::YesNo)
        != TAnswer::Yes)
        return;
    // Clearing a series leaves the unsaved-changes mark as it is.
    if (tag == 0) {
        FDocument.FPumpingSeries.Clear();
        if (FDocument.OnPumpingSeriesChanged)
            FDocument.OnPumpingSeriesChanged();
    } else if (tag == 1) {
        FDocument.FManometricSeries.Clear();
        if (FDocument.OnManometricSeriesChanged)
            FDocument.OnManometricSeriesChanged();
    }
    // Because marks is false, a step is pushed only when some part no longer shares its base copy,
    // and a clean stack is set clean again.
    RecordPartsStep(QStringLiteral("διαγραφή χρονοσειράς"), false);
}

void TFrmMainForm::mnuTimeseriesImportClick(int tag)
{
    if (Dialogs().Message(QStringLiteral("Θέλετε να εισάγετε χρονοσειρά; Υπάρχουσες εγγραφές με ίδιες ημ/ες εγγραφών "
                                         "που θα εισαχθούν, θα αντικατασταθούν από τις νέες τιμές."),
                          TMessageIcon::Question, TMessageButtons::YesNo)
        != TAnswer::Yes)
        return;
    const std::optional<QString> chosen = Dialogs().OpenFile(OpenTimeseriesDialog);
    if (!chosen)
        return;
    OpenTimeseriesDialog.FileName = *chosen;
    int valueIndex = 0;
    TTSeries &series = SeriesOfTag(tag, valueIndex);
    // If the import throws, no view is notified and no step is recorded.
    series.ImportFromFile(*chosen, valueIndex);
    // Both views are notified whichever series was imported.
    if (FDocument.OnPumpingSeriesChanged)
        FDocument.OnPumpingSeriesChanged();
    if (FDocument.OnManometricSeriesChanged)
        FDocument.OnManometricSeriesChanged();
    // The step sets the unsaved-changes mark.
    RecordPartsStep(QStringLiteral("εισαγωγή χρονοσειράς"), true);
}

void TFrmMainForm::mnuExportManTimeseriesClick(int tag)
{
    const std::optional<QString> chosen = Dialogs().SaveFile(SaveTimeseriesDialog);
    if (!chosen)
        return;
    SaveTimeseriesDialog.FileName = *chosen;
    int valueIndex = 0;
    const TTSeries &series = SeriesOfTag(tag, valueIndex);
    // Exporting leaves the undo history and the unsaved-changes mark as they were.
    series.ExportToFile(*chosen, valueIndex);
}
