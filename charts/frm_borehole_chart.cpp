#include "frm_borehole_chart.h"

#include <QCheckBox>
#include <QDebug>
#include <QFontMetricsF>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "command_guard.h"
#include "data_field.h"
#include "data_files.h"
#include "dialogs.h"
#include "format_settings.h"

namespace {

const QString HideDescsCaption = QStringLiteral("Απόκρυψη περιγραφών");
const QString ShowDescsCaption = QStringLiteral("Εμφάνιση περιγραφών");
const QString MarksFontName = QStringLiteral("Arial Greek");
constexpr int PictureSize = 32;
constexpr int MaxCaptionLength = 255;

// A picture of nothing: the band shows the background through it.
QPixmap EmptyPicture()
{
    QImage image(PictureSize, PictureSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return QPixmap::fromImage(image);
}

// Groups the digits of a whole number by thousands.
QString GroupThousands(const QString &digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += FormatSettings().ThousandSeparator;
        out += digits[i];
    }
    return out;
}

// Lets the window repaint between the groups of bands. User input waits, so
// no command can start a second rebuild half-way through this one.
void ProcessPendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// A band's series. Its text is drawn left-aligned just right of the band,
// below the band's top, and pushed down (with a leader line back to the top)
// when the text of the band above in the same column still takes that room;
// a text too wide for the room up to the next column wraps at its blanks
// and commas.
// Column captions are centred under their column.
class TLayerBandSeries : public TArrowSeries {
public:
    using TArrowSeries::TArrowSeries;

    bool BesideBand = false;
    // The band above in the same column, drawn before this one.
    const TLayerBandSeries *Previous = nullptr;
    // x of the next column to the right, in axis units; none for the last.
    std::optional<double> NextColumnX;

    void DrawMarks(QPainter &painter) const override
    {
        FMarkBottom = -std::numeric_limits<double>::infinity();
        if (!Marks.Visible || Count() == 0)
            return;
        const QRectF plot = ParentChart()->ChartRect();
        const QPointF top = PointPos(0);
        if (!plot.adjusted(-1, -1, 1, 1).contains(top))
            return;  // the placeholder, or zoomed out of sight
        const QString text = Label(0).trimmed();
        const QFont font = Marks.Font.Font();
        const QFontMetricsF metrics(font);
        // Texts stand on the chart's colour, so grid lines do not run through them.
        const auto drawText = [&](const QRectF &box, const QString &line) {
            painter.fillRect(QRectF(box.left() - 1, box.top() + 1, metrics.horizontalAdvance(line) + 2, box.height() - 1),
                             ParentChart()->Color());
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, line);
        };
        painter.setFont(font);
        painter.setPen(Marks.Font.Color);
        if (!BesideBand) {
            // A column caption: centred under the column.
            const double width = metrics.horizontalAdvance(text);
            drawText(QRectF(top.x() - width / 2, top.y() - metrics.height() - 2, width + 1, metrics.height()), text);
            return;
        }
        const double bodyHalf = ArrowWidth / 4.0;
        const double left = top.x() + bodyHalf + 5;
        double right = plot.right() + 6;
        if (NextColumnX)
            right = ParentChart()->BottomAxis.CalcPosValue(*NextColumnX) - bodyHalf - 4;
        const double width = std::max(right - left, metrics.averageCharWidth() * 6);
        const QStringList lines = WrapText(metrics, text, width);
        const double lineHeight = metrics.height();
        // Just below the head's wings, which close the band above on this line.
        double y = top.y() + 2;
        if (Previous && Previous->Active())
            y = std::max(y, Previous->FMarkBottom);
        if (y > top.y() + 4) {
            // Pushed away from its top: a leader line shows where it belongs.
            painter.drawLine(QPointF(top.x() + bodyHalf, top.y()), QPointF(left - 2, y + lineHeight / 2));
        }
        for (int i = 0; i < lines.size(); ++i)
            drawText(QRectF(left, y + i * lineHeight, width, lineHeight), lines[i]);
        FMarkBottom = y + lines.size() * lineHeight;
    }

private:
    // Breaks after blanks and after commas, so "(12.50,150.00)" can take two lines.
    static QStringList WrapText(const QFontMetricsF &metrics, const QString &text, double width)
    {
        QStringList pieces;  // each ends where a line may break
        QString piece;
        for (const QChar c : text) {
            piece += c;
            if (c == QLatin1Char(' ') || c == QLatin1Char(',')) {
                pieces.append(piece);
                piece.clear();
            }
        }
        if (!piece.isEmpty())
            pieces.append(piece);
        QStringList lines;
        QString line;
        for (const QString &next : pieces) {
            if (!line.isEmpty() && metrics.horizontalAdvance((line + next).trimmed()) > width) {
                lines.append(line.trimmed());
                line.clear();
            }
            line += next;
        }
        if (!line.trimmed().isEmpty() || lines.isEmpty())
            lines.append(line.trimmed());
        return lines;
    }

    mutable double FMarkBottom = -std::numeric_limits<double>::infinity();
};

} // namespace

QString LayerNumberText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Five significant digits, rounded in decimal: d.dddde±x.
    const QString e = QString::number(std::fabs(value), 'e', 4);
    const int ePos = int(e.indexOf(QLatin1Char('e')));
    const QString digits = e.left(ePos).remove(QLatin1Char('.'));  // 5 digits
    const int exponent = e.mid(ePos + 1).toInt();
    const bool negative = value < 0;
    const QChar dec = FormatSettings().DecimalSeparator;

    if (exponent + 1 > 5) {
        // Too many digits before the point for 5 significant ones.
        QString mantissa = digits.left(1);
        QString fraction = digits.mid(1);
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        if (!fraction.isEmpty())
            mantissa += dec + fraction;
        return (negative ? QStringLiteral("-") : QString()) + mantissa + QStringLiteral("E+") +
               QStringLiteral("%1").arg(exponent, 2, 10, QLatin1Char('0'));
    }

    // Keep the integer digits and two decimals of the 5 significant ones,
    // rounding half away from zero on the decimal digits.
    const int integerDigits = exponent + 1;  // may be 0 or negative for values below 1
    const int keep = integerDigits + 2;      // digits of `digits` that stay
    qint64 scaled = 0;                       // the value times 100
    if (keep >= 5) {
        scaled = digits.toLongLong();
        for (int i = 5; i < keep; ++i)
            scaled *= 10;
    } else if (keep >= 0) {
        scaled = keep > 0 ? digits.left(keep).toLongLong() : 0;
        if (digits[keep].digitValue() >= 5)
            ++scaled;
    }
    const QString whole = QString::number(scaled / 100);
    const QString cents = QStringLiteral("%1").arg(scaled % 100, 2, 10, QLatin1Char('0'));
    return (negative && scaled != 0 ? QStringLiteral("-") : QString()) + GroupThousands(whole) + dec + cents;
}

TFrmBoreholeChart::TFrmBoreholeChart(QWidget *parent)
    : TPageForm(QStringLiteral("TFrmBoreholeChart"), TChangeTracking::None, parent)
{
    FEmptyBitmap = EmptyPicture();

    // The chart, as designed: depth down the left axis, the three columns on
    // a fixed 0..100 bottom axis.
    Chart = new TChart(this);
    Chart->setObjectName(QStringLiteral("Chart"));
    Chart->DesignSize = QSize(529, 601);
    Chart->setMinimumSize(529, 601);
    Chart->SetColor(ColorFromNumber(14935784));
    Chart->Border = true;
    Chart->BevelInner = TChartBevel::Raised;
    Chart->BackWallColor = QColor();  // clear back wall, no walls
    Chart->Legend.Visible = false;
    Chart->Margins = QMargins(8, 0, 8, 0);
    Chart->PrintProportional = false;
    Chart->Title.Text = {QString()};
    Chart->Title.Font = {MarksFontName, 10, QColor(0, 0, 128), true};
    Chart->LeftAxis.Automatic = true;
    Chart->LeftAxis.Inverted = true;
    Chart->LeftAxis.AxisLineVisible = false;
    Chart->LeftAxis.Grid.Visible = true;
    Chart->LeftAxis.Grid.Pen = QPen(Qt::black, 1, Qt::DotLine);
    Chart->LeftAxis.Grid.Centered = true;
    Chart->LeftAxis.TitleCaption = QStringLiteral("Βάθος (m)");
    Chart->BottomAxis.SetMinMax(0, 100);
    Chart->BottomAxis.AxisLineVisible = false;
    // The bottom axis only places the columns: its numbers mean nothing to
    // the reader, so neither labels nor grid are drawn.
    Chart->BottomAxis.Visible = false;
    Chart->BottomAxis.Grid.Visible = false;
    Chart->TopAxis.SetMinMax(0, 100);
    Chart->TopAxis.Visible = false;
    Chart->TopAxis.Grid.Visible = false;
    Chart->RightAxis.Visible = false;
    Chart->RightAxis.Inverted = true;
    Chart->RightAxis.Grid.Visible = false;
    Chart->DepthAxis.Automatic = false;
    Chart->DepthAxis.Visible = false;
    Chart->DepthAxis.Grid.Visible = false;

    // The controls, left of the chart.
    auto *editing = new QGroupBox(QStringLiteral("Επεξεργασία Γραφημάτων"), this);
    editing->setObjectName(QStringLiteral("GroupBox1"));
    auto *editingLayout = new QVBoxLayout(editing);

    auto *options = new QGroupBox(QStringLiteral("Επιλογές"), editing);
    options->setObjectName(QStringLiteral("GroupBox2"));
    auto *optionsLayout = new QVBoxLayout(options);
    const auto makeBox = [&](const char *name, const QString &caption, int tag) {
        auto *box = new QCheckBox(caption, options);
        box->setObjectName(QString::fromLatin1(name));
        box->setProperty("Tag", tag);
        box->setChecked(true);
        optionsLayout->addWidget(box);
        return box;
    };
    CheckBox1 = makeBox("CheckBox1", QStringLiteral("Όλες"), 0);
    CheckBox3 = makeBox("CheckBox3", QStringLiteral("Υδροφόρα στρώματα"), 1);
    CheckBox4 = makeBox("CheckBox4", QStringLiteral("Σκαρίφημα σωληνώσης"), 0);
    CheckBox5 = makeBox("CheckBox5", QStringLiteral("Πετρογραφία"), 2);
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { RunCommand([this] { CheckBox1Click(); }); });
    // A column box follows its state however it was set, by the user or by "Όλες".
    for (QCheckBox *box : {CheckBox3, CheckBox4, CheckBox5})
        connect(box, &QCheckBox::toggled, this, [this, box] { RunCommand([this, box] { ColumnCheckBoxClick(box); }); });
    editingLayout->addWidget(options);

    auto *actions = new QGroupBox(QStringLiteral("Ενέργειες"), editing);
    actions->setObjectName(QStringLiteral("GroupBox3"));
    auto *actionsLayout = new QVBoxLayout(actions);
    btnChartDescs = CommandButton(actions, QStringLiteral("btnChartDescs"), HideDescsCaption,
                                  [this] { btnChartDescsClick(); });
    btnChartMarksColors = CommandButton(actions, QStringLiteral("btnChartMarksColors"),
                                        QStringLiteral("Χρώματα περιγραφών"), [this] { btnChartMarksColorsClick(); });
    actionsLayout->addWidget(btnChartDescs);
    actionsLayout->addWidget(btnChartMarksColors);
    editingLayout->addWidget(actions);

    auto *general = new QGroupBox(QStringLiteral("Γενικές Λειτουργίες"), editing);
    general->setObjectName(QStringLiteral("GroupBox4"));
    auto *generalLayout = new QVBoxLayout(general);
    btnChartBackgroundColor = CommandButton(general, QStringLiteral("btnChartBackgroundColor"),
                                            QStringLiteral("Χρώμα Φόντου"), [this] { btnChartBackgroundColorClick(); });
    btnChartPrint = CommandButton(general, QStringLiteral("btnChartPrint"), QStringLiteral("Εκτύπωση"),
                                  [this] { btnChartPrintClick(); });
    btnCopyChart = CommandButton(general, QStringLiteral("btnCopyChart"), QStringLiteral("Αντιγραφή γραφήματος (Copy)"),
                                 [this] { btnCopyChartClick(); });
    generalLayout->addWidget(btnChartBackgroundColor);
    generalLayout->addWidget(btnChartPrint);
    generalLayout->addWidget(btnCopyChart);
    editingLayout->addWidget(general);
    lblMissingPictures = new QLabel(editing);
    lblMissingPictures->setObjectName(QStringLiteral("lblMissingPictures"));
    lblMissingPictures->setWordWrap(true);
    lblMissingPictures->setStyleSheet(QStringLiteral("color: #a00000;"));
    lblMissingPictures->setMaximumWidth(240);
    lblMissingPictures->hide();
    editingLayout->addWidget(lblMissingPictures);
    editingLayout->addStretch(1);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(editing, 0);
    layout->addWidget(Chart, 1);

    LoadLayerImages();
}

TFrmBoreholeChart::~TFrmBoreholeChart() = default;

// ---------------------------------------------------------------------------
// Pictures

void TFrmBoreholeChart::LoadLayerImages()
{
    QStringList places = DataFilePlaces(QStringLiteral("imgs"));
    for (QString &place : places)
        place = QDir::toNativeSeparators(place);
    LoadLayerImages(DataFilePath(QStringLiteral("imgs")), places.join(QStringLiteral(" ή ")));
}

void TFrmBoreholeChart::LoadLayerImages(const QString &folder, const QString &shownAs)
{
    FPicturesFolder = folder;
    if (!QFileInfo(folder).isDir()) {
        NoteMissingPictures(QStringLiteral("Δεν βρέθηκε ο φάκελος των εικόνων στρωμάτων %1. "
                                           "Οι ζώνες σχεδιάζονται χωρίς εικόνα.")
                                .arg(shownAs.isEmpty() ? QDir::toNativeSeparators(folder) : shownAs));
        return;
    }
    const QDir dir(folder);
    for (auto [prefix, list] : {std::pair{QStringLiteral("rock"), &rockImages},
                                std::pair{QStringLiteral("pipe"), &pipeImages},
                                std::pair{QStringLiteral("aq"), &aquiferImages}}) {
        list->clear();
        // Numbers that are missing leave no gap: a picture's index is its
        // rank among the files found.
        for (int n = 1; n <= 99; ++n) {
            const QString fileName = dir.filePath(prefix + QString::number(n) + QStringLiteral(".bmp"));
            if (!QFileInfo::exists(fileName))
                continue;
            QImage image(fileName);
            if (image.isNull())
                continue;
            image = image.convertToFormat(QImage::Format_ARGB32);
            // White is transparent.
            for (int y = 0; y < image.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    if ((line[x] & 0x00FFFFFF) == 0x00FFFFFF)
                        line[x] = 0;
            }
            // One picture per 32-pixel strip.
            const int strips = std::max(1, image.width() / PictureSize);
            for (int i = 0; i < strips; ++i)
                list->append(QPixmap::fromImage(image.copy(i * PictureSize, 0, std::min(PictureSize, image.width()),
                                                           image.height())));
        }
    }
}

// ---------------------------------------------------------------------------
// Fields of the other pages

TDataField *TFrmBoreholeChart::WindowField(const QString &name) const
{
    // The fields live on other pages of the same window; the main window
    // keeps them under unique names.
    const QList<QWidget *> found = window()->findChildren<QWidget *>(name);
    for (QWidget *widget : found)
        if (auto *field = dynamic_cast<TDataField *>(widget))
            return field;
    return nullptr;
}

QString TFrmBoreholeChart::WindowFieldText(const QString &name) const
{
    const TDataField *field = WindowField(name);
    return field ? field->Text() : QString();
}

// ---------------------------------------------------------------------------
// Bands

void TFrmBoreholeChart::NoteMissingPictures(const QString &text)
{
    // Said once: the first note stays, later ones would only repeat it.
    if (lblMissingPictures->isVisibleTo(this))
        return;
    qWarning().noquote() << "Stratavel:" << text;
    lblMissingPictures->setText(text);
    lblMissingPictures->show();
}

void TFrmBoreholeChart::PrepareBand(int pictureIndex, const QList<QPixmap> &pictures, double depth)
{
    // -1 is a layer of no kind, which has no picture to miss.
    if (pictureIndex >= pictures.size())
        NoteMissingPictures(QStringLiteral("Λείπουν εικόνες στρωμάτων από τον φάκελο %1. "
                                           "Οι ζώνες τους σχεδιάζονται χωρίς εικόνα.")
                                .arg(QDir::toNativeSeparators(FPicturesFolder)));
    TLayerBand band;
    band.Bitmap = pictureIndex >= 0 && pictureIndex < pictures.size() ? pictures.at(pictureIndex) : FEmptyBitmap;
    band.Top = FLayerBands.empty() ? 0.0f : FLayerBands.back().Bottom;
    band.Bottom = float(depth);
    FLayerBands.push_back(band);
}

void TFrmBoreholeChart::PrepareAquiferBands()
{
    FLayerBands.clear();
    if (!AquiferLayers)
        return;
    for (int i = 0; i < AquiferLayers->Count(); ++i) {
        const TAquiferLayer &layer = *AquiferLayers->Items(i);
        PrepareBand(layer.HasWater, aquiferImages, layer.BaseDepth);
        TLayerBand &band = FLayerBands.back();
        band.Caption = (QStringLiteral("(") + LayerNumberText(band.Top) + QStringLiteral(")")).left(MaxCaptionLength);
    }
}

void TFrmBoreholeChart::PreparePipeBands()
{
    FLayerBands.clear();
    if (!PipeLayers)
        return;
    for (int i = 0; i < PipeLayers->Count(); ++i) {
        const TPipeLayer &layer = *PipeLayers->Items(i);
        PrepareBand(layer.PipeType, pipeImages, layer.EndDepth);
        TLayerBand &band = FLayerBands.back();
        // The fraction is cut off; a diameter beyond the integer range is clamped.
        band.Diameter = int(std::clamp(std::trunc(layer.Diameter), -2147483648.0, 2147483647.0));
        band.Caption = (QStringLiteral("(") + LayerNumberText(band.Top) + QStringLiteral(",") +
                        LayerNumberText(band.Diameter) + QStringLiteral(") "))
                           .left(MaxCaptionLength);
    }
}

void TFrmBoreholeChart::PrepareGeoBands()
{
    FLayerBands.clear();
    if (!GeoLayers)
        return;
    const TDataField *rockTypes = WindowField(QStringLiteral("cmbRockType"));
    const QStringList rockNames = rockTypes ? rockTypes->Items() : QStringList();
    for (int i = 0; i < GeoLayers->Count(); ++i) {
        const TGeoLayer &layer = *GeoLayers->Items(i);
        PrepareBand(layer.RockType, rockImages, layer.BaseDepth);
        TLayerBand &band = FLayerBands.back();
        const QString name =
            layer.RockType >= 0 && layer.RockType < rockNames.size() ? rockNames.at(layer.RockType).trimmed() : QString();
        band.Caption =
            (QStringLiteral("(") + LayerNumberText(band.Top) + QStringLiteral(") ") + name).left(MaxCaptionLength);
    }
}

TArrowSeries *TFrmBoreholeChart::AddLayerBand(int arrowHeight, double x0, double y0, double x1, double y1,
                                              const QString &label, const QString &seriesTitle, const QColor &colour,
                                              const QPixmap &bitmap)
{
    auto *series = Chart->AddSeries<TLayerBandSeries>();
    Chart->DepthAxis.Visible = false;
    Chart->DepthAxis.Grid.Visible = false;
    Chart->Title.Font.Name = MarksFontName;
    series->Title = seriesTitle;
    series->AddArrow(x0, y0, x1, y1, label, colour);
    series->Dark3D = false;
    series->ArrowWidth = 75;
    series->Marks.Font = {MarksFontName, 8, Qt::black, false};
    series->Marks.Visible = true;
    series->ArrowHeight = arrowHeight;
    series->PointerBrush = bitmap.isNull() ? FEmptyBitmap : bitmap;
    return series;
}

void TFrmBoreholeChart::RebuildChart()
{
    // Events processed between the groups must not start a second rebuild
    // over the bands this one is still reading.
    if (FRebuilding)
        return;
    FRebuilding = true;
    struct TReset {
        bool &Flag;
        ~TReset() { Flag = false; }
    } reset{FRebuilding};

    const QPixmap emptyBitmap = FEmptyBitmap;
    const QColor red = ColorFromNumber(255);
    Chart->RemoveAllSeries();

    const QString serviceId = WindowFieldText(QStringLiteral("edtServiceID"));
    Chart->Title.Text.clear();
    Chart->Title.Text.append(QStringLiteral("Κωδικός Γεώτρησης: ") + serviceId + QStringLiteral("  Τοποθεσία:") +
                             WindowFieldText(QStringLiteral("edtPosition")));
    Chart->Title.Text.append(QStringLiteral("Κωδικός Υπηρεσίας: ") + serviceId + QStringLiteral("  Όνομα Γεώτρησης:") +
                             WindowFieldText(QStringLiteral("edtBoreholeName")));

    FitTitle();

    // Off the bottom axis and never seen: it makes the depth axis start at 0.
    AddLayerBand(1, -1000, 0, -1000, 0, QStringLiteral("dummy"), QStringLiteral("dummy"), red, emptyBitmap);
    Chart->Title.Text.append(QString(71, QLatin1Char(' ')));

    const auto addColumn = [&](double x, std::optional<double> nextX, int spaces, const QString &title) {
        const TLayerBandSeries *previous = nullptr;
        for (const TLayerBand &band : FLayerBands) {
            auto *series = static_cast<TLayerBandSeries *>(AddLayerBand(
                1, x, band.Top, x, band.Bottom, QString(spaces, QLatin1Char(' ')) + band.Caption, title, red,
                band.Bitmap));
            series->BesideBand = true;
            series->Previous = previous;
            series->NextColumnX = nextX;
            previous = series;
        }
        ProcessPendingEvents();
    };
    PrepareAquiferBands();
    addColumn(ColumnX[1], ColumnX[2], 27, QStringLiteral(" Υδροφορείς "));
    PreparePipeBands();
    addColumn(ColumnX[0], ColumnX[1], 39, QStringLiteral("Σκαρίφημα σωλήνωσης"));
    PrepareGeoBands();
    addColumn(ColumnX[2], std::nullopt, 48, QStringLiteral(" Πετρογραφία "));

    double maxY = 0;
    for (int i = 0; i < Chart->SeriesCount(); ++i)
        maxY = std::max(maxY, Chart->Series(i)->MaxYValue());
    const float captionDepth = float(maxY + 8);
    const auto addCaption = [&](double x, const QString &label, const QString &title) {
        AddLayerBand(1, x, captionDepth, x, captionDepth, label, title, red, emptyBitmap);
    };
    addCaption(ColumnX[2], QStringLiteral(" Πετρογραφία"), QStringLiteral(" Πετρογραφία "));
    addCaption(ColumnX[0], QStringLiteral(" Σκαρίφημα σώλήνωσης"), QStringLiteral("Σκαρίφημα σωλήνωσης"));
    addCaption(ColumnX[1], QStringLiteral(" Υδροφόρα στρώματα"), QStringLiteral(" Υδροφορείς "));

    Chart->UndoZoom();
    Chart->Repaint();
    ProcessPendingEvents();
}

void TFrmBoreholeChart::FitTitle()
{
    // Long names would run off the chart: the title takes the largest size,
    // from 10 points down to 7, whose widest line fits.
    const double room = (Chart->isVisible() ? Chart->width() : Chart->DesignSize.width()) - 24;
    for (int size = 10; size >= 7; --size) {
        Chart->Title.Font.Size = size;
        const QFontMetricsF metrics(Chart->Title.Font.Font());
        double widest = 0;
        for (const QString &line : Chart->Title.Text)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        if (widest <= room)
            break;
    }
}

// ---------------------------------------------------------------------------
// Handlers

void TFrmBoreholeChart::ColumnCheckBoxClick(QCheckBox *box)
{
    const int tag = box->property("Tag").toInt();
    if (tag < 0 || tag > 2)
        return;
    const double x = ColumnX[tag];
    for (int i = 0; i < Chart->SeriesCount(); ++i) {
        TChartSeries *series = Chart->Series(i);
        if (series->Count() > 0 && series->XValue(0) == x)
            series->SetActive(box->isChecked());
    }
}

void TFrmBoreholeChart::CheckBox1Click()
{
    const bool checked = CheckBox1->isChecked();
    // Each column follows "Όλες" even when its box already showed that state,
    // since a rebuild shows every column whatever the boxes say.
    for (QCheckBox *box : {CheckBox3, CheckBox4, CheckBox5}) {
        if (box->isChecked() != checked)
            box->setChecked(checked);  // runs the box's handler
        else
            ColumnCheckBoxClick(box);
    }
}

void TFrmBoreholeChart::btnChartDescsClick()
{
    const bool hide = btnChartDescs->text() == HideDescsCaption;
    btnChartDescs->setText(hide ? ShowDescsCaption : HideDescsCaption);
    for (int i = 0; i < Chart->SeriesCount(); ++i)
        Chart->Series(i)->Marks.Visible = !hide;
    Chart->Repaint();
}

void TFrmBoreholeChart::btnChartMarksColorsClick()
{
    const std::optional<QColor> colour = Dialogs().Color(ColorDialogColor);
    if (!colour)
        return;
    ColorDialogColor = *colour;
    for (int i = 0; i < Chart->SeriesCount(); ++i)
        Chart->Series(i)->Marks.Font.Color = *colour;
    Chart->Repaint();
}

void TFrmBoreholeChart::btnChartBackgroundColorClick()
{
    ColorDialogColor = Chart->Color();
    const std::optional<QColor> colour = Dialogs().Color(ColorDialogColor);
    if (!colour)
        return;
    ColorDialogColor = *colour;
    Chart->SetColor(*colour);
}

QPrinter &TFrmBoreholeChart::PrintDialogPrinter()
{
    if (Printer)
        return *Printer;
    if (!FOwnPrinter)
        FOwnPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *FOwnPrinter;
}

void TFrmBoreholeChart::btnChartPrintClick()
{
    QPrinter &printer = PrintDialogPrinter();
    if (!Dialogs().Print(printer))
        return;
    RebuildChart();
    Chart->Print(printer);
}

void TFrmBoreholeChart::btnCopyChartClick()
{
    RebuildChart();
    Chart->CopyToClipboard();
}
