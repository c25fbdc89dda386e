#pragma once
// The one small interface through which the document reader, writer, numeric
// check and lookup loader reach a data field. The GUI pages implement it with
// their widgets; THeadlessField implements it with plain values.

#include <QString>
#include <QStringList>

#include "field_catalogue.h"

class TDataField {
public:
    virtual ~TDataField() = default;

    virtual QString Name() const = 0;
    virtual TFieldKind Kind() const = 0;
    virtual int Tag() const = 0;

    // Edit boxes and memos. For a pick list, Text is the chosen item's text
    // (empty with no choice) and SetText is not used.
    virtual QString Text() const = 0;
    virtual void SetText(const QString &text) = 0;

    // Pick lists: the chosen position, -1 for none. A position outside the
    // items shows no choice but is kept and reported unchanged until the user
    // picks or clears, so documents keep codes their lookup file lacks.
    // Edit boxes and memos have no items and no choice.
    virtual int ItemIndex() const { return -1; }
    virtual void SetItemIndex(int) {}
    virtual QStringList Items() const { return {}; }
    virtual void SetItems(const QStringList &) {}
};
