#pragma once
// The page "Αντλήσεις": the general fields of the pumping test and the editor
// of the pumping series. A record is created at the date and time of the two
// pickers with every value empty; its values are typed into the record inputs
// and stored with the change button. The series belongs to the main window.

#include <functional>
#include <memory>

#include "page_form.h"
#include "tseries.h"

class QDateEdit;
class QPushButton;
class QTimeEdit;
class TEditorGrid;
struct TSeriesEditor;

class TFrmPumpings : public TPageForm {
    Q_OBJECT
public:
    explicit TFrmPumpings(QWidget *parent = nullptr);
    ~TFrmPumpings() override;

    TTSeries *PumpingSeries = nullptr;
    std::function<void(bool)> OnModified;

    // Refill the grid from the series; the inputs stay as they are.
    void RefreshPumpings();
    void CopyPumpingGrid();

    // The handlers behind the grid and buttons (they raise; the buttons run
    // them inside the command guard).
    void grdPumpingClick();
    void btnNewPumpRecordClick();
    void btnRemovePumpRecordClick();
    void btnPumpRecordChangeClick();

    // The instant of a new record: the picked date at the picked time.
    TDateTime NewRecordInstant() const;

    TEditorGrid *grdPumping = nullptr;
    QDateEdit *dtpPumpDate = nullptr;
    QTimeEdit *dtpPumpTime = nullptr;

private:
    std::unique_ptr<TSeriesEditor> FEditor;
    void BuildLayout();
    void Modified();
    TEditField *Edit(const char *name) const;
};
