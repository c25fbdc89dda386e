#pragma once
// Data fields without widgets, for the command-line tool and the tests.

#include <QList>
#include <memory>
#include <vector>

#include "data_field.h"

class THeadlessField : public TDataField {
public:
    THeadlessField(QString name, TFieldKind kind, int tag);
    explicit THeadlessField(const TFieldInfo &info);

    QString Name() const override { return FName; }
    TFieldKind Kind() const override { return FKind; }
    int Tag() const override { return FTag; }
    QString Text() const override;
    void SetText(const QString &text) override;
    int ItemIndex() const override { return FItemIndex; }
    void SetItemIndex(int index) override { FItemIndex = index; }
    QStringList Items() const override { return FItems; }
    void SetItems(const QStringList &items) override { FItems = items; }

private:
    QString FName;
    TFieldKind FKind;
    int FTag;
    QString FText;
    int FItemIndex = -1;
    QStringList FItems;
};

// One headless field per catalogue entry, in catalogue order.
class THeadlessFieldSet {
public:
    THeadlessFieldSet();
    THeadlessFieldSet(const THeadlessFieldSet &) = delete;
    THeadlessFieldSet &operator=(const THeadlessFieldSet &) = delete;

    // The fields as the document store lists them (non-owning pointers).
    QList<TDataField *> Fields() const;
    THeadlessField *Field(const QString &name) const; // ignoring case; nullptr when absent
    int Count() const { return int(FFields.size()); }

private:
    std::vector<std::unique_ptr<THeadlessField>> FFields;
};
