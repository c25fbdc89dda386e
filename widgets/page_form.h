#pragma once
// TPageForm: one page of the main window. It builds its data fields from the
// field catalogue, keeps them in the order it created them (which is the
// catalogue order), and hands the main window's change and key handlers to
// the fields its kind of page selects.

#include <QList>
#include <QString>
#include <QWidget>

#include "errors.h"
#include "field_widgets.h"

class QFormLayout;
class QPushButton;
class QGridLayout;
class QGroupBox;
class QLabel;

class TPageForm : public QWidget {
    Q_OBJECT
public:
    // Which fields take the change handler on this page.
    enum class TChangeTracking { None, EditsOnly, EditsPickListsMemos };

    TPageForm(const QString &formName, TChangeTracking tracking, QWidget *parent = nullptr);

    // The form's class name, as in the field catalogue ("TFrmPumpings").
    const QString &FormName() const { return FFormName; }
    // The tab caption: the form's caption from the catalogue.
    QString Caption() const;

    // The page's data fields in its own component order.
    const QList<TDataField *> &DataFields() const { return FDataFields; }
    // The field named `name` (exact name), or nullptr.
    TDataField *Field(const QString &name) const;
    template <class T> T *FieldAs(const QString &name) const { return dynamic_cast<T *>(Field(name)); }
    // The field `name` as a T; a page without it is a programming error that
    // names `module`.
    template <class T> T *RequiredField(const QString &name, const char *module) const
    {
        T *field = FieldAs<T>(name);
        Assert(field != nullptr, module);
        return field;
    }
    // The field `name` as a widget, or nullptr.
    QWidget *FieldWidget(const QString &name) const { return dynamic_cast<QWidget *>(Field(name)); }

    // Gives `handler` to every edit box whose Tag is below 2 and, on pages
    // that track them, to every pick list and memo whose Tag is 0 or below.
    void HookChangeHandlers(const TChangeHandler &handler);
    // The same fields, with a handler told which field changed.
    void HookFieldChangeHandlers(const std::function<void(TDataField &field)> &handler);
    // Gives `handler` to every pick list of the page.
    void HookKeyHandlers(const TKeyHandler &handler);

protected:
    // Creates the catalogue field `name` (its kind, Tag and enabled state
    // come from the catalogue) owned by `parent`, and records it in order.
    // Unknown names are a programming error.
    QWidget *CreateField(const QString &name, QWidget *parent = nullptr);
    // Creates the field and its catalogue label as a row of `layout`.
    QWidget *AddFieldRow(QFormLayout *layout, const QString &name);
    // Creates the field with its label at (row, column) of `layout`: the label
    // in `column`, the field in `column` + 1.
    QWidget *AddFieldAt(QGridLayout *layout, const QString &name, int row, int column);
    // A label with the catalogue caption of `name`, for custom layouts.
    static QLabel *CatalogueLabel(const QString &name, QWidget *buddy);
    // The catalogue label of the page's field `name`, as its buddy.
    QLabel *FieldLabel(const QString &name) const { return CatalogueLabel(name, FieldWidget(name)); }
    // A push button whose clicks run `command` through the command guard.
    QPushButton *CommandButton(QWidget *parent, const QString &name, const QString &caption,
                               std::function<void()> command);

private:
    QString FFormName;
    TChangeTracking FTracking;
    QList<TDataField *> FDataFields;
};
