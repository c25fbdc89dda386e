#pragma once
// The page "Συμπληρωματικά Στοιχεία": a chemical analysis in ppm, the data of
// a pumping and the hydrogeological parameters of pumping and recovery.

#include "data_entry_page.h"

class TFrmSupplementaryInfo : public TDataEntryPage {
    Q_OBJECT
public:
    explicit TFrmSupplementaryInfo(QWidget *parent = nullptr);
};
