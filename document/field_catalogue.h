#pragma once
// The catalogue of every data field of the data-entry pages, as data.
//
// This table is the one source of truth for the fields: their names, kinds,
// Tags, forms, group boxes and captions, in the order in which the main window
// collects them (forms in page order 0, 1, 3, 4, 5, 7, 8; each form's fields
// in its own component order). The document reader and writer, the numeric
// check, the lookup loader and the GUI pages all follow it; the pages carry
// exactly these fields, in this order.
//
// Tags: edit box 0 = text field, 1 = numeric field, 2 = editor input or
// display-only field (never saved); pick list 0 = document pick list,
// 1 = editor pick list (never saved); memo 0 = long text.

#include <QString>
#include <QVector>

enum class TFieldKind { Edit, PickList, Memo };

struct TFieldInfo {
    QString Name;        // edtXxx or cmbXxx; the role is the name without its prefix
    TFieldKind Kind = TFieldKind::Edit;
    int Tag = 0;
    QString Form;        // class of the page form, e.g. "TFrmBoreholeProperties"
    QString ParentGroup; // outer group box caption, when the group is nested; else empty
    QString Group;       // caption of the group box holding the field; empty when none
    QString SubGroup;    // caption of a block inside the group (e.g. "T Παροχητικότητα"); else empty
    QString Label;       // caption beside the field (row caption for fields laid out as a table)
    QString Column;      // column caption for fields laid out as a table; else empty
    bool Enabled = true; // false for the two display-only fields of the general page
};

// Every field, in catalogue order (257 entries).
const QVector<TFieldInfo> &FieldCatalogue();

// The catalogue entry of `name` (ignoring ASCII case), or nullptr.
const TFieldInfo *FindFieldInfo(const QString &name);

// A page form of the main window.
struct TFormInfo {
    QString Form;    // class name
    QString Caption; // tab caption
    int PageIndex;   // position of the page in the tab control
};

// The nine pages in the order the main window collects their components:
// page indexes 0, 1, 2, 3, 4, 5, 7, 8, 6.
const QVector<TFormInfo> &FormCatalogue();

// The role of a field: its name without the first three characters.
QString FieldRole(const QString &name);

// The key of a field in the document file: its role, ASCII lower-cased.
QString FieldKey(const QString &name);

// Plain ASCII lower-casing (letters A-Z only), as the document keys use.
QString AsciiLower(const QString &text);

// The roles of the fields by kind and Tag.
inline bool IsTextField(const TFieldInfo &f) { return f.Kind == TFieldKind::Edit && f.Tag == 0; }
inline bool IsNumericField(const TFieldInfo &f) { return f.Kind == TFieldKind::Edit && f.Tag == 1; }
inline bool IsDocumentPickList(const TFieldInfo &f) { return f.Kind == TFieldKind::PickList && f.Tag == 0; }
inline bool IsSavedField(const TFieldInfo &f)
{
    return (f.Kind == TFieldKind::Edit && (f.Tag == 0 || f.Tag == 1)) || (f.Kind == TFieldKind::PickList && f.Tag == 0)
        || (f.Kind == TFieldKind::Memo && f.Tag == 0);
}

// The two memos and their fixed keys in section textvalues.
inline const char *const GeneralInformationMemo = "edtGeneralInformation";
inline const char *const OpinionMemo = "edtOpinion";
inline const char *const GeneralInformationKey = "GeneralInformation";
inline const char *const OpinionKey = "Opinion";
