#pragma once
// The page "Πιεζομετρικά": the general fields of the measuring point and the
// editor of the manometric series (water level, artesian code, comment per
// instant).

#include "series_editor_page.h"

class TFrmManometrics : public TSeriesEditorPage {
    Q_OBJECT
public:
    explicit TFrmManometrics(QWidget *parent = nullptr);

    TTSeries *ManometricSeries = nullptr;

    // Refill the grid from the series; the inputs stay as they are.
    void RefreshManometrics() { RefreshGrid(); }
    void CopyManometricGrid() { CopyGrid(); }

    // The handlers behind the grid and buttons (they raise; the buttons run
    // them inside the command guard).
    void grdManometricClick() { RowClick(); }
    void btnNewManRecordClick() { NewRecord(); }
    void btnRemoveManRecordClick() { RemoveRecord(); }
    void btnManRecordChangeClick() { ChangeRecord(); }

    TEditorGrid *grdManometric = nullptr;
    QDateEdit *dtpManDate = nullptr;
    QTimeEdit *dtpManTime = nullptr;

private:
    void BuildLayout();
};
