#pragma once
// The page "Πιεζομετρικά": the general fields of the measuring point and the
// editor of the manometric series (water level, artesian code, comment per
// instant). Built like the pumping page. The series belongs to the main window.

#include <functional>
#include <memory>

#include "page_form.h"
#include "tseries.h"

class QDateEdit;
class QPushButton;
class QTimeEdit;
class TEditorGrid;
struct TSeriesEditor;

class TFrmManometrics : public TPageForm {
    Q_OBJECT
public:
    explicit TFrmManometrics(QWidget *parent = nullptr);
    ~TFrmManometrics() override;

    TTSeries *ManometricSeries = nullptr;
    std::function<void(bool)> OnModified;

    // Refill the grid from the series; the inputs stay as they are.
    void RefreshManometrics();
    void CopyManometricGrid();

    // The handlers behind the grid and buttons (they raise; the buttons run
    // them inside the command guard).
    void grdManometricClick();
    void btnNewManRecordClick();
    void btnRemoveManRecordClick();
    void btnManRecordChangeClick();

    // The instant of a new record: the picked date at the picked time.
    TDateTime NewRecordInstant() const;

    TEditorGrid *grdManometric = nullptr;
    QDateEdit *dtpManDate = nullptr;
    QTimeEdit *dtpManTime = nullptr;

private:
    std::unique_ptr<TSeriesEditor> FEditor;
    void BuildLayout();
    void Modified();
    TEditField *Edit(const char *name) const;
};
