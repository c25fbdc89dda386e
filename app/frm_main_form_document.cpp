// The main window's document commands: the unsaved-changes mark and the
// title, the save prompt, the numeric check, New, Open, Save, Save as, close.

#include "frm_main_form.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QScopeGuard>
#include <QScrollArea>
#include <QUndoStack>

#include "catalogue_database.h"
#include "catalogue_dialog.h"
#include "command_guard.h"
#include "errors.h"
#include "field_widgets.h"
#include "recovery_store.h"
#include "values.h"

void TFrmMainForm::RefreshTitle()
{
    // The title is the base caption, two spaces and a dash, then only the file-name part of the
    // current save path. For example, "/data/well.bor" shows as "well.bor". With no path the name
    // part is empty, and " (*)" is added while there are unsaved changes.
    QString title = FBaseCaption + QStringLiteral("  - ") + QFileInfo(SaveDialog.FileName).fileName();
    if (FModified)
        title += QStringLiteral(" (*)");
    setWindowTitle(title);
}

void TFrmMainForm::SetModified(bool value)
{
    FModified = value;
    // Clearing the mark makes the current undo position the saved one; setting it on a clean stack
    // resets the clean position so the stack stops reporting clean. Either change emits
    // cleanChanged, whose handler also sets FModified and removes the recovery copy.
    if (!value) {
        FUndoStack->setClean();
        // Saved or dropped: nothing left to recover.
        if (FRecovery)
            FRecovery->Remove();
    }
    else if (FUndoStack->isClean())
        FUndoStack->resetClean();
    RefreshTitle();
}

void TFrmMainForm::edtServiceDepartmentChange()
{
    // This overload marks the document directly and records no undo step, unlike the overload that
    // takes the changed field.
    SetModified(true);
}

bool TFrmMainForm::QuerySaveChanges()
{
    // Returns true when the caller may go on and discard or replace the document.
    const TAnswer answer =
        Dialogs().Message(QStringLiteral("Αλλαγές έχουν πραγματοποιηθεί, θέλετε να αποθηκεύσετε τις αλλαγές;"),
                          TMessageIcon::Question, TMessageButtons::YesNoCancel);
    switch (answer) {
    case TAnswer::Yes:
        mnuSaveClick();
        // Yes saves through the normal Save path. If the user cancels the Save-as dialog,
        // FModified stays set and this returns false, so the caller stops. A failed numeric check
        // or write throws out of here instead.
        return !FModified;
    case TAnswer::No:
        return true;
    // Cancel, or closing the box, keeps the document and stops the caller.
    default:
        return false;
    }
}

void TFrmMainForm::ValidateNumericFields()
{
    // Only edit fields tagged 1 must hold a number. The converted value is thrown away, because
    // the call serves only as a check.
    for (TDataField *field : FDocument.FDataComponents) {
        if (field->Kind() != TFieldKind::Edit || field->Tag() != 1)
            continue;
        try {
            TextToNumber(field->Text());
        } catch (const EConvertError &) {
            auto *widget = dynamic_cast<QWidget *>(field);
            if (widget) {
                // The field's page is activated and its sheet scrolled so the field is in view
                // before it takes the focus.
                const int page = PageIndexOf(widget);
                if (page >= 0) {
                    ActivatePage(page);
                    FSheets[page]->ensureWidgetVisible(widget);
                }
                widget->setFocus(Qt::OtherFocusReason);
            }
            // The check stops at the first bad field. Since SaveDocumentAs runs it before writing,
            // nothing is written and the file name and mark stay as they were.
            throw EConvertError(
                QStringLiteral("Το πεδίο αυτό πρέπει να έχει αριθμητικές τιμές ή να είναι κενό. Η τιμή: ") + field->Text()
                + QStringLiteral(" δεν είναι αποδεκτή, διορθώστε και ξαναπροσπαθήστε να αποθηκεύσετε"));
        }
    }
}

void TFrmMainForm::OpenDocument(const QString &fileName)
{
    if (FModified && !QuerySaveChanges())
        return;
    // Existence is checked only after the save prompt, so the changes may already have been saved
    // when a missing file is reported.
    if (!QFileInfo::exists(fileName)) {
        Dialogs().Message(QStringLiteral("Το αρχείο: ") + fileName + QStringLiteral(" δεν υπάρχει"), TMessageIcon::Error,
                          TMessageButtons::Ok);
        return;
    }
    LoadDocumentFile(fileName);
}

namespace {

QString NotADocumentMessage(const ENotADocument &e)
{
    const QString start = QStringLiteral("Το αρχείο: ") + e.FileName();
    const QString unchanged = QStringLiteral(" Το ανοιχτό έγγραφο δεν άλλαξε.");
    switch (e.Reason()) {
    case ENotADocument::TReason::BinaryData:
        return start + QStringLiteral(" δεν είναι έγγραφο γεώτρησης: περιέχει δυαδικά δεδομένα (γραμμή %1).").arg(e.Line()) + unchanged;
    case ENotADocument::TReason::NotUtf8:
        return start + QStringLiteral(" δεν είναι έγγραφο γεώτρησης σε κωδικοποίηση UTF-8: η γραμμή %1 δεν είναι κείμενο UTF-8.").arg(e.Line()) + unchanged;
    // This reason falls through to the message after the switch, which also covers any reason
    // value not listed.
    case ENotADocument::TReason::NoDocumentSection: break;
    }
    return start + QStringLiteral(" δεν είναι έγγραφο γεώτρησης: δεν βρέθηκε καμία ενότητα εγγράφου.") + unchanged;
}

} // namespace

bool TFrmMainForm::LoadDocumentFile(const QString &fileName)
{
    // The first page is shown before loading, even when the load fails.
    ActivatePage(0);
    TDocumentEncoding encoding = TDocumentEncoding::Utf8;
    try {
        THourglass hourglass;
        ++FApplying;
        // FApplying stays raised during the load so field-change handlers record no undo steps.
        // The guard lowers it again even when LoadFromFile throws.
        const auto restore = qScopeGuard([this] { --FApplying; });
        // A file that cannot be read leaves the document, its name and its mark.
        FDocument.LoadFromFile(fileName);
    } catch (const ENotADocument &e) {
        // Only a file that reads as Windows-1253 is offered a second try. Other exceptions from
        // the load pass through untouched.
        if (!e.ReadsAsWindows1253())
            throw EError(NotADocumentMessage(e));
        const QString question =
            QStringLiteral("Το αρχείο: %1 δεν είναι σε κωδικοποίηση UTF-8 (γραμμή %2), αλλά διαβάζεται ως ελληνικό "
                           "κείμενο Windows-1253. Να ανοιχτεί ως Windows-1253; Θα αποθηκευτεί σε UTF-8.")
                .arg(fileName)
                .arg(e.Line());
        // Answering No keeps the open document and returns false.
        if (Dialogs().Message(question, TMessageIcon::Question, TMessageButtons::YesNo) != TAnswer::Yes)
            return false;
        THourglass hourglass;
        ++FApplying;
        const auto restore = qScopeGuard([this] { --FApplying; });
        FDocument.LoadFromFile(fileName, TDocumentEncoding::Windows1253);
        encoding = TDocumentEncoding::Windows1253;
    }
    // The file name is adopted only after a load has succeeded.
    SaveDialog.FileName = fileName;
    ResetChartZoom();
    // The loaded state becomes the base of a cleared history, so undo cannot step back into the
    // previous document.
    RebaseHistory();
    // Converted text differs from the file until it is saved in UTF-8.
    SetModified(encoding == TDocumentEncoding::Windows1253);
    ShowCatalogueId();
    return true;
}

void TFrmMainForm::mnuNewClick()
{
    if (FModified && !QuerySaveChanges())
        return;
    // With the name cleared, the next Save goes through Save as.
    SaveDialog.FileName.clear();
    {
        ++FApplying;
        const auto restore = qScopeGuard([this] { --FApplying; });
        FDocument.ClearDocument();
    }
    ResetChartZoom();
    ActivatePage(0);
    // The history is cleared first, so the following SetModified(false) marks the empty stack as
    // the saved state.
    RebaseHistory();
    SetModified(false);
}

void TFrmMainForm::btnOpenClick()
{
    if (FModified && !QuerySaveChanges())
        return;
    // The dialog opens without the previous name.
    OpenDialog.FileName.clear();
    const std::optional<QString> chosen = Dialogs().OpenFile(OpenDialog);
    if (!chosen)
        return;
    // A name that exists as typed is opened as it is, extension or not.
    const QString fileName =
        QFileInfo(*chosen).isFile() ? *chosen : WithDefaultExtension(*chosen, OpenDialog.DefaultExt);
    OpenDialog.FileName = fileName;
    LoadDocumentFile(fileName);
}

void TFrmMainForm::SaveDocumentAs(const QString &fileName)
{
    // If the check or the write throws, the current name and the mark are left unchanged.
    ValidateNumericFields();
    THourglass hourglass;
    FDocument.SaveToFile(fileName);
    // The name becomes the current file only once the document is written.
    SaveDialog.FileName = fileName;
    SetModified(false);
    ShowCatalogueId();
}

void TFrmMainForm::mnuSaveClick()
{
    // An empty name means the document has never been saved, as after New or after restoring an
    // unnamed copy, so the user picks a name.
    if (SaveDialog.FileName.isEmpty()) {
        btnSaveAsClick();
        return;
    }
    SaveDocumentAs(SaveDialog.FileName);
}

void TFrmMainForm::btnSaveAsClick()
{
    const std::optional<QString> chosen = Dialogs().SaveFile(SaveDialog);
    if (!chosen)
        return;
    // Unlike Open, the chosen name always passes through WithDefaultExtension.
    SaveDocumentAs(WithDefaultExtension(*chosen, SaveDialog.DefaultExt));
}

void TFrmMainForm::mnuExitClick()
{
    close();
}

void TFrmMainForm::closeEvent(QCloseEvent *event)
{
    bool mayClose = true;
    // If RunCommand returns false, the window stays open, just as when the user cancels the
    // prompt.
    if (FModified && !RunCommand([this, &mayClose] { mayClose = QuerySaveChanges(); }))
        mayClose = false;
    if (mayClose) {
        // The user chose what becomes of the changes.
        FRecovery->Remove();
        event->accept();
    }
    else
        event->ignore();
}

void TFrmMainForm::ShowCatalogueId()
{
    // Display only: the field is never saved with the document.
    TDataField *field = FDocument.FindDataComponent(QStringLiteral("edtDatabaseID"));
    if (!field)
        return;
    std::optional<qint64> id;
    // The field is left empty when no catalogue is open, the document has no file name, or the
    // catalogue has no entry for the path.
    if (FCatalogue && !SaveDialog.FileName.isEmpty())
        id = FCatalogue->IdOfPath(SaveDialog.FileName);
    field->SetText(id ? QString::number(*id) : QString());
}

void TFrmMainForm::OpenCatalogue(const QString &target)
{
    // Looking at a catalogue never creates one.
    if (!TCatalogueDatabase::IsPostgresTarget(target) && !QFileInfo::exists(target))
        throw EError(QStringLiteral("%1: no such catalogue").arg(target));
    THourglass hourglass;
    // The new catalogue is built before anything is replaced, so a failing constructor leaves the
    // current catalogue in place.
    auto catalogue = std::make_unique<TCatalogueDatabase>(target);
    // The dialog and its connections are made only once; later calls reuse the same dialog.
    if (!FCatalogueDialog) {
        FCatalogueDialog = new TCatalogueDialog(this);
        connect(FCatalogueDialog, &TCatalogueDialog::DocumentChosen, this,
                [this](const QString &path) { RunCommand([this, path] { OpenDocument(path); }); });
        connect(FCatalogueDialog, &TCatalogueDialog::CatalogueChosen, this,
                [this](const QString &chosen) { RunCommand([this, chosen] { OpenCatalogue(chosen); }); });
    }
    // The dialog is shown the new catalogue before it replaces FCatalogue, so if Show throws, the
    // old catalogue is kept.
    FCatalogueDialog->Show(*catalogue);
    FCatalogue = std::move(catalogue);
    FCatalogueDialog->show();
    FCatalogueDialog->raise();
    // The displayed ID is now looked up in the newly opened catalogue.
    ShowCatalogueId();
}

void TFrmMainForm::mnuCatalogueClick()
{
    const std::optional<QString> chosen = Dialogs().OpenFile(OpenCatalogueDialog);
    if (!chosen)
        return;
    OpenCatalogueDialog.FileName = *chosen;
    OpenCatalogue(*chosen);
}
