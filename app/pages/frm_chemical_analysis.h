#pragma once
// The page "Χημική ανάλυση": the census data of a sample, the character of
// the water, its hardness, the anions and cations, other measurements, the
// probable salts and the opinion.

#include "data_entry_page.h"

class TFrmChemicalAnalysis : public TDataEntryPage {
    Q_OBJECT
public:
    explicit TFrmChemicalAnalysis(QWidget *parent = nullptr);
};
