/*
 * Tests the TFrmGeologicalSection page, which edits four layer lists (geology, piping, aquifers,
 * drilling description) that the fixture owns and attaches by pointer before showing the page.
 * Each sub-editor has a depth input, value inputs, Add/Change/Remove buttons and a grid. The tests
 * press these with real clicks and check the lists, grid rows, selected row, OnModified count and
 * the messages TScriptedDialogs records. Lists stay sorted by depth, and a failed conversion
 * stores nothing. A pick-list code the list cannot show survives only on its own layer. A list
 * changed without a refresh is reported as an assertion.
 */
#include <gtest/gtest.h>

#include "editor_test_helpers.h"
#include "errors.h"
#include "format_settings.h"
#include "frm_geological_section.h"
#include "scripted_dialogs.h"
#include "test_helpers.h"
#include "values.h"

namespace {

struct GeologicalSectionFixture : ::testing::Test {
    // The lists are declared before Page, so they are built before it and destroyed after it, and
    // the page's pointers to them stay valid for its whole life.
    TGeoLayerList Geo;
    TPipeLayerList Pipe;
    TAquiferLayerList Aquifer;
    TDrillDescLayerList Drill;
    TFrmGeologicalSection Page;
    TScriptedDialogs Dialogs;
    // OnModified(true) adds 1 and OnModified(false) adds 100, so any false call shows up as a jump
    // of 100.
    int Modified = 0;

    GeologicalSectionFixture()
    {
        Page.GeoLayers = &Geo;
        Page.PipeLayers = &Pipe;
        Page.AquiferLayers = &Aquifer;
        Page.DrillDescLayers = &Drill;
        Page.OnModified = [this](bool value) { Modified += value ? 1 : 100; };
        // Three items per pick list, so indexes 0 to 2 show in the grids as Α, Β and Γ.
        for (const char *name : {"cmbRockType", "cmbRockColour", "cmbRockAge", "cmbRockSize", "cmbRockComposition",
                                 "cmbPipingMaterial", "cmbPipingType", "cmbAquiferHasWater"})
            Pick(name)->SetItems({QStringLiteral("Α"), QStringLiteral("Β"), QStringLiteral("Γ")});
        // The page is sized and shown so that ClickRow's visual rectangles and mouse clicks land
        // on visible cells.
        Page.resize(955, 645);
        Page.show();
    }

    TEditField *Edit(const char *name) { return Child<TEditField>(&Page, name); }
    TPickListField *Pick(const char *name) { return Child<TPickListField>(&Page, name); }

    // Types the depth, picks the rock type (-1 for none) and presses Add; all other inputs keep
    // whatever they already held.
    void AddGeo(const QString &depth, int rockType = -1)
    {
        Edit("edtSectionLayerDepth")->setText(depth);
        Pick("cmbRockType")->SetItemIndex(rockType);
        Click(&Page, "btnAddGeoLayer");
    }
    // Base depths in list order, joined by spaces.
    QString GeoDepths() const
    {
        QStringList depths;
        for (int i = 0; i < Geo.Count(); ++i)
            depths << QString::number(Geo[i]->BaseDepth);
        return depths.join(QLatin1Char(' '));
    }
};

TEST_F(GeologicalSectionFixture, AddSortsByDepthRenumbersAndSelectsTheNewRow)
{
    AddGeo(QStringLiteral("10"), 0);
    AddGeo(QStringLiteral("50"), 2);
    AddGeo(QStringLiteral("30"), 1);
    // 30 was added last but sits between 10 and 50.
    EXPECT_EQ(GeoDepths(), QStringLiteral("10 30 50"));
    // The new layer's row, now 2, is selected.
    EXPECT_EQ(Page.grdGeologicalSection->Selection().Top, 2);
    // Number, depth, rock type name, then four empty pick-list columns.
    EXPECT_EQ(RowText(Page.grdGeologicalSection, 2), QStringLiteral("2|30|Β||||"));
    EXPECT_EQ(RowText(Page.grdGeologicalSection, 3), QStringLiteral("3|50|Γ||||"));
    // Three adds, each calling OnModified(true) once.
    EXPECT_EQ(Modified, 3);
    // Nothing chosen stores -1; the inputs keep what was typed.
    EXPECT_EQ(Geo[1]->RockColour, -1);
    EXPECT_EQ(Edit("edtSectionLayerDepth")->text(), QStringLiteral("30"));
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

TEST_F(GeologicalSectionFixture, ChangeMovesTheLayerAndSelectsItsNewRow)
{
    AddGeo(QStringLiteral("10"));
    AddGeo(QStringLiteral("50"));
    // Clicking row 1 loads the depth-10 layer into the inputs before they are edited.
    ClickRow(Page.grdGeologicalSection, 1);
    Edit("edtSectionLayerDepth")->setText(QStringLiteral("60"));
    Edit("edtSectionLayerDescr")->setText(QStringLiteral("άμμος $ χαλίκια"));
    const TGeoLayer *moved = Geo[0];
    Click(&Page, "btnChangeGeoLayer");
    EXPECT_EQ(GeoDepths(), QStringLiteral("50 60"));
    // Change keeps the same object and moves it after the depth-50 layer, because its new depth is
    // 60.
    EXPECT_EQ(Geo[1], moved);
    EXPECT_EQ(moved->Description, QStringLiteral("άμμος $ χαλίκια"));
    EXPECT_EQ(Page.grdGeologicalSection->Selection().Top, 2);
    // The layer was added without a rock type, so the type column stays empty.
    EXPECT_EQ(RowText(Page.grdGeologicalSection, 2), QStringLiteral("2|60|||||"));

    // Change without editing still marks the document changed.
    const int before = Modified;
    Click(&Page, "btnChangeGeoLayer");
    EXPECT_EQ(Modified, before + 1);
    EXPECT_EQ(Page.grdGeologicalSection->Selection().Top, 2);
}

TEST_F(GeologicalSectionFixture, RemoveSelectsTheNextRowAndLoadsIt)
{
    AddGeo(QStringLiteral("10"), 0);
    AddGeo(QStringLiteral("20"), 1);
    AddGeo(QStringLiteral("30"), 2);

    ClickRow(Page.grdGeologicalSection, 2);
    Click(&Page, "btnRemoveGeoLayer");
    EXPECT_EQ(GeoDepths(), QStringLiteral("10 30"));
    // Removing row 2 selects the row that now follows, at position 2, and loads its depth 30 and
    // rock type index 2 into the inputs.
    EXPECT_EQ(Page.grdGeologicalSection->Selection().Top, 2);
    EXPECT_EQ(Edit("edtSectionLayerDepth")->text(), QStringLiteral("30"));
    EXPECT_EQ(Pick("cmbRockType")->currentIndex(), 2);

    Click(&Page, "btnRemoveGeoLayer"); // the last row: the new last row is selected
    EXPECT_EQ(GeoDepths(), QStringLiteral("10"));
    EXPECT_EQ(Page.grdGeologicalSection->Selection().Top, 1);
    EXPECT_EQ(Edit("edtSectionLayerDepth")->text(), QStringLiteral("10"));

    Edit("edtSectionLayerDepth")->setText(QStringLiteral("77"));
    Click(&Page, "btnRemoveGeoLayer"); // the only layer: header alone, inputs kept
    EXPECT_EQ(Geo.Count(), 0);
    EXPECT_EQ(Page.grdGeologicalSection->RowCount(), 1);
    EXPECT_EQ(Page.grdGeologicalSection->Selection().Top, 0);
    EXPECT_EQ(Edit("edtSectionLayerDepth")->text(), QStringLiteral("77"));

    const int before = Modified;
    Click(&Page, "btnChangeGeoLayer");
    Click(&Page, "btnRemoveGeoLayer");
    // With the list empty, Change and Remove neither call OnModified nor show a message.
    EXPECT_EQ(Modified, before);
    EXPECT_EQ(Geo.Count(), 0);
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

// The depth of every sub-editor is required; a bad or empty one adds nothing.
struct DepthCase {
    // Name of the depth input, name of the Add button, the text to type, and the expected error
    // message.
    const char *DepthInput;
    const char *AddButton;
    QString Text;
    QString Message;
};

TEST_F(GeologicalSectionFixture, AddRefusesAnEmptyOrBadDepthInEverySubEditor)
{
    // A failed float conversion quotes the input, the empty one included.
    const QString empty = QStringLiteral("'' is not a valid floating point value");
    const QString bad = QStringLiteral("'1x' is not a valid floating point value");
    const DepthCase cases[] = {
        {"edtSectionLayerDepth", "btnAddGeoLayer", QString(), empty},
        {"edtPipingDepth", "btnAddPipingLayer", QString(), empty},
        {"edtAquiferDepth", "btnAddAquiferLayer", QString(), empty},
        {"edtDrillDescDepth", "btnAddDrillDescLayer", QString(), empty},
        {"edtDrillDescDepth", "btnAddDrillDescLayer", QStringLiteral("1x"), bad},
    };
    for (const DepthCase &c : cases) {
        SCOPED_TRACE(c.AddButton);
        Edit(c.DepthInput)->setText(c.Text);
        Click(&Page, c.AddButton);
        // Each case must show its own message.
        EXPECT_EQ(Dialogs.LastMessage(), c.Message);
    }
    // No list gained a layer and OnModified was never called.
    EXPECT_EQ(Geo.Count() + Pipe.Count() + Aquifer.Count() + Drill.Count(), 0);
    EXPECT_EQ(Modified, 0);
}

TEST_F(GeologicalSectionFixture, PipingNullableValuesShowEmptyAndAFailedChangeStoresNothing)
{
    Edit("edtPipingDepth")->setText(QStringLiteral("12.5"));
    Pick("cmbPipingType")->SetItemIndex(1);
    Click(&Page, "btnAddPipingLayer");
    ASSERT_EQ(Pipe.Count(), 1);
    // Depth 12.5, empty diameter, material and thickness, pipe type Β from index 1, and empty
    // filter opening.
    EXPECT_EQ(RowText(Page.grdPiping, 1), QStringLiteral("1|12.5||||Β|"));
    // An empty numeric input is stored as NullNumber.
    EXPECT_EQ(Pipe[0]->Diameter, NullNumber);

    Edit("edtPipingDiameter")->setText(QStringLiteral("9"));
    ClickRow(Page.grdPiping, 1);
    // Loading the row replaces the typed 9, and null values load as empty inputs.
    EXPECT_EQ(Edit("edtPipingDiameter")->text(), QString());
    EXPECT_EQ(Edit("edtPipingThickness")->text(), QString());
    EXPECT_EQ(Edit("edtPipingFilterOpening")->text(), QString());

    // Order of conversion: end depth, diameter, material, thickness, ...
    Edit("edtPipingDepth")->setText(QStringLiteral("40"));
    Edit("edtPipingDiameter")->setText(QStringLiteral("150"));
    Pick("cmbPipingMaterial")->SetItemIndex(2);
    // The thickness fails after end depth, diameter and material have converted, yet none of those
    // reach the layer below.
    Edit("edtPipingThickness")->setText(QStringLiteral("thick"));
    Pick("cmbPipingType")->SetItemIndex(0);
    const int before = Modified;
    Click(&Page, "btnChangePipingLayer");
    EXPECT_EQ(Dialogs.LastMessage(), QStringLiteral("'thick' is not a valid floating point value"));
    // Nothing of the failed Change is stored.
    EXPECT_EQ(Pipe[0]->EndDepth, 12.5);
    EXPECT_EQ(Pipe[0]->Diameter, NullNumber);
    EXPECT_EQ(Pipe[0]->Material, -1);
    EXPECT_EQ(Pipe[0]->Thickness, NullNumber);
    EXPECT_EQ(Pipe[0]->PipeType, 1);
    // A failed Change does not call OnModified.
    EXPECT_EQ(Modified, before);
    EXPECT_EQ(RowText(Page.grdPiping, 1), QStringLiteral("1|12.5||||Β|"));
}

TEST_F(GeologicalSectionFixture, DepthTextsAndCodesBeyondThePickList)
{
    auto layer = std::make_unique<TGeoLayer>();
    layer->BaseDepth = NullNumber;
    layer->RockType = 7; // a lookup file with fewer lines than when saved
    layer->RockColour = 1;
    layer->RockAge = layer->RockSize = layer->RockComposition = -1;
    Geo.Add(std::move(layer));
    auto drill = std::make_unique<TDrillDescLayer>();
    drill->BaseDepth = NullNumber;
    drill->Diameter1 = 0.5;
    drill->Diameter2 = drill->Enlargement = NullNumber;
    Drill.Add(std::move(drill));
    // The lists were filled directly, so the grids need a refresh to show them.
    Page.RefreshGeoLayers();
    Page.RefreshDrillDescLayers();

    // Geology writes the depth as a plain number, the null one included.
    EXPECT_EQ(RowText(Page.grdGeologicalSection, 1), QStringLiteral("1|-99999||Β|||"));
    ClickRow(Page.grdGeologicalSection, 1);
    // The null depth also loads into the input as the number.
    EXPECT_EQ(Edit("edtSectionLayerDepth")->text(), QStringLiteral("-99999"));
    // Code 7 is beyond the three items, so the pick list shows no choice.
    EXPECT_EQ(Pick("cmbRockType")->currentIndex(), -1);
    EXPECT_EQ(Pick("cmbRockColour")->currentIndex(), 1);
    // A change that does not touch the list keeps the code it cannot show.
    Click(&Page, "btnChangeGeoLayer");
    EXPECT_EQ(Geo[0]->RockType, 7);
    // That code stays with its own layer: a layer added from the same inputs,
    // and a change of it, store what the list shows.
    Edit("edtSectionLayerDepth")->setText(QStringLiteral("20"));
    // Add takes the inputs as shown: the rock type list shows nothing, so the new layer gets -1
    // and not 7, while colour index 1 is copied.
    Click(&Page, "btnAddGeoLayer");
    ASSERT_EQ(Geo.Count(), 2);
    EXPECT_EQ(Geo[1]->RockType, -1);
    EXPECT_EQ(Geo[1]->RockColour, 1);
    ASSERT_EQ(Page.grdGeologicalSection->Selection().Top, 2);
    // Change on the new layer, row 2, stores -1 again, and the first layer still keeps 7.
    Click(&Page, "btnChangeGeoLayer");
    EXPECT_EQ(Geo[1]->RockType, -1);
    EXPECT_EQ(Geo[0]->RockType, 7);

    // The drilling description loads a null depth as an empty input.
    EXPECT_EQ(RowText(Page.grdDrillingDesc, 1), QStringLiteral("1|-99999|0.5||"));
    ClickRow(Page.grdDrillingDesc, 1);
    EXPECT_EQ(Edit("edtDrillDescDepth")->text(), QString());
    EXPECT_EQ(Edit("edtDrillDescDiameter1")->text(), QStringLiteral("0.5"));
}

TEST_F(GeologicalSectionFixture, AquifersAndDrillingDescriptionAddAndRemove)
{
    Edit("edtAquiferDepth")->setText(QStringLiteral("80"));
    Pick("cmbAquiferHasWater")->SetItemIndex(0);
    Click(&Page, "btnAddAquiferLayer");
    Edit("edtAquiferDepth")->setText(QStringLiteral("40"));
    Click(&Page, "btnAddAquiferLayer");
    // Depth 40 sorts before 80. The second Add left the pick list untouched, so it also stored
    // index 0.
    EXPECT_EQ(RowText(Page.grdAquifers, 1), QStringLiteral("1|40|Α"));
    // The added layer, sorted to row 1, is selected.
    EXPECT_EQ(Page.grdAquifers->Selection().Top, 1);

    Edit("edtDrillDescDepth")->setText(QStringLiteral("100"));
    Edit("edtDrillDescDiameter2")->setText(QStringLiteral("300"));
    Click(&Page, "btnAddDrillDescLayer");
    // Empty first diameter and enlargement, 300 as the second diameter.
    EXPECT_EQ(RowText(Page.grdDrillingDesc, 1), QStringLiteral("1|100||300|"));
    // The button of this name removes the selected drilling layer.
    Click(&Page, "btnAddRemoveDescLayer");
    EXPECT_EQ(Drill.Count(), 0);
    // Two aquifer adds, one drilling add and one removal, each calling OnModified(true).
    EXPECT_EQ(Modified, 4);
}

TEST_F(GeologicalSectionFixture, CopiesEachGridWithItsTitles)
{
    AddGeo(QStringLiteral("2.5"), 0);
    AddGeo(QStringLiteral("7"), 1);
    // The title row first, then one row per layer with empty cells for unset codes.
    Page.CopyGeoLayersGrid();
    EXPECT_EQ(ClipboardText(), QStringLiteral("Α/Α\tΒάθος Βάσης\tΕίδος Πετρώματος\tΧρώμα\tΗλικία\tΜέγεθος\tΣύσταση\r\n"
                                              "1\t2.5\tΑ\t\t\t\t\r\n"
                                              "2\t7\tΒ\t\t\t\t\r\n"));
    // Empty lists copy only their title rows.
    Page.CopyPipeLayersGrid();
    EXPECT_EQ(ClipboardText(), QStringLiteral("Α/Α\tΒάθος Τέλους\tΔιάμετρος\tΥλικό\tΠάχος\tΤύπος Σωλήνα\tΆνοιγμα φίλτρου\r\n"));
    Page.CopyAquiferLayersGrid();
    EXPECT_EQ(ClipboardText(), QStringLiteral("Α/Α\tΒάθος Βάσης\tΥδροφόρο\r\n"));
    Page.CopyDrillDescLayersGrid();
    EXPECT_EQ(ClipboardText(),
              QStringLiteral("Α/Α\tΒάθος Βάσης\tΔιάμετρος Διάτρησης\tΔιάμετρος Διάτρησης2\tΔιάμετρος Διεύρυνσης\r\n"));
}

TEST_F(GeologicalSectionFixture, AListChangedBehindTheGridIsAnAssertion)
{
    AddGeo(QStringLiteral("1"));
    AddGeo(QStringLiteral("2"));
    // The grid still shows two rows while the list is empty. Change therefore meets a selection
    // outside the list, and the page shows the EAssertionFailed of module frmgsection.
    Geo.Clear(); // without a refresh
    Click(&Page, "btnChangeGeoLayer");
    EXPECT_EQ(Dialogs.LastMessage(), EAssertionFailed(QStringLiteral("frmgsection")).message());
}

TEST_F(GeologicalSectionFixture, InputsAreNotDocumentFields)
{
    int changes = 0;
    // HookChangeHandlers connects the page's document fields to the callback; the layer inputs are
    // not among them, so typing into one calls neither the callback nor OnModified.
    Page.HookChangeHandlers([&] { ++changes; });
    Edit("edtSectionLayerDepth")->setText(QStringLiteral("5"));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Modified, 0);
}

} // namespace
