/*
 * Builds a page's data fields from the field catalogue and records each in FDataFields in creation
 * order. The main window can then attach change and key handlers to them. The hook methods reach
 * only fields already recorded, so every field must be created before they are called. Calling a
 * hook again replaces the handlers it set before.
 */
#include "page_form.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "command_guard.h"

#include "errors.h"
#include "field_catalogue.h"

TPageForm::TPageForm(const QString &formName, TChangeTracking tracking, QWidget *parent)
    : QWidget(parent), FFormName(formName), FTracking(tracking)
{
    setObjectName(formName);
    setWindowTitle(Caption());
}

QString TPageForm::Caption() const
{
    // Linear search of the catalogue; a form missing from it gets an empty caption.
    for (const TFormInfo &form : FormCatalogue())
        if (form.Form == FFormName)
            return form.Caption;
    return QString();
}

TDataField *TPageForm::Field(const QString &name) const
{
    // Returns the first field with this exact name.
    for (TDataField *field : FDataFields)
        if (field->Name() == name)
            return field;
    return nullptr;
}

QWidget *TPageForm::CreateField(const QString &name, QWidget *parent)
{
    const TFieldInfo *info = FindFieldInfo(name);
    // The name must be in the catalogue and belong to this page's form; otherwise EAssertionFailed
    // is thrown and nothing is created.
    if (!info || info->Form != FFormName)
        throw EAssertionFailed(QStringLiteral("frmmain"));
    QWidget *owner = parent ? parent : this;
    QWidget *widget = nullptr;
    TDataField *field = nullptr;
    switch (info->Kind) {
    case TFieldKind::Edit: {
        auto *edit = new TEditField(info->Name, info->Tag, owner);
        widget = edit;
        field = edit;
        break;
    }
    case TFieldKind::PickList: {
        auto *pick = new TPickListField(info->Name, info->Tag, owner);
        widget = pick;
        field = pick;
        break;
    }
    case TFieldKind::Memo: {
        auto *memo = new TMemoField(info->Name, info->Tag, owner);
        widget = memo;
        field = memo;
        break;
    }
    }
    // The tooltip repeats the catalogue label without its surrounding spaces.
    widget->setEnabled(info->Enabled);
    widget->setToolTip(info->Label.trimmed());
    FDataFields.append(field);
    return widget;
}

QLabel *TPageForm::CatalogueLabel(const QString &name, QWidget *buddy)
{
    const TFieldInfo *info = FindFieldInfo(name);
    // The label shares the field's parent widget; an unknown name gives an empty label.
    auto *label = new QLabel(info ? info->Label : QString(), buddy ? buddy->parentWidget() : nullptr);
    label->setBuddy(buddy);
    return label;
}

QWidget *TPageForm::AddFieldRow(QFormLayout *layout, const QString &name)
{
    // If the layout is not yet installed on a widget, its parent is null and the field is owned by
    // the page.
    QWidget *field = CreateField(name, layout->parentWidget());
    layout->addRow(CatalogueLabel(name, field), field);
    return field;
}

QWidget *TPageForm::AddFieldAt(QGridLayout *layout, const QString &name, int row, int column)
{
    QWidget *field = CreateField(name, layout->parentWidget());
    layout->addWidget(CatalogueLabel(name, field), row, column);
    // Example: row 2, column 0 puts the label at (2,0) and the field at (2,1).
    layout->addWidget(field, row, column + 1);
    return field;
}

void TPageForm::HookChangeHandlers(const TChangeHandler &handler)
{
    HookFieldChangeHandlers([handler](TDataField &) { handler(); });
}

void TPageForm::HookFieldChangeHandlers(const std::function<void(TDataField &field)> &handler)
{
    // With None, no field gets a change handler.
    if (FTracking == TChangeTracking::None)
        return;
    for (TDataField *field : FDataFields) {
        const TChangeHandler bound = [handler, field] { handler(*field); };
        // Edit boxes with Tag below 2 are hooked in both tracking modes. Pick lists and memos with
        // Tag 0 or below are hooked only in EditsPickListsMemos.
        if (auto *edit = dynamic_cast<TEditField *>(field)) {
            if (edit->Tag() < 2)
                edit->SetOnChange(bound);
        } else if (FTracking == TChangeTracking::EditsPickListsMemos && field->Tag() <= 0) {
            if (auto *pick = dynamic_cast<TPickListField *>(field))
                pick->SetOnChange(bound);
            else if (auto *memo = dynamic_cast<TMemoField *>(field))
                memo->SetOnChange(bound);
        }
    }
}

void TPageForm::HookKeyHandlers(const TKeyHandler &handler)
{
    // Key handlers go to every pick list, whatever the tracking mode.
    for (TDataField *field : FDataFields)
        if (auto *pick = dynamic_cast<TPickListField *>(field))
            pick->SetOnKeyDown(handler);
}

QPushButton *TPageForm::CommandButton(QWidget *parent, const QString &name, const QString &caption,
                                      std::function<void()> command)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // The page is the connection context, so clicks stop reaching the command once the page is
    // destroyed.
    connect(button, &QPushButton::clicked, this, [command = std::move(command)] { RunCommand(command); });
    return button;
}
