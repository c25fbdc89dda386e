/*
 * Keeps field values in memory without widgets: each field holds text, an item list and a selected
 * index. The set owns one such field per catalogue entry.
 */
#include "headless_fields.h"

THeadlessField::THeadlessField(QString name, TFieldKind kind, int tag)
    : FName(std::move(name)), FKind(kind), FTag(tag)
{
}

THeadlessField::THeadlessField(const TFieldInfo &info) : THeadlessField(info.Name, info.Kind, info.Tag) {}

QString THeadlessField::Text() const
{
    // A pick list reports its selected item, or empty text when the index (-1 at start) falls
    // outside the items.
    if (FKind == TFieldKind::PickList)
        return FItemIndex >= 0 && FItemIndex < FItems.size() ? FItems[FItemIndex] : QString();
    return FText;
}

void THeadlessField::SetText(const QString &text)
{
    // Pick lists ignore text and are set through SetItemIndex.
    if (FKind != TFieldKind::PickList)
        FText = text;
}

THeadlessFieldSet::THeadlessFieldSet()
{
    for (const TFieldInfo &info : FieldCatalogue())
        FFields.push_back(std::make_unique<THeadlessField>(info));
}

QList<TDataField *> THeadlessFieldSet::Fields() const
{
    QList<TDataField *> result;
    result.reserve(int(FFields.size()));
    for (const auto &f : FFields)
        result.append(f.get());
    return result;
}

THeadlessField *THeadlessFieldSet::Field(const QString &name) const
{
    for (const auto &f : FFields)
        if (f->Name().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}
