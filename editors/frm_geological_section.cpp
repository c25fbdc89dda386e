/*
 * Builds the geological-section page: four layer lists (geology, piping, aquifers, drilling
 * description), each shown in a TEditorGrid with its inputs and add, remove and change buttons.
 * The constructor creates this page's catalogue fields, builds each grid with cell functions that
 * read the current list through the page's layer pointers, and wires one TLayerEditor per list
 * with that list's conversions between inputs and a layer. Row clicks and buttons reach the
 * editors' RowClick, Add, Remove and Change, which report through Modified to OnModified.
 * BuildLayout runs last, since it places the grids and fields created before it.
 */
#include "frm_geological_section.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "command_guard.h"
#include "editor_grid.h"
#include "editor_support.h"
#include "field_catalogue.h"
#include "values.h"

namespace {
// Passed to every Assert and RequiredField call of this page.
const char *const Module = "frmgsection";
// Serves both as this page's form name and as the key that selects its fields in the catalogue, so
// both must match.
const QString PageFormName = QStringLiteral("TFrmGeologicalSection");
} // namespace

// One editor per grid. Each holds callbacks that capture this page's field pointers.
struct TFrmGeologicalSection::TEditors {
    TLayerEditor<TGeoLayer> Geo;
    TLayerEditor<TPipeLayer> Pipe;
    TLayerEditor<TAquiferLayer> Aquifer;
    TLayerEditor<TDrillDescLayer> DrillDesc;
};

TFrmGeologicalSection::TFrmGeologicalSection(QWidget *parent)
    : TPageForm(PageFormName, TChangeTracking::None, parent), FEditors(std::make_unique<TEditors>())
{
    // The fields in catalogue order first; the layout places them afterwards.
    for (const TFieldInfo &info : FieldCatalogue())
        if (info.Form == PageFormName)
            CreateField(info.Name, this);

    // Pick and Edit look fields up by name, so they work only after the catalogue loop above has
    // created them.
    TPickListField *rockType = Pick("cmbRockType");
    TPickListField *rockColour = Pick("cmbRockColour");
    TPickListField *rockAge = Pick("cmbRockAge");
    TPickListField *rockSize = Pick("cmbRockSize");
    TPickListField *rockComposition = Pick("cmbRockComposition");
    TPickListField *pipingMaterial = Pick("cmbPipingMaterial");
    TPickListField *pipingType = Pick("cmbPipingType");
    TPickListField *aquiferHasWater = Pick("cmbAquiferHasWater");

    TEditField *layerDepth = Edit("edtSectionLayerDepth");
    TEditField *layerDescr = Edit("edtSectionLayerDescr");
    TEditField *pipingDepth = Edit("edtPipingDepth");
    TEditField *pipingDiameter = Edit("edtPipingDiameter");
    TEditField *pipingThickness = Edit("edtPipingThickness");
    TEditField *pipingFilterOpening = Edit("edtPipingFilterOpening");
    TEditField *drillDepth = Edit("edtDrillDescDepth");
    TEditField *drillDiameter1 = Edit("edtDrillDescDiameter1");
    TEditField *drillDiameter2 = Edit("edtDrillDescDiameter2");
    TEditField *drillEnlargement = Edit("edtDrillDescEnlargement");
    TEditField *aquiferDepth = Edit("edtAquiferDepth");

    // Row numbers are 1-based: item 0 shows "1".
    const auto number = [](int item) { return QString::number(item + 1); };

    // While GeoLayers is null the count is 0 and the grid shows only its header. Widths are given
    // one per title, in pixels.
    grdGeologicalSection = new TEditorGrid(
        QStringLiteral("grdGeologicalSection"),
        {QStringLiteral("Α/Α"), QStringLiteral("Βάθος Βάσης"), QStringLiteral("Είδος Πετρώματος"), QStringLiteral("Χρώμα"),
         QStringLiteral("Ηλικία"), QStringLiteral("Μέγεθος"), QStringLiteral("Σύσταση")},
        {34, 69, 304, 108, 105, 128, 160}, [this] { return GeoLayers ? GeoLayers->Count() : 0; },
        [=, this](int item, int column) -> QString {
            // Each cell is read from the list at paint time, so the grid shows the list as it is
            // now without copying it.
            const TGeoLayer &l = *GeoLayers->Items(item);
            switch (column) {
            case 0: return number(item);
            case 1: return FloatToText(l.BaseDepth);
            // A code of -1, or one beyond the pick list's items, shows as an empty cell.
            case 2: return PickListItem(rockType, l.RockType);
            case 3: return PickListItem(rockColour, l.RockColour);
            case 4: return PickListItem(rockAge, l.RockAge);
            case 5: return PickListItem(rockSize, l.RockSize);
            case 6: return PickListItem(rockComposition, l.RockComposition);
            }
            // A column past the last title is empty.
            return QString();
        },
        this);

    // Piping layers: the end depth is shown with FloatToText, and diameter, thickness and filter
    // opening with NumberToText.
    grdPiping = new TEditorGrid(
        QStringLiteral("grdPiping"),
        {QStringLiteral("Α/Α"), QStringLiteral("Βάθος Τέλους"), QStringLiteral("Διάμετρος"), QStringLiteral("Υλικό"),
         QStringLiteral("Πάχος"), QStringLiteral("Τύπος Σωλήνα"), QStringLiteral("Άνοιγμα φίλτρου")},
        {34, 65, 59, 151, 48, 216, 98}, [this] { return PipeLayers ? PipeLayers->Count() : 0; },
        [=, this](int item, int column) -> QString {
            const TPipeLayer &l = *PipeLayers->Items(item);
            switch (column) {
            case 0: return number(item);
            case 1: return FloatToText(l.EndDepth);
            case 2: return NumberToText(l.Diameter);
            case 3: return PickListItem(pipingMaterial, l.Material);
            case 4: return NumberToText(l.Thickness);
            case 5: return PickListItem(pipingType, l.PipeType);
            case 6: return NumberToText(l.FilterOpening);
            }
            return QString();
        },
        this);

    // Aquifers: base depth and the water pick-list item.
    grdAquifers = new TEditorGrid(
        QStringLiteral("grdAquifers"),
        {QStringLiteral("Α/Α"), QStringLiteral("Βάθος Βάσης"), QStringLiteral("Υδροφόρο")}, {34, 74, 84},
        [this] { return AquiferLayers ? AquiferLayers->Count() : 0; },
        [=, this](int item, int column) -> QString {
            const TAquiferLayer &l = *AquiferLayers->Items(item);
            switch (column) {
            case 0: return number(item);
            case 1: return FloatToText(l.BaseDepth);
            case 2: return PickListItem(aquiferHasWater, l.HasWater);
            }
            return QString();
        },
        this);

    // Drilling description: base depth and three numeric columns, all with no pick lists.
    grdDrillingDesc = new TEditorGrid(
        QStringLiteral("grdDrillingDesc"),
        {QStringLiteral("Α/Α"), QStringLiteral("Βάθος Βάσης"), QStringLiteral("Διάμετρος Διάτρησης"),
         QStringLiteral("Διάμετρος Διάτρησης2"), QStringLiteral("Διάμετρος Διεύρυνσης")},
        {42, 105, 174, 159, 185}, [this] { return DrillDescLayers ? DrillDescLayers->Count() : 0; },
        [=, this](int item, int column) -> QString {
            const TDrillDescLayer &l = *DrillDescLayers->Items(item);
            switch (column) {
            case 0: return number(item);
            case 1: return FloatToText(l.BaseDepth);
            case 2: return NumberToText(l.Diameter1);
            case 3: return NumberToText(l.Diameter2);
            case 4: return NumberToText(l.Enlargement);
            }
            return QString();
        },
        this);

    // One wrapper shared by all four editors; each reports only after its grid and selection are
    // final.
    const auto modified = [this] { Modified(); };

    TLayerEditor<TGeoLayer> &geo = FEditors->Geo;
    geo.Grid = grdGeologicalSection;
    geo.Module = Module;
    geo.Modified = modified;
    // The list is fetched on every call, so a layer list the page assigns later is picked up
    // without rewiring.
    geo.List = [this] { return GeoLayers; };
    // Only the base depth is required. With `adding`, own is -1, so a hidden out-of-range code
    // held by a pick list is never copied into a new layer; a change passes the layer's own code.
    geo.ReadInputs = [=](TGeoLayer &l, bool adding) {
        l.BaseDepth = RequiredNumber(layerDepth->text());
        l.RockType = PickedCode(rockType, adding ? -1 : l.RockType);
        l.RockColour = PickedCode(rockColour, adding ? -1 : l.RockColour);
        l.RockAge = PickedCode(rockAge, adding ? -1 : l.RockAge);
        l.RockSize = PickedCode(rockSize, adding ? -1 : l.RockSize);
        l.RockComposition = PickedCode(rockComposition, adding ? -1 : l.RockComposition);
        l.Description = layerDescr->text();
    };
    geo.LoadInputs = [=](const TGeoLayer &l) {
        layerDepth->setText(FloatToText(l.BaseDepth));
        // SetItemIndex receives the stored code even when it lies beyond the items, which is what
        // PickedCode can hand back on a change.
        rockType->SetItemIndex(l.RockType);
        rockColour->SetItemIndex(l.RockColour);
        rockAge->SetItemIndex(l.RockAge);
        rockSize->SetItemIndex(l.RockSize);
        rockComposition->SetItemIndex(l.RockComposition);
        layerDescr->setText(l.Description);
    };

    TLayerEditor<TPipeLayer> &pipe = FEditors->Pipe;
    pipe.Grid = grdPiping;
    pipe.Module = Module;
    pipe.Modified = modified;
    pipe.List = [this] { return PipeLayers; };
    // EndDepth uses RequiredNumber; the other numbers go through TextToNumber without the
    // empty-text check.
    pipe.ReadInputs = [=](TPipeLayer &l, bool adding) {
        l.EndDepth = RequiredNumber(pipingDepth->text());
        l.Diameter = TextToNumber(pipingDiameter->text());
        l.Material = PickedCode(pipingMaterial, adding ? -1 : l.Material);
        l.Thickness = TextToNumber(pipingThickness->text());
        l.PipeType = PickedCode(pipingType, adding ? -1 : l.PipeType);
        l.FilterOpening = TextToNumber(pipingFilterOpening->text());
    };
    pipe.LoadInputs = [=](const TPipeLayer &l) {
        pipingDepth->setText(FloatToText(l.EndDepth));
        pipingDiameter->setText(NumberToText(l.Diameter));
        pipingMaterial->SetItemIndex(l.Material);
        pipingThickness->setText(NumberToText(l.Thickness));
        pipingType->SetItemIndex(l.PipeType);
        pipingFilterOpening->setText(NumberToText(l.FilterOpening));
    };

    TLayerEditor<TAquiferLayer> &aquifer = FEditors->Aquifer;
    aquifer.Grid = grdAquifers;
    aquifer.Module = Module;
    aquifer.Modified = modified;
    aquifer.List = [this] { return AquiferLayers; };
    // The aquifer inputs follow the same rules: a required base depth and a pick-list code.
    aquifer.ReadInputs = [=](TAquiferLayer &l, bool adding) {
        l.BaseDepth = RequiredNumber(aquiferDepth->text());
        l.HasWater = PickedCode(aquiferHasWater, adding ? -1 : l.HasWater);
    };
    aquifer.LoadInputs = [=](const TAquiferLayer &l) {
        aquiferDepth->setText(FloatToText(l.BaseDepth));
        aquiferHasWater->SetItemIndex(l.HasWater);
    };

    TLayerEditor<TDrillDescLayer> &drill = FEditors->DrillDesc;
    drill.Grid = grdDrillingDesc;
    drill.Module = Module;
    drill.Modified = modified;
    drill.List = [this] { return DrillDescLayers; };
    // `adding` is ignored because this layer has no pick-list codes to protect.
    drill.ReadInputs = [=](TDrillDescLayer &l, bool) {
        l.BaseDepth = RequiredNumber(drillDepth->text());
        l.Diameter1 = TextToNumber(drillDiameter1->text());
        l.Diameter2 = TextToNumber(drillDiameter2->text());
        l.Enlargement = TextToNumber(drillEnlargement->text());
    };
    drill.LoadInputs = [=](const TDrillDescLayer &l) {
        // Unlike the other depths, a null depth loads as an empty input.
        drillDepth->setText(NumberToText(l.BaseDepth));
        drillDiameter1->setText(NumberToText(l.Diameter1));
        drillDiameter2->setText(NumberToText(l.Diameter2));
        drillEnlargement->setText(NumberToText(l.Enlargement));
    };

    // Each grid's RowClicked goes through RunCommand to the page's click handler, which forwards
    // it to its editor.
    connect(grdGeologicalSection, &TEditorGrid::RowClicked, this, [this] { RunCommand([this] { grdGeologicalSectionClick(); }); });
    connect(grdPiping, &TEditorGrid::RowClicked, this, [this] { RunCommand([this] { grdPipingClick(); }); });
    connect(grdAquifers, &TEditorGrid::RowClicked, this, [this] { RunCommand([this] { grdAquifersClick(); }); });
    connect(grdDrillingDesc, &TEditorGrid::RowClicked, this, [this] { RunCommand([this] { grdDrillingDescClick(); }); });

    // Placed last: the layout needs every grid and field created above.
    BuildLayout();
}

// Defined here, where TEditors is a complete type, as the unique_ptr deleter requires.
TFrmGeologicalSection::~TFrmGeologicalSection() = default;

TEditField *TFrmGeologicalSection::Edit(const char *name) const
{
    // Looks a field up by name and type through RequiredField, tagged with this page's Module.
    return RequiredField<TEditField>(QString::fromLatin1(name), Module);
}

TPickListField *TFrmGeologicalSection::Pick(const char *name) const
{
    return RequiredField<TPickListField>(QString::fromLatin1(name), Module);
}

// Binds a page handler through its member-function pointer so that one helper serves all twelve
// buttons.
QPushButton *TFrmGeologicalSection::Button(QWidget *parent, const char *name, const QString &caption,
                                           void (TFrmGeologicalSection::*handler)())
{
    return CommandButton(parent, QString::fromLatin1(name), caption, [this, handler] { (this->*handler)(); });
}

void TFrmGeologicalSection::BuildLayout()
{
    const auto label = [this](const char *name) { return FieldLabel(QString::fromLatin1(name)); };
    const auto widget = [this](const char *name) { return FieldWidget(QString::fromLatin1(name)); };
    // Label and input side by side at (row, column) of a grid of inputs.
    const auto place = [&](QGridLayout *grid, const char *name, int row, int column, int span = 1) {
        grid->addWidget(label(name), row, column);
        grid->addWidget(widget(name), row, column + 1, 1, span);
    };
    // Four groups share 645 pixels: keep the frames tight so the grids get the rows.
    const auto tight = [](QLayout *layout) {
        layout->setContentsMargins(6, 4, 6, 6);
        layout->setSpacing(4);
    };
    // One button per row in `column`. The column just before it is kept at least 6 pixels wide as
    // a gap from the inputs.
    const auto buttonColumn = [](QGridLayout *grid, int column, QList<QPushButton *> buttons) {
        for (int i = 0; i < buttons.size(); ++i)
            grid->addWidget(buttons[i], i, column);
        grid->setColumnMinimumWidth(column - 1, 6);
    };

    // Geology across the top.
    auto *geoGroup = new QGroupBox(QStringLiteral("Γεωλογική τομή"), this);
    auto *geoLayout = new QVBoxLayout(geoGroup);
    tight(geoLayout);
    geoLayout->addWidget(grdGeologicalSection, 1);
    auto *geoInputs = new QGridLayout;
    geoInputs->setContentsMargins(0, 0, 0, 0);
    geoInputs->setSpacing(4);
    geoLayout->addLayout(geoInputs);
    place(geoInputs, "edtSectionLayerDepth", 0, 0);
    place(geoInputs, "cmbRockType", 0, 2);
    place(geoInputs, "cmbRockColour", 0, 4);
    place(geoInputs, "cmbRockAge", 1, 0);
    place(geoInputs, "cmbRockSize", 1, 2);
    place(geoInputs, "cmbRockComposition", 1, 4);
    place(geoInputs, "edtSectionLayerDescr", 2, 0, 5);
    // Hides the widget at (2, 0), which is the description's label; its input at (2, 1) stays in
    // place.
    geoInputs->itemAtPosition(2, 0)->widget()->hide();
    // The input columns share the spare width equally; the label columns keep their natural width.
    for (int column : {1, 3, 5})
        geoInputs->setColumnStretch(column, 1);
    buttonColumn(geoInputs, 7,
                 {Button(geoGroup, "btnAddGeoLayer", QStringLiteral("Προσθήκη"), &TFrmGeologicalSection::btnAddGeoLayerClick),
                  Button(geoGroup, "btnRemoveGeoLayer", QStringLiteral("Αφαίρεση"), &TFrmGeologicalSection::btnRemoveGeoLayerClick),
                  Button(geoGroup, "btnChangeGeoLayer", QStringLiteral("Τροποποίηση"), &TFrmGeologicalSection::btnChangeGeoLayerClick)});

    // Piping under it on the left.
    auto *pipeGroup = new QGroupBox(QStringLiteral("  Περιγραφή Σκαριφήματος Σωλήνωσης  "), this);
    auto *pipeLayout = new QVBoxLayout(pipeGroup);
    tight(pipeLayout);
    pipeLayout->addWidget(grdPiping, 1);
    auto *pipeInputs = new QGridLayout;
    pipeInputs->setContentsMargins(0, 0, 0, 0);
    pipeInputs->setSpacing(4);
    pipeLayout->addLayout(pipeInputs);
    place(pipeInputs, "edtPipingDepth", 0, 0);
    place(pipeInputs, "cmbPipingMaterial", 0, 2);
    place(pipeInputs, "edtPipingDiameter", 1, 0);
    place(pipeInputs, "cmbPipingType", 1, 2);
    place(pipeInputs, "edtPipingThickness", 2, 0);
    place(pipeInputs, "edtPipingFilterOpening", 2, 2);
    pipeInputs->setColumnStretch(1, 1);
    // The material and pipe-type inputs get twice the spare width of the depth and diameter
    // inputs.
    pipeInputs->setColumnStretch(3, 2);
    buttonColumn(pipeInputs, 5,
                 {Button(pipeGroup, "btnAddPipingLayer", QStringLiteral("Προσθήκη"), &TFrmGeologicalSection::btnAddPipingLayerClick),
                  Button(pipeGroup, "btnRemovePipingLayer", QStringLiteral("Αφαίρεση"), &TFrmGeologicalSection::btnRemovePipingLayerClick),
                  Button(pipeGroup, "btnChangePipingLayer", QStringLiteral("Τροποποίηση"), &TFrmGeologicalSection::btnChangePipingLayerClick)});

    // Drilling description under piping: each input stands under its column.
    auto *drillGroup = new QGroupBox(QStringLiteral("Περιγραφή Διατρητικής Στήλης"), this);
    auto *drillLayout = new QVBoxLayout(drillGroup);
    tight(drillLayout);
    drillLayout->addWidget(grdDrillingDesc, 1);
    auto *drillInputs = new QHBoxLayout;
    drillInputs->setSpacing(0);
    drillLayout->addLayout(drillInputs);
    QHeaderView *drillHeader = grdDrillingDesc->horizontalHeader();
    // Aligns each input under its grid column: a leading gap the width of the frame plus the
    // row-number column, then each input fixed to its column's width. Widths are read only once,
    // so columns resized later are not followed.
    drillInputs->addSpacing(grdDrillingDesc->frameWidth() + drillHeader->sectionSize(0));
    const char *const drillNames[] = {"edtDrillDescDepth", "edtDrillDescDiameter1", "edtDrillDescDiameter2", "edtDrillDescEnlargement"};
    for (int i = 0; i < 4; ++i) {
        QWidget *input = widget(drillNames[i]);
        input->setFixedWidth(drillHeader->sectionSize(i + 1));
        drillInputs->addWidget(input);
    }
    // Keeps the inputs left-aligned under their columns when the group is wider than the grid.
    drillInputs->addStretch(1);
    auto *drillButtons = new QHBoxLayout;
    drillButtons->setSpacing(4);
    drillLayout->addLayout(drillButtons);
    drillButtons->addStretch(1);
    drillButtons->addWidget(Button(drillGroup, "btnAddDrillDescLayer", QStringLiteral("Προσθήκη"), &TFrmGeologicalSection::btnAddDrillDescLayerClick));
    drillButtons->addWidget(Button(drillGroup, "btnAddRemoveDescLayer", QStringLiteral("Αφαίρεση"), &TFrmGeologicalSection::btnAddRemoveDescLayerClick));
    drillButtons->addWidget(Button(drillGroup, "btnChangeDrillDescLayer", QStringLiteral("Τροποποίηση"), &TFrmGeologicalSection::btnChangeDrillDescLayerClick));

    // Aquifers on the right, beside piping and drilling description.
    auto *aquiferGroup = new QGroupBox(QStringLiteral("Θέση Υδροφορέων"), this);
    auto *aquiferLayout = new QVBoxLayout(aquiferGroup);
    tight(aquiferLayout);
    aquiferLayout->addWidget(grdAquifers, 1);
    // The aquifer grid is never narrower than all three of its columns, so it shows no horizontal
    // scroll bar.
    grdAquifers->setMinimumWidth(grdAquifers->FullWidth());
    auto *aquiferInputs = new QFormLayout;
    aquiferInputs->setSpacing(4);
    aquiferLayout->addLayout(aquiferInputs);
    aquiferInputs->addRow(label("edtAquiferDepth"), widget("edtAquiferDepth"));
    aquiferInputs->addRow(label("cmbAquiferHasWater"), widget("cmbAquiferHasWater"));
    aquiferLayout->addWidget(Button(aquiferGroup, "btnAddAquiferLayer", QStringLiteral("Προσθήκη"), &TFrmGeologicalSection::btnAddAquiferLayerClick));
    aquiferLayout->addWidget(Button(aquiferGroup, "btnRemoveAquiferLayer", QStringLiteral("Αφαίρεση"), &TFrmGeologicalSection::btnRemoveAquiferLayerClick));
    aquiferLayout->addWidget(Button(aquiferGroup, "btnChangeAquiferLayer", QStringLiteral("Τροποποίηση"), &TFrmGeologicalSection::btnChangeAquiferLayerClick));

    // Groups of 932 x 222 (top), 705 x 217 and 705 x 171 (left), 220 x 388 (right).
    auto *page = new QGridLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(6);
    // Geology spans both page columns; aquifers fill column 1 across rows 1 and 2, beside piping
    // and drilling.
    page->addWidget(geoGroup, 0, 0, 1, 2);
    page->addWidget(pipeGroup, 1, 0);
    page->addWidget(drillGroup, 2, 0);
    page->addWidget(aquiferGroup, 1, 1, 2, 1);
    // The stretch factors are the group sizes in pixels, so spare space is divided in the same
    // proportions: 705:220 across and 222:217:171 down.
    page->setColumnStretch(0, 705);
    page->setColumnStretch(1, 220);
    page->setRowStretch(0, 222);
    page->setRowStretch(1, 217);
    page->setRowStretch(2, 171);
}

void TFrmGeologicalSection::Modified()
{
    // Nothing is reported while no OnModified handler is set.
    if (OnModified)
        OnModified(true);
}

// Each refresh shows its list as it is now. The selection returns to row 1 and the view to its
// top.
void TFrmGeologicalSection::RefreshGeoLayers() { grdGeologicalSection->Refill(); }
void TFrmGeologicalSection::RefreshPipeLayers() { grdPiping->Refill(); }
void TFrmGeologicalSection::RefreshAquiferLayers() { grdAquifers->Refill(); }
void TFrmGeologicalSection::RefreshDrillDescLayers() { grdDrillingDesc->Refill(); }

// Copies the whole grid, including the header row and row-number column, as tab-separated text.
void TFrmGeologicalSection::CopyGeoLayersGrid() { CopyGridToClipboard(*grdGeologicalSection); }
void TFrmGeologicalSection::CopyPipeLayersGrid() { CopyGridToClipboard(*grdPiping); }
void TFrmGeologicalSection::CopyAquiferLayersGrid() { CopyGridToClipboard(*grdAquifers); }
void TFrmGeologicalSection::CopyDrillDescLayersGrid() { CopyGridToClipboard(*grdDrillingDesc); }

// Row clicks load the selected layer into that list's inputs.
void TFrmGeologicalSection::grdGeologicalSectionClick() { FEditors->Geo.RowClick(); }
void TFrmGeologicalSection::grdPipingClick() { FEditors->Pipe.RowClick(); }
void TFrmGeologicalSection::grdAquifersClick() { FEditors->Aquifer.RowClick(); }
void TFrmGeologicalSection::grdDrillingDescClick() { FEditors->DrillDesc.RowClick(); }

void TFrmGeologicalSection::btnAddGeoLayerClick() { FEditors->Geo.Add(); }
void TFrmGeologicalSection::btnAddPipingLayerClick() { FEditors->Pipe.Add(); }
void TFrmGeologicalSection::btnAddAquiferLayerClick() { FEditors->Aquifer.Add(); }
void TFrmGeologicalSection::btnAddDrillDescLayerClick() { FEditors->DrillDesc.Add(); }

void TFrmGeologicalSection::btnRemoveGeoLayerClick() { FEditors->Geo.Remove(); }
void TFrmGeologicalSection::btnRemovePipingLayerClick() { FEditors->Pipe.Remove(); }
void TFrmGeologicalSection::btnRemoveAquiferLayerClick() { FEditors->Aquifer.Remove(); }
// Removes the selected drilling-description layer.
void TFrmGeologicalSection::btnAddRemoveDescLayerClick() { FEditors->DrillDesc.Remove(); }

// Writes the inputs into the selected layer, re-sorts the list and selects that layer again.
void TFrmGeologicalSection::btnChangeGeoLayerClick() { FEditors->Geo.Change(); }
void TFrmGeologicalSection::btnChangePipingLayerClick() { FEditors->Pipe.Change(); }
void TFrmGeologicalSection::btnChangeAquiferLayerClick() { FEditors->Aquifer.Change(); }
void TFrmGeologicalSection::btnChangeDrillDescLayerClick() { FEditors->DrillDesc.Change(); }
