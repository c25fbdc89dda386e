/*
 * Builds and runs the program's main window: a menu bar whose actions are kept by name, nine page
 * forms docked as tabs, the start of the undo history, a recovery timer, and the deferred opening
 * of the file named on the command line. Menu commands, field handlers, tab changes and the
 * start-up tasks run inside RunCommand. The pages get pointers into FDocument's lists and series,
 * and the store gets callbacks that refresh those pages. That two-way link is why the destructor
 * cuts the callbacks and the field list before the pages are deleted. Several menu items share one
 * handler and are told apart by an integer Tag kept on the action.
 */
#include "frm_main_form.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

#include "about_info.h"
#include "catalogue_database.h"
#include "catalogue_dialog.h"
#include "app_options.h"
#include "command_guard.h"
#include "editor_grid.h"
#include "errors.h"
#include "field_catalogue.h"
#include "field_widgets.h"
#include "file_association.h"
#include "frm_borehole_chart.h"
#include "frm_geological_section.h"
#include "frm_manometrics.h"
#include "frm_pumpings.h"
#include "frm_timeseries_graph.h"
#include "lookup_tables.h"
#include "pages/frm_borehole_properties.h"
#include "pages/frm_chemical_analysis.h"
#include "pages/frm_supplementary_info.h"
#include "pages/frm_water_table.h"
#include "program_about.h"
#include "recovery_store.h"

namespace {

// Tabs with less padding, so that the nine captions fit the window's width
// on one row.
class TCompactTabStyle : public QProxyStyle {
public:
    // Only the horizontal padding inside a tab is halved, for example a base value of 12 becomes
    // 6; every other metric passes through unchanged.
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? value / 2 : value;
    }
};

// Description and pattern alternate between the bars.
const QString DocumentFilter = QStringLiteral("Borehole data files (*.bhd)|*.bhd|All files (*.*)|*.*");
// The size of the client area. The height leaves out the menu bar, which is added when the window
// is resized.
constexpr int ClientWidth = 955;
constexpr int ClientHeight = 645;

// Only the save dialogs ask before overwriting.
TFileDialogOptions FileDialog(const QString &title, const QString &filter, const QString &defaultExt, bool overwritePrompt)
{
    TFileDialogOptions options;
    options.Title = title;
    options.Filter = filter;
    options.DefaultExt = defaultExt;
    options.OverwritePrompt = overwritePrompt;
    return options;
}

} // namespace

TFrmMainForm::TFrmMainForm(const QStringList &parameters, QWidget *parent)
    : QMainWindow(parent), FParameters(parameters)
{
    setObjectName(QStringLiteral("FrmMainForm"));
    // System menu and minimise only: no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Stratavel"));

    // The save dialog's file name doubles as the document's current file name, since FileName()
    // returns it.
    OpenDialog = FileDialog(QStringLiteral("Open file..."), DocumentFilter, QStringLiteral("bhd"), false);
    SaveDialog = FileDialog(QStringLiteral("Save as..."), DocumentFilter, QStringLiteral("bhd"), true);
    OpenTimeseriesDialog = FileDialog(QStringLiteral("Open time series file..."), QStringLiteral("All files (*.*)|*.*"),
                                      QString(), false);
    OpenCatalogueDialog = FileDialog(QStringLiteral("Κατάλογος γεωτρήσεων"),
                                     QStringLiteral("Catalogues (*.sqlite *.db)|*.sqlite;*.db|All files (*.*)|*.*"),
                                     QString(), false);
    SaveTimeseriesDialog = FileDialog(QStringLiteral("Save timeseries as..."), QStringLiteral("All files (*.*)|*.*."),
                                      QString(), true);
    // Parented to the window, so Qt deletes it with the window.
    AboutDialog = new TAboutInfo(this);
    SetProgramAboutInfo(*AboutDialog);
    CreateMenus();
    FRecovery = std::make_unique<TRecoveryStore>();
    // The undo stack must exist before SetModified(false) below, because the unsaved-changes mark
    // is tied to the undo history.
    CreateUndoStack();

    // The plain title is kept before SetModified can add the unsaved-changes mark to it.
    FBaseCaption = windowTitle();
    // If reading the options fails, the user is told and start-up goes on with default values.
    try {
        ReadProgramOptions();
    } catch (const std::exception &) {
        Dialogs().Message(
            QStringLiteral("Error while reading initialization values from Windows Registry. Using default values"),
            TMessageIcon::None, TMessageButtons::Ok);
    }
    // Whatever the check raises is shown; the window is still built in full.
    RunCommand([this] { CheckFileAssociation(); });
    SetModified(false);

    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    auto *panelLayout = new QVBoxLayout(pnlMain);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    PAGE_GEO = new QTabWidget(pnlMain);
    PAGE_GEO->setObjectName(QStringLiteral("PAGE_GEO"));
    PAGE_GEO->setUsesScrollButtons(true);
    // QWidget::setStyle does not take ownership of the style, so parenting it to the tab widget is
    // what frees it.
    auto *tabStyle = new TCompactTabStyle;
    tabStyle->setParent(PAGE_GEO);
    PAGE_GEO->tabBar()->setStyle(tabStyle);
    panelLayout->addWidget(PAGE_GEO);
    setCentralWidget(pnlMain);

    // The tab handler is connected only after the pages are built, so the tab switches during
    // construction rebuild no chart.
    CreatePages();
    ActivatePage(0);
    connect(PAGE_GEO, &QTabWidget::currentChanged, this, [this](int index) {
        RunCommand([this, index] {
            // Tab 2 is the borehole chart and tab 6 the time-series graph, as docked in
            // CreatePages. Each is rebuilt when shown, so edits made on other pages appear.
            if (index == 2)
                TabSheet4Show();
            else if (index == 6)
                TabSheet6Show();
        });
    });
    // Needs the pages, and must run before LoadLookupTables, which fills the fields collected
    // here.
    CollectDataComponents();
    LoadLookupTables();
    // A row the user selects is where the next step starts from.
    for (int p = 0; p < PartCount; ++p)
        connect(PartGrid(TDocumentPart(p)), &TEditorGrid::RowClicked, this,
                [this] { FBaseSelections = GridSelections(); });
    // Runs after the lookup tables are loaded, so the starting values of the history include them.
    RebaseHistory();

    // Periodic copies let OfferRecovery restore work after a crash. The session manager hook below
    // saves one more copy at logout.
    FRecoveryTimer = new QTimer(this);
    FRecoveryTimer->setInterval(RecoveryInterval());
    connect(FRecoveryTimer, &QTimer::timeout, this, [this] { SaveRecoveryCopy(); });
    FRecoveryTimer->start();
    // Logging out or shutting down: the session manager asks first.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { SaveRecoveryCopy(); });

    // The client area below the menu, centred on the screen.
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    // The whole frame, menu included, is centred. Without a primary screen the window keeps its
    // default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(width() / 2, height() / 2));
    }
}

TFrmMainForm::~TFrmMainForm()
{
    // The catalogue window goes before the catalogue database is reset.
    delete FCatalogueDialog;
    FCatalogue.reset();
    // The history goes before the menu items and fields its signals reach.
    disconnect(FFocusConnection);
    // Cutting every signal from the stack to this window keeps its deletion from reaching members
    // that are being torn down.
    FUndoStack->disconnect(this);
    delete FUndoStack;
    FUndoStack = nullptr;
    // The pages hold references into the store: they go first.
    FDocument.OnGeoLayersChanged = nullptr;
    FDocument.OnPipeLayersChanged = nullptr;
    FDocument.OnAquiferLayersChanged = nullptr;
    FDocument.OnDrillDescLayersChanged = nullptr;
    FDocument.OnManometricSeriesChanged = nullptr;
    FDocument.OnPumpingSeriesChanged = nullptr;
    // The field list points into the pages' fields, so it is emptied before the pages go.
    FDocument.FDataComponents.clear();
    // Deletes pnlMain, and with it the tab widget and every page, now, while FDocument is still
    // alive: members are destroyed only after this body ends.
    delete takeCentralWidget();
}

// ---------------------------------------------------------------------------
// Start-up

void TFrmMainForm::ReadProgramOptions()
{
    // A failure is reported by the caller; what was read before it stays.
    ApplicationOptions.ReadSettings();
}

// The :: qualifier picks the free function; without it this member would call itself.
void TFrmMainForm::CheckFileAssociation()
{
    ::CheckFileAssociation();
}

// Both the menu and its menu action carry the name. FActions maps the name to the action, so
// Action() finds sub-menus as well as items. On a repeated name, QHash::insert keeps the last one.
QMenu *TFrmMainForm::AddMenu(QMenu *parent, const char *name, const QString &caption)
{
    QMenu *menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    FActions.insert(QString::fromLatin1(name), menu->menuAction());
    return menu;
}

// A tag of -1 means none. Only tags of 0 or more are stored in the "Tag" property, which
// ConnectTagged reads.
QAction *TFrmMainForm::AddItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut,
                               int tag)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    if (tag >= 0)
        action->setProperty("Tag", tag);
    FActions.insert(QString::fromLatin1(name), action);
    return action;
}

// The name must already have been added by CreateMenus. The command runs through its member
// pointer inside RunCommand.
void TFrmMainForm::Connect(const char *name, void (TFrmMainForm::*command)())
{
    connect(Action(QString::fromLatin1(name)), &QAction::triggered, this,
            [this, command] { RunCommand([this, command] { (this->*command)(); }); });
}

// The Tag is read when the item fires, not when it is connected. For example, mnuCopyAquifersGrid
// calls the handler with 1.
void TFrmMainForm::ConnectTagged(const char *name, void (TFrmMainForm::*command)(int))
{
    QAction *action = Action(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, [this, action, command] {
        RunCommand([this, action, command] { (this->*command)(action->property("Tag").toInt()); });
    });
}

// The names serve both as object names and as the keys for Action(); the Connect calls below
// depend on them.
void TFrmMainForm::CreateMenus()
{
    QMenu *file = AddMenu(nullptr, "mnfFile", QStringLiteral("Αρχείο"));
    AddItem(file, "mnuNew", QStringLiteral("Νέο"));
    file->addSeparator();
    AddItem(file, "mnuOpen", QStringLiteral("Άνοιγμα..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    AddItem(file, "mnuSave", QStringLiteral("Αποθήκευση..."), QKeySequence(Qt::CTRL | Qt::Key_S));
    AddItem(file, "mnuSaveAs", QStringLiteral("Αποθήκευση ως..."), QKeySequence(Qt::Key_F12));
    file->addSeparator();
    AddItem(file, "mnuCatalogue", QStringLiteral("Κατάλογος γεωτρήσεων…"));
    file->addSeparator();
    AddItem(file, "mnuPrintChart", QStringLiteral("Εκτύπωση τομής..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    AddItem(file, "mnuPrinTimeseriesGraph", QStringLiteral("Εκτύπωση γραφήματος χρονοσειρών"));
    AddItem(file, "mnuPrinterSetup", QStringLiteral("Ρύθμιση εκτυπωτή"));
    file->addSeparator();
    AddItem(file, "mnuExportChart", QStringLiteral("Εξαγωγή τομής σε αρχείο..."));
    AddItem(file, "mnuExportTimeseriesGraph", QStringLiteral("Εξαγωγή γραφήματος χρονοσειρών σε αρχείο..."));
    file->addSeparator();
    AddItem(file, "mnuExit", QStringLiteral("Έξοδος"), QKeySequence(Qt::ALT | Qt::Key_F4));

    QMenu *edit = AddMenu(nullptr, "mnuEdit", QStringLiteral("Επεξεργασία"));
    AddItem(edit, "mnuUndo", QStringLiteral("Αναίρεση"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    AddItem(edit, "mnuRedo", QStringLiteral("Επανάληψη"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // setShortcuts replaces the single shortcut AddItem set, so Redo answers both Ctrl+Shift+Z and
    // Ctrl+Y.
    Action(QStringLiteral("mnuRedo"))
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addSeparator();
    AddItem(edit, "mnuCopyChart", QStringLiteral("Αντιγραφή τομής γεώτρησης (γράφημα)"));
    AddItem(edit, "mnuCopyTimeseriesGraph", QStringLiteral("Αντιγραφή γραφήματος χρονοσειρών"));
    edit->addSeparator();
    // Tags 0 to 5 tell the shared copy handler which grid to copy.
    AddItem(edit, "mnuCopyGSectionGrid", QStringLiteral("Αντιγραφή πίνακα γεωλογικής τομής"), {}, 0);
    AddItem(edit, "mnuCopyAquifersGrid", QStringLiteral("Αντιγραφή πίνακα υδροφορέων"), {}, 1);
    AddItem(edit, "mnuCopyPipingGrid", QStringLiteral("Αντιγραφή πίνακα σωλήνωσης"), {}, 2);
    AddItem(edit, "mnuCopyDescGrid", QStringLiteral("Αντιγραφή πίνακα περγρφ. διατρ. στήλης"), {}, 3);
    AddItem(edit, "mnuCopyPumpingTsGrid", QStringLiteral("Αντιγραφή πίνακα χρονοσειρών αντλήσεων"), {}, 4);
    AddItem(edit, "mnuCopyManometricTsGrid", QStringLiteral("Αντιγραφή πίνακα χρονοσειρών πιεζομετρίας"), {}, 5);

    QMenu *series = AddMenu(nullptr, "mnuTimeseries", QStringLiteral("Χρονοσειρές"));
    QMenu *clear = AddMenu(series, "mnuTimseriesClear", QStringLiteral("Διαγραφή"));
    // Tags 0 and 1 tell the shared clear handler which series to clear.
    AddItem(clear, "mnuClearPumpingTimeseries", QStringLiteral("Χρονοσειρών αντλήσεων"), {}, 0);
    AddItem(clear, "mnuClearManTimeseries", QStringLiteral("Χρονοσειρών πιεζομετρίας"), {}, 1);
    series->addSeparator();
    QMenu *import = AddMenu(series, "mnuTimeseriesImport", QStringLiteral("Εισαγωγή"));
    QMenu *importPumping = AddMenu(import, "mnuTimeseriesImportPumping", QStringLiteral("Αντλήσεις"));
    // Import tags run 0 to 2 for the pumping values and 3 for the manometric level. The export
    // items below use the same numbering.
    AddItem(importPumping, "mnuTimeseriesImportPumpingTimefrom", QStringLiteral("Χρόνος από"), {}, 0);
    AddItem(importPumping, "mnuTimeseriesImportPumpingDepth", QStringLiteral("Βάθος στάθμης"), {}, 1);
    AddItem(importPumping, "mnuTimeseriesImportPumpingDischarge", QStringLiteral("Παροχή"), {}, 2);
    AddItem(import, "mnuTimeseriesImportManometricLevel", QStringLiteral("Πιεζομετρικά - Στάθμη"), {}, 3);
    QMenu *exportMenu = AddMenu(series, "mnuExport", QStringLiteral("Εξαγωγή"));
    QMenu *exportPumping = AddMenu(exportMenu, "mnuExportPumpTimeseries", QStringLiteral("Αντλήσεις"));
    AddItem(exportPumping, "mnuExportTimesFrom", QStringLiteral("Χρόνος από"), {}, 0);
    AddItem(exportPumping, "mnuExportPumpLevel", QStringLiteral("Βάθος στάθμης"), {}, 1);
    AddItem(exportPumping, "mnuExportPumpDischarge", QStringLiteral("Παροχή"), {}, 2);
    AddItem(exportMenu, "mnuExportManTimeseries", QStringLiteral("Πιεζομετρικά - Στάθμη"), {}, 3);

    QMenu *help = AddMenu(nullptr, "mnuHelp", QStringLiteral("Βοήθεια"));
    AddItem(help, "mnuHelpHelp", QStringLiteral("Βοήθεια..."));
    AddItem(help, "mnuAbout", QStringLiteral("Περί..."));

    Connect("mnuNew", &TFrmMainForm::mnuNewClick);
    Connect("mnuOpen", &TFrmMainForm::btnOpenClick);
    Connect("mnuSave", &TFrmMainForm::mnuSaveClick);
    Connect("mnuSaveAs", &TFrmMainForm::btnSaveAsClick);
    Connect("mnuUndo", &TFrmMainForm::mnuUndoClick);
    Connect("mnuRedo", &TFrmMainForm::mnuRedoClick);
    Connect("mnuPrinterSetup", &TFrmMainForm::mnuPrinterSetupClick);
    Connect("mnuExit", &TFrmMainForm::mnuExitClick);
    Connect("mnuCatalogue", &TFrmMainForm::mnuCatalogueClick);
    // The six copy items all call one handler and are told apart only by their Tag.
    for (const char *name : {"mnuCopyGSectionGrid", "mnuCopyAquifersGrid", "mnuCopyPipingGrid", "mnuCopyDescGrid",
                             "mnuCopyPumpingTsGrid", "mnuCopyManometricTsGrid"})
        ConnectTagged(name, &TFrmMainForm::mnuCopyGSectionGridClick);
    for (const char *name : {"mnuClearPumpingTimeseries", "mnuClearManTimeseries"})
        ConnectTagged(name, &TFrmMainForm::mnuClearPumpingTimeseriesClick);
    for (const char *name : {"mnuTimeseriesImportPumpingTimefrom", "mnuTimeseriesImportPumpingDepth",
                             "mnuTimeseriesImportPumpingDischarge", "mnuTimeseriesImportManometricLevel"})
        ConnectTagged(name, &TFrmMainForm::mnuTimeseriesImportClick);
    for (const char *name :
         {"mnuExportTimesFrom", "mnuExportPumpLevel", "mnuExportPumpDischarge", "mnuExportManTimeseries"})
        ConnectTagged(name, &TFrmMainForm::mnuExportManTimeseriesClick);
    Connect("mnuHelpHelp", &TFrmMainForm::mnuHelpHelpClick);
    Connect("mnuAbout", &TFrmMainForm::mnuAboutClick);

    Connect("mnuPrintChart", &TFrmMainForm::mnuPrintChartClick);
    Connect("mnuPrinTimeseriesGraph", &TFrmMainForm::mnuPrinTimeseriesGraphClick);
    Connect("mnuExportChart", &TFrmMainForm::mnuExportChartClick);
    Connect("mnuExportTimeseriesGraph", &TFrmMainForm::mnuExportTimeseriesGraphClick);
    Connect("mnuCopyChart", &TFrmMainForm::btnCopyChartClick);
    Connect("mnuCopyTimeseriesGraph", &TFrmMainForm::mnuCopyTimeseriesGraphClick);
}

// Tab indices must be docked in increasing order from 0, because FPages and FSheets are inserted
// at `index` and their list positions must match the tab positions.
template <class TForm>
TForm *TFrmMainForm::DockPage(int index)
{
    // A form that fails half-way is freed before the error goes on.
    auto form = std::make_unique<TForm>();
    auto *sheet = new QScrollArea;
    sheet->setObjectName(QStringLiteral("TabSheet%1").arg(index));
    sheet->setFrameShape(QFrame::NoFrame);
    sheet->setWidgetResizable(true);
    // The viewport is left unfilled, so the page's own background shows through.
    sheet->viewport()->setAutoFillBackground(false);
    // From here the scroll area owns the page, and the tab widget owns the scroll area once
    // insertTab runs.
    TForm *page = form.release();
    sheet->setWidget(page);
    const int at = PAGE_GEO->insertTab(index, sheet, page->Caption());
    PAGE_GEO->setTabToolTip(at, page->Caption());
    FPages.insert(index, page);
    FSheets.insert(index, sheet);
    return page;
}

void TFrmMainForm::CreatePages()
{
    // Every page's field changes and key presses go through RunCommand to the same shared
    // handlers.
    const auto change = [this](TDataField &field) { RunCommand([this, &field] { edtServiceDepartmentChange(field); }); };
    const TKeyHandler key = [this](TPickListField &field, int code) {
        RunCommand([this, &field, code] { cmbServiceKeyDown(field, code); });
    };

    FrmBoreholeProperties = DockPage<TFrmBoreholeProperties>(0);
    FrmBoreholeProperties->HookFieldChangeHandlers(change);
    FrmBoreholeProperties->HookKeyHandlers(key);
    FrmBoreholeProperties->show();

    FrmGeologicalSection = DockPage<TFrmGeologicalSection>(1);
    FrmGeologicalSection->HookKeyHandlers(key);
    FrmGeologicalSection->GeoLayers = &FDocument.FGeoLayers;
    FrmGeologicalSection->PipeLayers = &FDocument.FPipeLayers;
    FrmGeologicalSection->AquiferLayers = &FDocument.FAquiferLayers;
    FrmGeologicalSection->DrillDescLayers = &FDocument.FDrillDescLayers;
    // This page reports changes for the range GeoPart through DrillDescPart, all four layer lists
    // it edits.
    FrmGeologicalSection->OnModified = [this](bool value) { EditorChanged(GeoPart, DrillDescPart, value); };
    // These callbacks refresh the page that shows each list when the store changes it, for example
    // after an undo.
    FDocument.OnGeoLayersChanged = [this] { FrmGeologicalSection->RefreshGeoLayers(); };
    FDocument.OnPipeLayersChanged = [this] { FrmGeologicalSection->RefreshPipeLayers(); };
    FDocument.OnAquiferLayersChanged = [this] { FrmGeologicalSection->RefreshAquiferLayers(); };
    FDocument.OnDrillDescLayersChanged = [this] { FrmGeologicalSection->RefreshDrillDescLayers(); };
    FrmGeologicalSection->show();

    // The chart page reports no changes, so it records no history steps.
    FrmBoreholeChart = DockPage<TFrmBoreholeChart>(2);
    FrmBoreholeChart->GeoLayers = &FDocument.FGeoLayers;
    FrmBoreholeChart->PipeLayers = &FDocument.FPipeLayers;
    FrmBoreholeChart->AquiferLayers = &FDocument.FAquiferLayers;
    FrmBoreholeChart->show();

    FrmSupplementaryInfo = DockPage<TFrmSupplementaryInfo>(3);
    FrmSupplementaryInfo->HookFieldChangeHandlers(change);
    FrmSupplementaryInfo->show();

    FrmPumpings = DockPage<TFrmPumpings>(4);
    FrmPumpings->HookFieldChangeHandlers(change);
    FrmPumpings->HookKeyHandlers(key);
    FrmPumpings->PumpingSeries = &FDocument.FPumpingSeries;
    // The pumping and manometric pages each report changes for their one series only.
    FrmPumpings->OnModified = [this](bool value) { EditorChanged(PumpingPart, PumpingPart, value); };
    FDocument.OnPumpingSeriesChanged = [this] { FrmPumpings->RefreshPumpings(); };
    FrmPumpings->show();

    FrmManometrics = DockPage<TFrmManometrics>(5);
    FrmManometrics->HookFieldChangeHandlers(change);
    FrmManometrics->HookKeyHandlers(key);
    FrmManometrics->ManometricSeries = &FDocument.FManometricSeries;
    FrmManometrics->OnModified = [this](bool value) { EditorChanged(ManometricPart, ManometricPart, value); };
    FDocument.OnManometricSeriesChanged = [this] { FrmManometrics->RefreshManometrics(); };
    FrmManometrics->show();

    FrmTimeseriesGraph = DockPage<TFrmTimeseriesGraph>(6);
    FrmTimeseriesGraph->PumpingSeries = &FDocument.FPumpingSeries;
    FrmTimeseriesGraph->ManometricSeries = &FDocument.FManometricSeries;
    FrmTimeseriesGraph->show();

    FrmWaterTable = DockPage<TFrmWaterTable>(7);
    FrmWaterTable->HookFieldChangeHandlers(change);
    FrmWaterTable->HookKeyHandlers(key);
    FrmWaterTable->show();

    FrmChemicalAnalysis = DockPage<TFrmChemicalAnalysis>(8);
    FrmChemicalAnalysis->HookFieldChangeHandlers(change);
    FrmChemicalAnalysis->show();
}

// The Assert checks that the page docked at each catalogue index is the form the catalogue names.
// FDataComponents then follows the catalogue's order.
void TFrmMainForm::CollectDataComponents()
{
    // Window by window in the order the catalogue lists the forms (the graph
    // page last), each with its own fields in order. The window itself holds
    // no data field.
    FDocument.FDataComponents.clear();
    for (const TFormInfo &form : FormCatalogue()) {
        TPageForm *page = FPages.value(form.PageIndex);
        Assert(page && page->FormName() == form.Form, "frmmain");
        FDocument.FDataComponents.append(page->DataFields());
    }
}

void TFrmMainForm::LoadLookupTables()
{
    ::LoadLookupTables(FDocument.FDataComponents);
}

// FShown limits this to the first show; later shows, such as restoring from minimised, queue
// nothing.
void TFrmMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (FShown)
        return;
    FShown = true;
    // Work left by a program that crashed is offered first. The document
    // opens once the window is on screen, so that its messages and prompts
    // have a window to stand on.
    QMetaObject::invokeMethod(this, [this] { RunCommand([this] { OfferRecovery(); }); }, Qt::QueuedConnection);
    if (!FParameters.isEmpty()) {
        // Only the first parameter is used; any others are ignored.
        const QString fileName = FParameters.first();
        QMetaObject::invokeMethod(
            this, [this, fileName] { RunCommand([this, fileName] { OpenDocument(fileName); }); },
            Qt::QueuedConnection);
    }
}

// ---------------------------------------------------------------------------
// Pages

void TFrmMainForm::ActivatePage(int index)
{
    PAGE_GEO->setCurrentIndex(index);
}

// Walks up the parent chain from `widget` to the first ancestor that is a page form. The result is
// -1 for a widget outside every page, including nullptr.
int TFrmMainForm::PageIndexOf(const QWidget *widget) const
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (const int index = FPages.indexOf(qobject_cast<TPageForm *>(const_cast<QWidget *>(w))); index >= 0)
            return index;
    return -1;
}

// nullptr for a name that AddMenu or AddItem never registered.
QAction *TFrmMainForm::Action(const QString &name) const
{
    return FActions.value(name);
}

// Rebuilt each time its tab is shown, so it reflects the layer lists as they stand now.
void TFrmMainForm::TabSheet4Show()
{
    FrmBoreholeChart->RebuildChart();
}

// Rebuilt each time its tab is shown, so it reflects both series as they stand now.
void TFrmMainForm::TabSheet6Show()
{
    FrmTimeseriesGraph->RebuildGraph();
}
