#pragma once
// TFrmMainForm: the program's one window. It owns the document (the store with
// its lists and series, and through the pages every data field), builds the
// nine pages and the main menu, and carries the document, clipboard, printer,
// help and series commands.

#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <memory>

#include "dialogs.h"
#include "document_history.h"
#include "document_store.h"

class QAction;
class QMenu;
class QUndoCommand;
class QUndoStack;
class TEditorGrid;
class QTimer;
class TRecoveryStore;
class QPrinter;
class QScrollArea;
class QTabWidget;
class TAboutInfo;
class TCatalogueDatabase;
class TCatalogueDialog;
class TPageForm;
class TPickListField;
class TFrmBoreholeProperties;
class TFrmGeologicalSection;
class TFrmBoreholeChart;
class TFrmSupplementaryInfo;
class TFrmPumpings;
class TFrmManometrics;
class TFrmTimeseriesGraph;
class TFrmWaterTable;
class TFrmChemicalAnalysis;

class TFrmMainForm : public QMainWindow {
    Q_OBJECT
public:
    // `parameters`: the command line after the program name; the first one,
    // when present, names the document opened once the window is shown.
    explicit TFrmMainForm(const QStringList &parameters = {}, QWidget *parent = nullptr);
    ~TFrmMainForm() override;

    // The document.
    TDocumentStore &Document() { return FDocument; }
    bool Modified() const { return FModified; }
    // The current file: the name the save dialog holds; empty for a new document.
    QString FileName() const { return SaveDialog.FileName; }

    // Sets the unsaved-changes mark and shows it in the title. The mark
    // follows the undo history: clearing it makes the present step the saved
    // one, setting it leaves no step that counts as saved.
    void SetModified(bool value);
    // Every change to the document, one step each.
    QUndoStack &UndoStack() const { return *FUndoStack; }
    // Asks whether to save the changes; true when the document may be dropped.
    bool QuerySaveChanges();
    // Raises EConvertError at the first numeric field that holds no number,
    // after showing its page and focusing it.
    void ValidateNumericFields();
    // Opens the document named on the command line.
    void OpenDocument(const QString &fileName);
    // Reads an existing file into the document and makes it current; a file
    // that is not a document changes nothing (EError with a Greek message),
    // unless it is older Greek text the user agrees to read. False when the
    // user declined.
    bool LoadDocumentFile(const QString &fileName);

    // Commands. The menu runs each inside the command guard; the series and
    // copy commands take the Tag of the menu item that called them.
    void mnuNewClick();
    void btnOpenClick();
    void mnuSaveClick();
    void btnSaveAsClick();
    void mnuExitClick();
    // File → catalogue: chooses a catalogue and shows its documents.
    void mnuCatalogueClick();
    // Opens the catalogue at `target` (a file or postgresql://…) in the
    // catalogue window.
    void OpenCatalogue(const QString &target);
    // The catalogue window, once opened.
    TCatalogueDialog *CatalogueDialog() const { return FCatalogueDialog; }
    void mnuCopyGSectionGridClick(int tag);
    void mnuPrinterSetupClick();
    void btnCopyChartClick();
    void mnuCopyTimeseriesGraphClick();
    void mnuPrintChartClick();
    void mnuPrinTimeseriesGraphClick();
    void mnuExportChartClick();
    void mnuExportTimeseriesGraphClick();
    // Another document shows the whole of it: the charts' zoom goes.
    void ResetChartZoom();
    void mnuHelpHelpClick();
    void mnuAboutClick();
    void mnuClearPumpingTimeseriesClick(int tag);
    void mnuTimeseriesImportClick(int tag);
    void mnuExportManTimeseriesClick(int tag);
    void mnuUndoClick();
    void mnuRedoClick();

    // The handlers the pages' fields share. `field` is the field the user
    // changed: its change becomes one step of the history.
    void edtServiceDepartmentChange();
    void edtServiceDepartmentChange(TDataField &field);
    void cmbServiceKeyDown(TPickListField &field, int key);
    // The show events of the chart pages.
    void TabSheet4Show();
    void TabSheet6Show();

    // Writes the recovery copy of a modified document; errors are dropped,
    // the next interval tries again.
    void SaveRecoveryCopy();
    // Offers the copies that programs now gone left behind, newest first;
    // true when one was restored.
    bool OfferRecovery();
    // The store of this program's recovery copy.
    TRecoveryStore &Recovery() const { return *FRecovery; }

    // The menu item or sub-menu named `name`, or nullptr.
    QAction *Action(const QString &name) const;
    // The printer the print commands use; its set-up lasts for the run.
    QPrinter &Printer();
    // The help file: Stratavel.pdf beside the program, else the installed one.
    static QString HelpFileName();

    QWidget *pnlMain = nullptr;
    QTabWidget *PAGE_GEO = nullptr;

    TFrmBoreholeProperties *FrmBoreholeProperties = nullptr;
    TFrmGeologicalSection *FrmGeologicalSection = nullptr;
    TFrmBoreholeChart *FrmBoreholeChart = nullptr;
    TFrmSupplementaryInfo *FrmSupplementaryInfo = nullptr;
    TFrmPumpings *FrmPumpings = nullptr;
    TFrmManometrics *FrmManometrics = nullptr;
    TFrmTimeseriesGraph *FrmTimeseriesGraph = nullptr;
    TFrmWaterTable *FrmWaterTable = nullptr;
    TFrmChemicalAnalysis *FrmChemicalAnalysis = nullptr;

    // The page forms by tab index.
    const QList<TPageForm *> &Pages() const { return FPages; }

    // The file dialogs; each keeps the name last chosen.
    TFileDialogOptions OpenDialog;
    TFileDialogOptions SaveDialog;
    TFileDialogOptions OpenTimeseriesDialog;
    TFileDialogOptions SaveTimeseriesDialog;
    TFileDialogOptions OpenCatalogueDialog;
    // The about box; the window owns it.
    TAboutInfo *AboutDialog = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Start-up steps.
    void ReadProgramOptions();
    void CheckFileAssociation();
    void CreateMenus();
    void CreatePages();
    void CollectDataComponents();
    void LoadLookupTables();

    template <class TForm> TForm *DockPage(int index);
    void ActivatePage(int index);
    int PageIndexOf(const QWidget *widget) const;
    // Validates and writes the document to `fileName`, which then becomes the
    // current file.
    void SaveDocumentAs(const QString &fileName);
    TTSeries &SeriesOfTag(int tag, int &valueIndex);
    void RefreshTitle();
    // Shows the current file's catalogue id in the database-code field.
    void ShowCatalogueId();

    // The undo history.
    friend class TFieldStep;
    friend class TPartsStep;
    void CreateUndoStack();
    // The document as it now stands becomes the start of a fresh history.
    void RebaseHistory();
    // Records the change of the lists or series since the last step as a
    // step named `name`; `marks`: the step sets the unsaved-changes mark
    // (otherwise the mark stays as it was).
    void RecordPartsStep(const QString &name, bool marks);
    // An editor page reported a change of the lists or series it shows.
    void EditorChanged(TDocumentPart first, TDocumentPart last, bool value);
    void PushStep(QUndoCommand *step, bool marks);
    void ApplyFieldValue(TDataField &field, const TFieldValue &value);
    void ApplyParts(const TDocumentParts &parts, const TGridSelections &selections);
    TEditorGrid *PartGrid(TDocumentPart part) const;
    TGridSelections GridSelections() const;

    QMenu *AddMenu(QMenu *parent, const char *name, const QString &caption);
    QAction *AddItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut = {},
                     int tag = -1);
    void Connect(const char *name, void (TFrmMainForm::*command)());
    void ConnectTagged(const char *name, void (TFrmMainForm::*command)(int));

    TDocumentStore FDocument;
    bool FModified = false;
    QString FBaseCaption;
    QStringList FParameters;
    bool FShown = false;
    QList<TPageForm *> FPages;
    QList<QScrollArea *> FSheets;
    QHash<QString, QAction *> FActions;
    std::unique_ptr<QPrinter> FPrinter;
    std::unique_ptr<TCatalogueDatabase> FCatalogue;
    TCatalogueDialog *FCatalogueDialog = nullptr;

    QUndoStack *FUndoStack = nullptr;
    // The document as the history last left it: the start of the next step.
    QHash<const TDataField *, TFieldValue> FBaseFields;
    TDocumentParts FBaseParts;
    TGridSelections FBaseSelections{};
    // Changes the program makes itself (load, clear, undo) are no steps.
    int FApplying = 0;
    // Counts the user's visits to fields: typing in one field during one
    // visit is one step.
    int FFieldVisit = 0;
    QMetaObject::Connection FFocusConnection;

    std::unique_ptr<TRecoveryStore> FRecovery;
    QTimer *FRecoveryTimer = nullptr;
};
