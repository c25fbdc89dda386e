#pragma once
// The page "Αντλήσεις": the general fields of the pumping test and the editor
// of the pumping series (time from start, water level depth, discharge and
// gradient per instant).

#include "series_editor_page.h"

class TFrmPumpings : public TSeriesEditorPage {
    Q_OBJECT
public:
    explicit TFrmPumpings(QWidget *parent = nullptr);

    TTSeries *PumpingSeries = nullptr;

    // Refill the grid from the series; the inputs stay as they are.
    void RefreshPumpings() { RefreshGrid(); }
    void CopyPumpingGrid() { CopyGrid(); }

    // The handlers behind the grid and buttons (they raise; the buttons run
    // them inside the command guard).
    void grdPumpingClick() { RowClick(); }
    void btnNewPumpRecordClick() { NewRecord(); }
    void btnRemovePumpRecordClick() { RemoveRecord(); }
    void btnPumpRecordChangeClick() { ChangeRecord(); }

    TEditorGrid *grdPumping = nullptr;
    QDateEdit *dtpPumpDate = nullptr;
    QTimeEdit *dtpPumpTime = nullptr;

private:
    void BuildLayout();
};
