// The borehole section page: bands built from the layer lists, their texts
// and pictures, the column and text toggles, colours, copy and print, and the
// pictures shipped in data/imgs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QLabel>
#include <QTemporaryDir>

#include "document_store.h"
#include "field_widgets.h"
#include "format_settings.h"
#include "frm_borehole_chart.h"
#include "headless_fields.h"
#include "lookup_tables.h"
#include "scripted_dialogs.h"
#include "test_helpers.h"
#include "values.h"

namespace {

// A 32 x 32 picture of one colour, with a white (transparent) corner pixel.
QImage Swatch(QColor colour, int strips = 1)
{
    // Strips lie side by side, so a picture of n strips is 32·n pixels wide. Strip i is darkened
    // by 100 + 40·i percent, so strip 0 keeps the colour exactly and strip 1 uses darker(140),
    // which lets a test tell the strips of one file apart.
    QImage image(32 * strips, 32, QImage::Format_RGB32);
    for (int i = 0; i < strips; ++i)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                image.setPixelColor(i * 32 + x, y, colour.darker(100 + 40 * i));
    // Only the first strip gets the white corner. BandsFollowTheLayerLists reads that pixel's
    // alpha back to check that loading turns white into transparency.
    image.setPixelColor(0, 0, Qt::white);
    return image;
}

bool SamePicture(const QPixmap &a, const QPixmap &b)
{
    // Both sides are converted to ARGB32 first, so pixmaps held in different internal formats
    // compare by their pixels and alpha alone.
    return a.toImage().convertToFormat(QImage::Format_ARGB32) == b.toImage().convertToFormat(QImage::Format_ARGB32);
}

bool FullyTransparent(const QPixmap &pixmap)
{
    // Converting to ARGB32 makes qAlpha meaningful for every pixel, whatever format the pixmap
    // held.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    // A null image has no pixels, so the loop finds nothing opaque. The final check makes a null
    // pixmap count as not transparent, so an unset brush cannot pass as an empty picture.
    return !image.isNull();
}

// The page inside a window that also holds the fields it reads from other
// pages, as the main window does.
class SectionChartTest : public ::testing::Test {
protected:
    SectionChartTest()
    {
        // Every field and the page are children of Window, so Window deletes them at the end of
        // each test. The page, built in the same window, can reach these fields by the names given
        // here.
        ServiceId = new TEditField(QStringLiteral("edtServiceID"), 0, &Window);
        Position = new TEditField(QStringLiteral("edtPosition"), 0, &Window);
        BoreholeName = new TEditField(QStringLiteral("edtBoreholeName"), 0, &Window);
        RockType = new TPickListField(QStringLiteral("cmbRockType"), 0, &Window);
        Page = new TFrmBoreholeChart(&Window);
        // The page holds pointers to the fixture's lists, not copies. Layers added after
        // construction are therefore seen by the next RebuildChart, which is what most tests rely
        // on.
        Page->GeoLayers = &Geo;
        Page->PipeLayers = &Pipes;
        Page->AquiferLayers = &Aquifers;
    }

    // Pictures written to a folder of the test's own.
    void LoadPictures()
    {
        // An ASSERT inside a void helper returns only from the helper. The calling test goes on
        // and then fails on the empty picture lists.
        ASSERT_TRUE(Pictures.isValid());
        const QDir dir(Pictures.path());
        Swatch(Qt::red).save(dir.filePath("rock1.bmp"));
        Swatch(Qt::green, 2).save(dir.filePath("rock3.bmp"));  // no rock2: no gap, two strips
        Swatch(Qt::blue).save(dir.filePath("pipe1.bmp"));
        Swatch(Qt::yellow).save(dir.filePath("pipe2.bmp"));
        Swatch(Qt::cyan).save(dir.filePath("aq1.bmp"));
        // The files are cut into 32-pixel strips and appended in file order. That gives rockImages
        // = {rock1, rock3 strip 0, rock3 strip 1}.
        Page->LoadLayerImages(Pictures.path());
    }

    // The cast yields null for a series that is not an arrow series. The tests dereference the
    // result directly, so they assume arrow series at every index they ask for.
    TArrowSeries *Arrow(int index) const { return dynamic_cast<TArrowSeries *>(Page->Chart->Series(index)); }

    QWidget Window;
    TEditField *ServiceId, *Position, *BoreholeName;
    TPickListField *RockType;
    TFrmBoreholeChart *Page;
    TGeoLayerList Geo;
    TPipeLayerList Pipes;
    TAquiferLayerList Aquifers;
    QTemporaryDir Pictures;
};

TEST(LayerNumberText, FiveSignificantDigitsTwoDecimals)
{
    // These cases show the rule: round to five significant digits, then show two decimals.
    // 1234.567 becomes 1234.6, shown as "1,234.60". 0.125 becomes "0.13". -0.001 becomes "0.00",
    // with no minus sign. Above five integer digits the text switches to exponent form: 123456
    // gives "1.2346E+05", and 99999.5 rounds up to 100000 and shows as "1E+05".
    const struct {
        double Value;
        const char *Text;
    } cases[] = {
        {0, "0.00"},          {12.5, "12.50"},         {200.7, "200.70"},       {1234.567, "1,234.60"},
        {-99999, "-99,999.00"}, {0.125, "0.13"},       {-0.001, "0.00"},        {99999.4, "99,999.00"},
        {123456, "1.2346E+05"}, {99999.5, "1E+05"},    {0.004, "0.00"},         {1e-9, "0.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LayerNumberText(c.Value), QString::fromLatin1(c.Text)) << c.Value;

    TFormatSettings greek;
    // The separators come from the current format settings, not a fixed locale. With comma
    // decimals and dot thousands, the same 1234.567 reads "1.234,60".
    greek.DecimalSeparator = QLatin1Char(',');
    greek.ThousandSeparator = QLatin1Char('.');
    TFormatSettingsGuard guard(greek);
    EXPECT_EQ(LayerNumberText(1234.567), QStringLiteral("1.234,60"));
}

TEST_F(SectionChartTest, NoLayersGiveThePlaceholderAndCaptions)
{
    // With empty lists the chart still holds a placeholder series and the three column captions.
    // With no bands, the deepest depth is 0, so the captions sit at 0 + 8 = 8 and the left axis
    // spans 0 to 8.
    Page->RebuildChart();
    ASSERT_EQ(Page->Chart->SeriesCount(), 4);
    EXPECT_EQ(Arrow(0)->Label(0), QStringLiteral("dummy"));
    EXPECT_EQ(Arrow(0)->XValue(0), -1000);
    const double captionX[] = {70, 14, 45};
    const char *captions[] = {" Πετρογραφία", " Σκαρίφημα σώλήνωσης", " Υδροφόρα στρώματα"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Arrow(1 + i)->XValue(0), captionX[i]);
        EXPECT_EQ(Arrow(1 + i)->YValue(0), 8);
        EXPECT_EQ(Arrow(1 + i)->EndYValue(0), 8);
        EXPECT_EQ(Arrow(1 + i)->Label(0), QString::fromUtf8(captions[i]));
    }
    // The layout must be calculated for a given size before axis ranges, the plot rectangle or
    // point positions can be read.
    Page->Chart->CalculateLayout(QRectF(0, 0, 529, 601));
    EXPECT_EQ(Page->Chart->LeftAxis.CalcMinimum(), 0);
    EXPECT_EQ(Page->Chart->LeftAxis.CalcMaximum(), 8);
    // The placeholder stays off the plot.
    EXPECT_FALSE(Page->Chart->ChartRect().contains(Arrow(0)->PointPos(0)));
}

TEST_F(SectionChartTest, BandsFollowTheLayerLists)
{
    // Each band takes its picture and its rock name at the index given by the layer's kind number.
    // Kind 1 therefore takes rock3's first strip, not rock1, and kind 7 has neither a picture nor
    // a name.
    LoadPictures();
    ASSERT_EQ(Page->rockImages.size(), 3);  // rock1, and two strips of rock3
    ASSERT_EQ(Page->pipeImages.size(), 2);
    ASSERT_EQ(Page->aquiferImages.size(), 1);
    EXPECT_EQ(qAlpha(Page->rockImages[0].toImage().pixel(0, 0)), 0) << "white is transparent";
    EXPECT_EQ(Page->rockImages[0].toImage().pixelColor(5, 5), QColor(Qt::red));

    ServiceId->setText(QStringLiteral("ΓΘ-1"));
    Position->setText(QStringLiteral("Θέση"));
    BoreholeName->setText(QStringLiteral("Γ3"));
    // Rock names are trimmed before use ("  R  " becomes "R"). The 300-character name checks that
    // a label is cut to its padding plus 255 characters.
    RockType->SetItems({QStringLiteral("Άργιλος"), QStringLiteral("  R  "), QString(300, QLatin1Char('x'))});
    // The first value is the layer's bottom depth. Each band runs from the previous layer's
    // bottom, or 0 for the first layer, down to its own bottom.
    Geo.Add(TGeoLayer{10, 1, 0, 0, 0, 0, {}});
    Geo.Add(TGeoLayer{25, 2, 0, 0, 0, 0, {}});
    Geo.Add(TGeoLayer{31, 7, 0, 0, 0, 0, {}});  // no such rock, no such picture
    Pipes.Add(TPipeLayer{12.5, 200.7, 0, 0, 0, 1});
    // The expected labels show a pipe's second value as "200.00" for 200.7. NullNumber is shown as
    // "-99,999.00" rather than left out.
    Pipes.Add(TPipeLayer{40, NullNumber, 0, 0, 0, 5});
    Aquifers.Add(TAquiferLayer{18, 0});
    Page->RebuildChart();

    EXPECT_EQ(Page->Chart->Title.Text,
              QStringList({QStringLiteral("Κωδικός Γεώτρησης: ΓΘ-1  Τοποθεσία:Θέση"),
                           QStringLiteral("Κωδικός Υπηρεσίας: ΓΘ-1  Όνομα Γεώτρησης:Γ3"), QString(71, QLatin1Char(' '))}));

    // Placeholder, 1 aquifer, 2 pipes, 3 rocks, 3 captions.
    ASSERT_EQ(Page->Chart->SeriesCount(), 10);
    const struct {
        double X, Top, Bottom;
        QString Label, Title;
        QPixmap Picture;  // null: an empty picture
    } bands[] = {
        {45, 0, 18, QString(27, ' ') + "(0.00)", " Υδροφορείς ", Page->aquiferImages[0]},
        {14, 0, 12.5, QString(39, ' ') + "(0.00,200.00) ", "Σκαρίφημα σωλήνωσης", Page->pipeImages[1]},
        {14, 12.5, 40, QString(39, ' ') + "(12.50,-99,999.00) ", "Σκαρίφημα σωλήνωσης", {}},
        {70, 0, 10, QString(48, ' ') + "(0.00) R", " Πετρογραφία ", Page->rockImages[1]},
        {70, 10, 25, (QString(48, ' ') + "(10.00) " + QString(300, 'x')).left(48 + 255), " Πετρογραφία ",
         Page->rockImages[2]},
        {70, 25, 31, QString(48, ' ') + "(25.00) ", " Πετρογραφία ", {}},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // The series come in a fixed order: placeholder, aquifers, pipes, rocks, captions. So
        // index 1 is the aquifer band and indexes 4 to 6 are the rocks.
        const TArrowSeries *band = Arrow(1 + i);
        ASSERT_EQ(band->Count(), 1);
        // X equals end X, so each band is a vertical arrow from top to bottom depth in its column:
        // 45 for aquifers, 14 for pipes, 70 for rocks.
        EXPECT_EQ(band->XValue(0), bands[i].X);
        EXPECT_EQ(band->EndXValue(0), bands[i].X);
        EXPECT_EQ(band->YValue(0), bands[i].Top);
        EXPECT_EQ(band->EndYValue(0), bands[i].Bottom);
        EXPECT_EQ(band->Label(0), bands[i].Label);
        EXPECT_EQ(band->Title, bands[i].Title);
        EXPECT_EQ(band->ArrowWidth, 75);
        EXPECT_EQ(band->ArrowHeight, 1);
        if (bands[i].Picture.isNull())
            EXPECT_TRUE(FullyTransparent(band->PointerBrush));
        else
            EXPECT_TRUE(SamePicture(band->PointerBrush, bands[i].Picture));
    }
    // The captions stand 8 m below the deepest band.
    EXPECT_EQ(Arrow(7)->YValue(0), 48);
    // The deepest band across all lists is the pipe ending at 40, not the rock ending at 31, so
    // the captions stand at 40 + 8 = 48.
    EXPECT_EQ(Page->LayerBandCount(), 3);  // the last list prepared: rocks
}

TEST_F(SectionChartTest, TogglesHideColumnsAndTextsUntilTheNextRebuild)
{
    Geo.Add(TGeoLayer{10, 0, 0, 0, 0, 0, {}});
    Pipes.Add(TPipeLayer{5, 100, 0, 0, 0, 0});
    Aquifers.Add(TAquiferLayer{7, 0});
    Page->RebuildChart();
    // For each series whose first point lies at x, this collects its active state in series order.
    // That gives the band first and then the caption of that column.
    const auto activeAt = [&](double x) {
        QList<bool> states;
        for (int i = 0; i < Page->Chart->SeriesCount(); ++i)
            if (Page->Chart->Series(i)->XValue(0) == x)
                states.append(Page->Chart->Series(i)->Active());
        return states;
    };

    // CheckBox5 hides the rock column (x 70) only. The other columns and the placeholder keep
    // their state.
    Page->CheckBox5->click();
    EXPECT_EQ(activeAt(70), QList<bool>({false, false}));  // band and caption
    EXPECT_EQ(activeAt(14), QList<bool>({true, true}));
    EXPECT_EQ(activeAt(45), QList<bool>({true, true}));
    EXPECT_TRUE(Page->Chart->Series(0)->Active());  // the placeholder belongs to no column

    // A rebuild makes every band active again, and the box is expected unchecked afterwards, so
    // hiding does not carry over a rebuild.
    Page->RebuildChart();
    EXPECT_EQ(activeAt(70), QList<bool>({true, true}));
    EXPECT_FALSE(Page->CheckBox5->isChecked());

    // "Όλες" applies to every column, also one whose box already showed its state.
    Page->CheckBox1->click();
    for (double x : {14.0, 45.0, 70.0})
        EXPECT_EQ(activeAt(x), QList<bool>({false, false})) << x;
    EXPECT_FALSE(Page->CheckBox3->isChecked());
    EXPECT_FALSE(Page->CheckBox4->isChecked());
    Page->CheckBox1->click();
    for (double x : {14.0, 45.0, 70.0})
        EXPECT_EQ(activeAt(x), QList<bool>({true, true})) << x;

    // The button switches the marks of every series, placeholder and captions included, and its
    // caption swaps between hiding and showing.
    Page->btnChartDescs->click();
    EXPECT_EQ(Page->btnChartDescs->text(), QStringLiteral("Εμφάνιση περιγραφών"));
    for (int i = 0; i < Page->Chart->SeriesCount(); ++i)
        EXPECT_FALSE(Page->Chart->Series(i)->Marks.Visible);
    Page->btnChartDescs->click();
    EXPECT_EQ(Page->btnChartDescs->text(), QStringLiteral("Απόκρυψη περιγραφών"));
    for (int i = 0; i < Page->Chart->SeriesCount(); ++i)
        EXPECT_TRUE(Page->Chart->Series(i)->Marks.Visible);
}

TEST_F(SectionChartTest, ColoursComeFromTheColourDialog)
{
    // The scripted dialogs answer colour requests from the Colors queue in order. std::nullopt
    // stands for a cancelled dialog.
    TScriptedDialogs dialogs;
    Geo.Add(TGeoLayer{10, 0, 0, 0, 0, 0, {}});
    Page->RebuildChart();
    const QColor designed = Page->Chart->Color();
    // This is the chart's background as set at design time, before any dialog has been used.
    EXPECT_EQ(designed, QColor(232, 230, 227));

    dialogs.Colors << std::nullopt << QColor(Qt::darkGreen) << QColor(Qt::yellow);
    // The first queued answer is a cancel, so the texts keep their black.
    Page->btnChartMarksColors->click();  // cancelled
    EXPECT_EQ(Page->Chart->Series(1)->Marks.Font.Color, QColor(Qt::black));
    // The second answer, dark green, is applied to the marks of every series and also stored in
    // ColorDialogColor.
    Page->btnChartMarksColors->click();
    for (int i = 0; i < Page->Chart->SeriesCount(); ++i)
        EXPECT_EQ(Page->Chart->Series(i)->Marks.Font.Color, QColor(Qt::darkGreen));
    EXPECT_EQ(Page->ColorDialogColor, QColor(Qt::darkGreen));
    // The third answer, yellow, is consumed by the background button, so the two buttons share one
    // answer queue.
    Page->btnChartBackgroundColor->click();
    EXPECT_EQ(Page->Chart->Color(), QColor(Qt::yellow));

    // A rebuild brings black texts back but keeps the user's background.
    Page->RebuildChart();
    EXPECT_EQ(Page->Chart->Series(1)->Marks.Font.Color, QColor(Qt::black));
    EXPECT_EQ(Page->Chart->Color(), QColor(Qt::yellow));
}

TEST_F(SectionChartTest, MissingPictureFolderLeavesBandsEmptyAndSaysSoOnce)
{
    // This passes only when the build's pictures were found at start-up. The clearing below then
    // stands for a start-up that found none.
    EXPECT_TRUE(Page->lblMissingPictures->isHidden()) << "the build's pictures stand beside the tests";
    // As at a start-up that found no pictures.
    Page->rockImages.clear();
    Page->pipeImages.clear();
    Page->aquiferImages.clear();
    const QString missing = Pictures.path() + QStringLiteral("/missing");
    // A folder that does not exist leaves all three lists empty instead of failing.
    Page->LoadLayerImages(missing);
    EXPECT_TRUE(Page->rockImages.isEmpty() && Page->pipeImages.isEmpty() && Page->aquiferImages.isEmpty());

    Geo.Add(TGeoLayer{10, 0, 0, 0, 0, 0, {}});
    Page->RebuildChart();
    // The rebuild runs twice so that the exact text check below proves the message is set once,
    // not appended on each rebuild.
    Page->RebuildChart();
    // The count is the placeholder, one rock band and three captions.
    ASSERT_EQ(Page->Chart->SeriesCount(), 5);
    EXPECT_TRUE(FullyTransparent(Arrow(1)->PointerBrush));
    EXPECT_FALSE(Page->lblMissingPictures->isHidden());
    EXPECT_EQ(Page->lblMissingPictures->text(),
              QStringLiteral("Δεν βρέθηκε ο φάκελος των εικόνων στρωμάτων %1. Οι ζώνες σχεδιάζονται χωρίς εικόνα.")
                  .arg(missing));
}

TEST_F(SectionChartTest, APictureMissingFromItsListIsSaid)
{
    LoadPictures();
    // A layer of no kind has no picture to miss; the third pipe picture does not exist.
    Pipes.Add(TPipeLayer{5, 100, 0, 0, 0, -1});
    Page->RebuildChart();
    EXPECT_TRUE(Page->lblMissingPictures->isHidden());
    Pipes.Add(TPipeLayer{10, 100, 0, 0, 0, 2});
    Page->RebuildChart();
    EXPECT_FALSE(Page->lblMissingPictures->isHidden());
    // Only the start is compared, so the message may go on after the folder sentence.
    EXPECT_TRUE(Page->lblMissingPictures->text().startsWith(
        QStringLiteral("Λείπουν εικόνες στρωμάτων από τον φάκελο %1.").arg(Pictures.path())));
}

// Every item of the rock, piping and aquifer lists has its picture.
TEST_F(SectionChartTest, ShippedPicturesCoverTheLookupLists)
{
    // STRATAVEL_SOURCE_DIR is joined to the literal at compile time, so the test reads the source
    // tree's data folder wherever it runs.
    Page->LoadLayerImages(QStringLiteral(STRATAVEL_SOURCE_DIR "/data/imgs"));
    TPickListField piping(QStringLiteral("cmbPipingType"), 0, &Window);
    TPickListField aquifer(QStringLiteral("cmbAquiferHasWater"), 0, &Window);
    LoadLookupTables({RockType, &piping, &aquifer}, QStringLiteral(STRATAVEL_SOURCE_DIR "/data/LookupTables.ini"));
    ASSERT_GT(RockType->Items().size(), 0);
    // The counts are compared after the files are cut into strips, so a multi-strip file must
    // cover as many list items as it has strips.
    EXPECT_EQ(Page->rockImages.size(), RockType->Items().size());
    EXPECT_EQ(Page->pipeImages.size(), piping.Items().size());
    EXPECT_EQ(Page->aquiferImages.size(), aquifer.Items().size());
    for (const QList<QPixmap> *list : {&Page->rockImages, &Page->pipeImages, &Page->aquiferImages})
        for (const QPixmap &picture : *list)
            EXPECT_EQ(picture.size(), QSize(32, 32));
}

TEST_F(SectionChartTest, CopyRebuildsAndPutsSvgAndPng)
{
    Page->RebuildChart();
    Geo.Add(TGeoLayer{10, 0, 0, 0, 0, 0, {}});  // added after the page was last shown
    // Clearing first means clipboard data left over from earlier cannot satisfy the checks.
    QApplication::clipboard()->clear();
    Page->btnCopyChart->click();
    // Copying rebuilds first. The layer added after the last rebuild shows up as a fifth series:
    // placeholder, one band and three captions.
    EXPECT_EQ(Page->Chart->SeriesCount(), 5);
    const QMimeData *data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->data(QStringLiteral("image/svg+xml")).contains("<svg"));
    QImage png;
    EXPECT_TRUE(png.loadFromData(data->data(QStringLiteral("image/png")), "PNG"));
    EXPECT_FALSE(png.isNull());
}

TEST_F(SectionChartTest, PrintAsksThenRebuildsAndPrints)
{
    TScriptedDialogs dialogs;
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("section.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    Page->Printer = &printer;
    Geo.Add(TGeoLayer{10, 0, 0, 0, 0, 0, {}});

    // The scripted print dialog answers from PrintAnswers in order, and false is a cancel.
    dialogs.PrintAnswers.enqueue(false);
    Page->btnChartPrint->click();
    EXPECT_EQ(dialogs.PrintDialogs, 1);
    EXPECT_FALSE(QFile::exists(pdf));
    // The constructor builds no series, so a count of 0 here shows that nothing was rebuilt.
    EXPECT_EQ(Page->Chart->SeriesCount(), 0) << "a cancelled print does not rebuild";

    dialogs.PrintAnswers.enqueue(true);
    // The handler is called directly rather than through a button click. It still consumes the
    // next queued answer.
    Page->btnChartPrintClick();
    EXPECT_EQ(Page->Chart->SeriesCount(), 5);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file starts with the PDF signature, and the size check rules out an empty document.
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    EXPECT_GT(file.size(), 1000);
}

// The example document, drawn for a person to look at when asked for.
TEST_F(SectionChartTest, DrawsTheExampleDocument)
{
    THeadlessFieldSet fields;
    TDocumentStore document;
    // The document loads into headless fields. Their texts are copied into the window's fields of
    // the same name, so the title reads the example's values.
    document.FDataComponents = fields.Fields();
    document.LoadFromFile(QStringLiteral(STRATAVEL_SOURCE_DIR "/data/examples/borehole.bhd"));
    Page->LoadLayerImages(QStringLiteral(STRATAVEL_SOURCE_DIR "/data/imgs"));
    LoadLookupTables({RockType}, QStringLiteral(STRATAVEL_SOURCE_DIR "/data/LookupTables.ini"));
    for (TEditField *edit : {ServiceId, Position, BoreholeName})
        edit->setText(fields.Field(edit->Name())->Text());
    // The page is pointed at the document's own lists instead of the fixture's, so the rebuild
    // draws the loaded layers.
    Page->GeoLayers = &document.FGeoLayers;
    Page->PipeLayers = &document.FPipeLayers;
    Page->AquiferLayers = &document.FAquiferLayers;
    Page->RebuildChart();
    ASSERT_GT(document.FGeoLayers.Count(), 0);
    // The count is one series per layer, plus the placeholder and the three captions.
    EXPECT_EQ(Page->Chart->SeriesCount(), 1 + document.FGeoLayers.Count() + document.FPipeLayers.Count() +
                                              document.FAquiferLayers.Count() + 3);

    const QImage image = Page->Chart->ToImage(QSize(529, 601));
    EXPECT_EQ(image.size(), QSize(529, 601));
    const QByteArray shots = qgetenv("STRATAVEL_SHOTS_DIR");
    // Pictures are written only when STRATAVEL_SHOTS_DIR is set. Otherwise the test checks only
    // counts and the image size.
    if (!shots.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(shots));
        image.save(QString::fromLocal8Bit(shots) + QStringLiteral("/section_chart.png"));
        Page->Chart->ToImage(QSize(529, 601), 2.0).save(QString::fromLocal8Bit(shots) + QStringLiteral("/section_chart_2x.png"));
        Page->resize(937, 610);
        Page->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/section_page.png"));
    }
}

}  // namespace
