// The window as built: pages in tab order carrying exactly the catalogue, the
// labels and groups of the data-entry pages, and the main menu.

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTabWidget>

#include "app_fixture.h"
#include "field_catalogue.h"
#include "page_form.h"

namespace {

TPageForm *PageOf(QWidget *widget)
{
    // Starts at the widget itself and climbs through its parents. It returns the first page form
    // it finds, or nullptr when there is none.
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (auto *page = qobject_cast<TPageForm *>(w))
            return page;
    return nullptr;
}

QGroupBox *GroupOf(QWidget *widget)
{
    // Starts from the parent, so when a group box is passed in, its enclosing group is returned.
    // The parent-group check relies on this.
    for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        if (auto *box = qobject_cast<QGroupBox *>(w))
            return box;
    return nullptr;
}

QLabel *BuddyLabelOf(QWidget *field)
{
    // Expects the field to sit on a page. It looks among that page's labels for one whose buddy is
    // the field.
    const QList<QLabel *> labels = PageOf(field)->findChildren<QLabel *>();
    for (QLabel *label : labels)
        if (label->buddy() == field)
            return label;
    return nullptr;
}

bool HasCaption(QWidget *container, const QString &text)
{
    // findChildren searches all descendants, so labels in nested layouts and group boxes count
    // too. A match needs the exact text.
    const QList<QLabel *> labels = container->findChildren<QLabel *>();
    for (QLabel *label : labels)
        if (label->text() == text)
            return true;
    return false;
}

} // namespace

TEST_F(MainFormTest, DocumentComponentsAreExactlyTheCatalogueInOrder)
{
    const QList<TDataField *> &components = Form->Document().FDataComponents;
    const QVector<TFieldInfo> &catalogue = FieldCatalogue();
    // The sizes must match before the loop indexes both lists at the same i.
    ASSERT_EQ(components.size(), catalogue.size());
    for (int i = 0; i < catalogue.size(); ++i) {
        SCOPED_TRACE(catalogue[i].Name.toStdString());
        TDataField *field = components[i];
        EXPECT_EQ(field->Name(), catalogue[i].Name);
        EXPECT_EQ(field->Kind(), catalogue[i].Kind);
        EXPECT_EQ(field->Tag(), catalogue[i].Tag);
        auto *widget = dynamic_cast<QWidget *>(field);
        ASSERT_NE(widget, nullptr);
        ASSERT_NE(PageOf(widget), nullptr);
        // Each component must sit on the form that the catalogue names for it, and have the
        // catalogue's enabled state.
        EXPECT_EQ(PageOf(widget)->FormName(), catalogue[i].Form);
        EXPECT_EQ(widget->isEnabled(), catalogue[i].Enabled);
    }
}

TEST_F(MainFormTest, PagesStandInTabOrderWithTheirCaptions)
{
    ASSERT_EQ(Form->PAGE_GEO->count(), 9);
    ASSERT_EQ(Form->Pages().size(), 9);
    for (const TFormInfo &form : FormCatalogue()) {
        SCOPED_TRACE(form.Form.toStdString());
        TPageForm *page = Form->Pages().at(form.PageIndex);
        EXPECT_EQ(page->FormName(), form.Form);
        EXPECT_EQ(Form->PAGE_GEO->tabText(form.PageIndex), form.Caption);
        // Each tab holds a scroll area whose content is the page of the same index.
        auto *sheet = qobject_cast<QScrollArea *>(Form->PAGE_GEO->widget(form.PageIndex));
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->widget(), page);
    }
    EXPECT_EQ(Form->PAGE_GEO->currentIndex(), 0);
    // Pages 2 and 6 carry no data fields.
    EXPECT_TRUE(Form->Pages().at(2)->DataFields().isEmpty());
    EXPECT_TRUE(Form->Pages().at(6)->DataFields().isEmpty());
}

TEST_F(MainFormTest, StartsWithTheBaseTitleAndAClientAreaOfTheDesignedSize)
{
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Stratavel  - "));
    EXPECT_FALSE(Form->Modified());
    // The maximize button is hidden and the minimize button kept.
    EXPECT_FALSE(Form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(Form->windowFlags() & Qt::WindowMinimizeButtonHint);
    Form->show();
    // Sizes are compared only after the window is exposed, once the layout has been applied.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    EXPECT_EQ(Form->centralWidget(), Form->pnlMain);
    // The central panel has to be exactly 955 by 645.
    EXPECT_EQ(Form->pnlMain->size(), QSize(955, 645));
}

TEST_F(MainFormTest, DataEntryPagesShowCatalogueLabelsAndGroups)
{
    const QStringList forms = {QStringLiteral("TFrmBoreholeProperties"), QStringLiteral("TFrmSupplementaryInfo"),
                               QStringLiteral("TFrmWaterTable"), QStringLiteral("TFrmChemicalAnalysis")};
    for (const TFieldInfo &info : FieldCatalogue()) {
        if (!forms.contains(info.Form))
            continue;
        SCOPED_TRACE(info.Name.toStdString());
        auto *field = dynamic_cast<QWidget *>(Form->Document().FindDataComponent(info.Name));
        ASSERT_NE(field, nullptr);

        QGroupBox *group = GroupOf(field);
        // An empty Group in the catalogue means the field must not be inside any group box.
        // Otherwise the box's title must match, and so must the title of any box around it;
        // ParentGroup is empty when there is none.
        if (info.Group.isEmpty()) {
            EXPECT_EQ(group, nullptr);
        } else {
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->title(), info.Group);
            QGroupBox *outer = GroupOf(group);
            EXPECT_EQ(outer ? outer->title() : QString(), info.ParentGroup);
        }

        // A field stands beside its label, or in a table under its column
        // caption and beside its row caption.
        QWidget *container = group ? static_cast<QWidget *>(group) : PageOf(field);
        // A field with a buddy label must show exactly the catalogue text. Without one, the text
        // only has to appear on some label in the same group or page.
        if (QLabel *label = BuddyLabelOf(field)) {
            EXPECT_EQ(label->text(), info.Label);
        } else if (!info.Label.isEmpty()) {
            EXPECT_TRUE(HasCaption(container, info.Label)) << info.Label.toStdString();
        }
        if (!info.Column.isEmpty()) {
            EXPECT_TRUE(HasCaption(container, info.Column)) << info.Column.toStdString();
        }
        if (!info.SubGroup.isEmpty()) {
            EXPECT_TRUE(HasCaption(container, info.SubGroup)) << info.SubGroup.toStdString();
        }
    }
}

TEST_F(MainFormTest, MainMenuHasEveryItemWithItsCaptionShortcutAndTag)
{
    struct TItem {
        const char *Menu;
        const char *Name; // "-" for a separator
        const char *Caption;
        QKeySequence Shortcut;
        // A Tag of -1 means the action must have no "Tag" property at all, and an empty key
        // sequence means no shortcut.
        int Tag; // -1: none
    };
    const TItem items[] = {
        {"mnfFile", "mnuNew", "Νέο", {}, -1},
        {"mnfFile", "-", "", {}, -1},
        {"mnfFile", "mnuOpen", "Άνοιγμα...", QKeySequence(QStringLiteral("Ctrl+O")), -1},
        {"mnfFile", "mnuSave", "Αποθήκευση...", QKeySequence(QStringLiteral("Ctrl+S")), -1},
        {"mnfFile", "mnuSaveAs", "Αποθήκευση ως...", QKeySequence(QStringLiteral("F12")), -1},
        {"mnfFile", "-", "", {}, -1},
        {"mnfFile", "mnuCatalogue", "Κατάλογος γεωτρήσεων…", {}, -1},
        {"mnfFile", "-", "", {}, -1},
        {"mnfFile", "mnuPrintChart", "Εκτύπωση τομής...", QKeySequence(QStringLiteral("Ctrl+P")), -1},
        {"mnfFile", "mnuPrinTimeseriesGraph", "Εκτύπωση γραφήματος χρονοσειρών", {}, -1},
        {"mnfFile", "mnuPrinterSetup", "Ρύθμιση εκτυπωτή", {}, -1},
        {"mnfFile", "-", "", {}, -1},
        // Added beside the fixed items: the charts written to files.
        {"mnfFile", "mnuExportChart", "Εξαγωγή τομής σε αρχείο...", {}, -1},
        {"mnfFile", "mnuExportTimeseriesGraph", "Εξαγωγή γραφήματος χρονοσειρών σε αρχείο...", {}, -1},
        {"mnfFile", "-", "", {}, -1},
        {"mnfFile", "mnuExit", "Έξοδος", QKeySequence(QStringLiteral("Alt+F4")), -1},
        {"mnuEdit", "mnuUndo", "Αναίρεση", QKeySequence(QStringLiteral("Ctrl+Z")), -1},
        {"mnuEdit", "mnuRedo", "Επανάληψη", QKeySequence(QStringLiteral("Ctrl+Shift+Z")), -1},
        {"mnuEdit", "-", "", {}, -1},
        {"mnuEdit", "mnuCopyChart", "Αντιγραφή τομής γεώτρησης (γράφημα)", {}, -1},
        {"mnuEdit", "mnuCopyTimeseriesGraph", "Αντιγραφή γραφήματος χρονοσειρών", {}, -1},
        {"mnuEdit", "-", "", {}, -1},
        {"mnuEdit", "mnuCopyGSectionGrid", "Αντιγραφή πίνακα γεωλογικής τομής", {}, 0},
        {"mnuEdit", "mnuCopyAquifersGrid", "Αντιγραφή πίνακα υδροφορέων", {}, 1},
        {"mnuEdit", "mnuCopyPipingGrid", "Αντιγραφή πίνακα σωλήνωσης", {}, 2},
        {"mnuEdit", "mnuCopyDescGrid", "Αντιγραφή πίνακα περγρφ. διατρ. στήλης", {}, 3},
        {"mnuEdit", "mnuCopyPumpingTsGrid", "Αντιγραφή πίνακα χρονοσειρών αντλήσεων", {}, 4},
        {"mnuEdit", "mnuCopyManometricTsGrid", "Αντιγραφή πίνακα χρονοσειρών πιεζομετρίας", {}, 5},
        {"mnuTimeseries", "mnuTimseriesClear", "Διαγραφή", {}, -1},
        {"mnuTimeseries", "-", "", {}, -1},
        {"mnuTimeseries", "mnuTimeseriesImport", "Εισαγωγή", {}, -1},
        {"mnuTimeseries", "mnuExport", "Εξαγωγή", {}, -1},
        {"mnuTimseriesClear", "mnuClearPumpingTimeseries", "Χρονοσειρών αντλήσεων", {}, 0},
        {"mnuTimseriesClear", "mnuClearManTimeseries", "Χρονοσειρών πιεζομετρίας", {}, 1},
        {"mnuTimeseriesImport", "mnuTimeseriesImportPumping", "Αντλήσεις", {}, -1},
        {"mnuTimeseriesImport", "mnuTimeseriesImportManometricLevel", "Πιεζομετρικά - Στάθμη", {}, 3},
        {"mnuTimeseriesImportPumping", "mnuTimeseriesImportPumpingTimefrom", "Χρόνος από", {}, 0},
        {"mnuTimeseriesImportPumping", "mnuTimeseriesImportPumpingDepth", "Βάθος στάθμης", {}, 1},
        {"mnuTimeseriesImportPumping", "mnuTimeseriesImportPumpingDischarge", "Παροχή", {}, 2},
        {"mnuExport", "mnuExportPumpTimeseries", "Αντλήσεις", {}, -1},
        {"mnuExport", "mnuExportManTimeseries", "Πιεζομετρικά - Στάθμη", {}, 3},
        {"mnuExportPumpTimeseries", "mnuExportTimesFrom", "Χρόνος από", {}, 0},
        {"mnuExportPumpTimeseries", "mnuExportPumpLevel", "Βάθος στάθμης", {}, 1},
        {"mnuExportPumpTimeseries", "mnuExportPumpDischarge", "Παροχή", {}, 2},
        {"mnuHelp", "mnuHelpHelp", "Βοήθεια...", {}, -1},
        {"mnuHelp", "mnuAbout", "Περί...", {}, -1},
    };

    // The menu bar in order.
    QStringList bar;
    // Menu bar entries are compared as name=caption pairs, in order.
    for (QAction *action : Form->menuBar()->actions())
        bar << action->objectName() + QLatin1Char('=') + action->text();
    EXPECT_EQ(bar, QStringList({QStringLiteral("mnfFile=Αρχείο"), QStringLiteral("mnuEdit=Επεξεργασία"),
                                QStringLiteral("mnuTimeseries=Χρονοσειρές"), QStringLiteral("mnuHelp=Βοήθεια")}));

    // Each menu's items in order, separators included.
    QMap<QString, QStringList> expected;
    // A submenu appears twice: as an item of its parent menu, checked through Form->Action, and as
    // a key in expected, found below as a QMenu of the same name.
    for (const TItem &item : items) {
        expected[QString::fromLatin1(item.Menu)] << QString::fromLatin1(item.Name);
        // Separators are recorded in the expected order but have no action to check.
        if (item.Name[0] == '-')
            continue;
        SCOPED_TRACE(item.Name);
        QAction *action = Form->Action(QString::fromLatin1(item.Name));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(item.Caption));
        EXPECT_EQ(action->shortcut(), item.Shortcut);
        if (item.Tag >= 0)
            EXPECT_EQ(action->property("Tag").toInt(), item.Tag);
        else
            EXPECT_FALSE(action->property("Tag").isValid());
    }
    // QMap walks the menus in key order, but each menu's list keeps the table's item order.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QMenu *menu = Form->findChild<QMenu *>(it.key());
        ASSERT_NE(menu, nullptr) << it.key().toStdString();
        QStringList names;
        for (QAction *action : menu->actions())
            names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        EXPECT_EQ(names, it.value()) << it.key().toStdString();
    }
}
