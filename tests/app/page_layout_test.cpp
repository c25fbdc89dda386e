// The data-entry pages at the window's designed size: every caption whole,
// nothing on top of anything else, nothing wider than the window.
// With STRATAVEL_SHOTS_DIR set, every page is also saved there as a picture.

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

#include "app_fixture.h"
#include "page_form.h"

namespace {

QList<QWidget *> VisibleLeaves(QWidget *page)
{
    QList<QWidget *> leaves;
    const QList<QWidget *> all = page->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (!w->isVisibleTo(page))
            continue;
        if (qobject_cast<QLabel *>(w) || dynamic_cast<TDataField *>(w))
            leaves << w;
    }
    return leaves;
}

std::string Describe(QWidget *widget)
{
    const auto *label = qobject_cast<QLabel *>(widget);
    return (label ? label->text() : widget->objectName()).toStdString();
}

// Shows every page of `form` and checks the data-entry pages; saves each page
// as `prefix`-page<n> pictures when STRATAVEL_SHOTS_DIR is set.
void CheckPages(TFrmMainForm &form, const QString &prefix)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QString shots = qEnvironmentVariable("STRATAVEL_SHOTS_DIR");
    if (!shots.isEmpty())
        QDir().mkpath(shots);

    for (int index = 0; index < form.PAGE_GEO->count(); ++index) {
        form.PAGE_GEO->setCurrentIndex(index);
        QCoreApplication::processEvents();
        TPageForm *page = form.Pages().at(index);
        auto *sheet = qobject_cast<QScrollArea *>(form.PAGE_GEO->widget(index));
        if (!shots.isEmpty()) {
            form.grab().save(QStringLiteral("%1/%2-page%3-window.png").arg(shots, prefix).arg(index));
            page->grab().save(QStringLiteral("%1/%2-page%3-full.png").arg(shots, prefix).arg(index));
        }
        if (index == 1 || index == 2 || index == 4 || index == 5 || index == 6)
            continue; // the editor and chart pages lay themselves out
        SCOPED_TRACE(page->FormName().toStdString());

        EXPECT_EQ(sheet->horizontalScrollBar()->maximum(), 0) << "the page is wider than the window";
        // Every tab caption shows in full on one row.
        const QTabBar *tabs = form.PAGE_GEO->tabBar();
        EXPECT_LE(tabs->tabRect(tabs->count() - 1).right(), tabs->width());

        const QList<QWidget *> leaves = VisibleLeaves(page);
        ASSERT_FALSE(leaves.isEmpty());
        QList<QRect> rects;
        for (QWidget *w : leaves) {
            rects << QRect(w->mapTo(page, QPoint(0, 0)), w->size());
            if (auto *label = qobject_cast<QLabel *>(w)) {
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
                EXPECT_GE(label->height(), label->sizeHint().height()) << label->text().toStdString();
            } else if (qobject_cast<QPlainTextEdit *>(w)) {
                EXPECT_GE(w->height(), 2 * w->fontMetrics().lineSpacing()) << w->objectName().toStdString();
            } else {
                EXPECT_GE(w->width(), 40) << w->objectName().toStdString();
                EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
            }
        }
        for (int i = 0; i < rects.size(); ++i)
            for (int j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(rects[i].intersects(rects[j])) << Describe(leaves[i]) << " / " << Describe(leaves[j]);
    }
}

} // namespace

TEST_F(MainFormTest, DataEntryPagesFitTheWindowWithoutCutOrOverlappingCaptions)
{
    // Filled the way a user would, the longest item of each pick list chosen:
    // long texts must not widen a page.
    for (TDataField *field : Form->Document().FDataComponents) {
        if (field->Kind() == TFieldKind::PickList) {
            const QStringList items = field->Items();
            int longest = -1;
            for (int i = 0; i < items.size(); ++i)
                if (longest < 0 || items[i].size() > items[longest].size())
                    longest = i;
            field->SetItemIndex(longest);
        } else if (field->Kind() == TFieldKind::Memo) {
            field->SetText(QStringLiteral("Γεώτρηση σε ασβεστόλιθους.\nΝερό καλής ποιότητας."));
        } else {
            field->SetText(field->Tag() == 1 ? QStringLiteral("1234.56") : QStringLiteral("Θεσσαλονίκη - Κέντρο"));
        }
    }
    CheckPages(*Form, QStringLiteral("filled"));
}

TEST_F(MainFormTest, ExampleDocumentsOpenCleanlyAndFit)
{
    const QDir examples(QStringLiteral(STRATAVEL_SOURCE_DIR "/data/examples"));
    const QStringList names = examples.entryList({QStringLiteral("*.bhd")}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        GTEST_SKIP() << "no example documents";
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        TFrmMainForm window({examples.filePath(name)});
        window.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.LastMessage().toStdString();
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Stratavel  - ") + name);
        CheckPages(window, QFileInfo(name).baseName());
    }
}
