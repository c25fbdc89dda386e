#pragma once
// The page "Γενικά στοιχεία": the borehole's identity, place and use in the
// left column, its construction in the right one, the remarks below.

#include "data_entry_page.h"

class TFrmBoreholeProperties : public TDataEntryPage {
    Q_OBJECT
public:
    explicit TFrmBoreholeProperties(QWidget *parent = nullptr);
};
