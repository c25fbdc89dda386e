#pragma once
// The page "Στοιχεία τομών": editors of the four layer lists of the document
// (geology, piping, aquifers, drilling description). Each shows its list in a
// grid, loads the selected layer into its inputs, and adds, changes or removes
// layers from them; every change keeps the list sorted by depth and is
// reported through OnModified. The lists belong to the main window.

#include <functional>
#include <memory>

#include "layers.h"
#include "page_form.h"

class QPushButton;
class TEditorGrid;

class TFrmGeologicalSection : public TPageForm {
    Q_OBJECT
public:
    explicit TFrmGeologicalSection(QWidget *parent = nullptr);
    ~TFrmGeologicalSection() override;

    TGeoLayerList *GeoLayers = nullptr;
    TPipeLayerList *PipeLayers = nullptr;
    TAquiferLayerList *AquiferLayers = nullptr;
    TDrillDescLayerList *DrillDescLayers = nullptr;
    std::function<void(bool)> OnModified;

    // Refill one grid from its list; the inputs stay as they are.
    void RefreshGeoLayers();
    void RefreshPipeLayers();
    void RefreshAquiferLayers();
    void RefreshDrillDescLayers();

    void CopyGeoLayersGrid();
    void CopyPipeLayersGrid();
    void CopyAquiferLayersGrid();
    void CopyDrillDescLayersGrid();

    // The handlers behind the grids and buttons (they raise; the buttons run
    // them inside the command guard).
    void grdGeologicalSectionClick();
    void grdPipingClick();
    void grdAquifersClick();
    void grdDrillingDescClick();
    void btnAddGeoLayerClick();
    void btnAddPipingLayerClick();
    void btnAddAquiferLayerClick();
    void btnAddDrillDescLayerClick();
    void btnRemoveGeoLayerClick();
    void btnRemovePipingLayerClick();
    void btnRemoveAquiferLayerClick();
    void btnAddRemoveDescLayerClick();
    void btnChangeGeoLayerClick();
    void btnChangePipingLayerClick();
    void btnChangeAquiferLayerClick();
    void btnChangeDrillDescLayerClick();

    TEditorGrid *grdGeologicalSection = nullptr;
    TEditorGrid *grdPiping = nullptr;
    TEditorGrid *grdAquifers = nullptr;
    TEditorGrid *grdDrillingDesc = nullptr;

private:
    struct TEditors;
    std::unique_ptr<TEditors> FEditors;
    void BuildLayout();
    void Modified();
    TEditField *Edit(const char *name) const;
    TPickListField *Pick(const char *name) const;
    QPushButton *Button(QWidget *parent, const char *name, const QString &caption, void (TFrmGeologicalSection::*handler)());
};
