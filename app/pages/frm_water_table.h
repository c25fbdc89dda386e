#pragma once
// The page "Σημείο Ύδατος": the census record of a water point, its position,
// water quality, kind and hydrological parameters, and the seasonal changes.

#include "data_entry_page.h"

class TFrmWaterTable : public TDataEntryPage {
    Q_OBJECT
public:
    explicit TFrmWaterTable(QWidget *parent = nullptr);
};
