#pragma once
// The page "Τομή": the vertical section of the borehole drawn from the layer
// lists. Three columns side by side (piping sketch, aquifers, rock layers);
// every layer is a band from its top to its base, filled with the picture of
// its kind and labelled beside its top. The page holds no data fields; it
// only reads the main window's lists and a few fields of other pages.

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>
#include <memory>
#include <vector>

#include "chart_component.h"
#include "layers.h"
#include "page_form.h"

class QCheckBox;
class QLabel;
class QPrinter;
class QPushButton;

// One band being prepared.
struct TLayerBand {
    float Top = 0;     // metres
    float Bottom = 0;  // metres
    int Diameter = 0;  // pipes: the diameter with its fraction cut off
    QString Caption;   // without the leading spaces; at most 255 characters
    QPixmap Bitmap;    // the layer's picture; fully transparent when it has none
};

// N(v) of the band texts: v rounded to 5 significant digits, shown with
// thousands separators and exactly 2 decimals in the user's separators;
// scientific notation when more than 5 digits stand before the point.
QString LayerNumberText(double value);

class TFrmBoreholeChart : public TPageForm {
    Q_OBJECT
public:
    explicit TFrmBoreholeChart(QWidget *parent = nullptr);
    ~TFrmBoreholeChart() override;

    TGeoLayerList *GeoLayers = nullptr;
    TPipeLayerList *PipeLayers = nullptr;
    TAquiferLayerList *AquiferLayers = nullptr;
    // The printer the print command uses; the page's own when not set, so
    // the main window can share the one its printer set-up configures.
    QPrinter *Printer = nullptr;

    // x of the piping, aquifer and rock columns on the 0..100 bottom axis.
    // The index is the Tag of the column's check box.
    static constexpr double ColumnX[3] = {14, 45, 70};

    TChart *Chart = nullptr;
    QCheckBox *CheckBox1 = nullptr;  // "Όλες"
    QCheckBox *CheckBox3 = nullptr;  // aquifers
    QCheckBox *CheckBox4 = nullptr;  // piping
    QCheckBox *CheckBox5 = nullptr;  // rock layers
    QPushButton *btnChartDescs = nullptr;
    QPushButton *btnChartMarksColors = nullptr;
    QPushButton *btnChartBackgroundColor = nullptr;
    QPushButton *btnChartPrint = nullptr;
    QPushButton *btnCopyChart = nullptr;
    // Says, below the buttons, that layer pictures are missing; hidden while
    // every band has its picture.
    QLabel *lblMissingPictures = nullptr;

    // The pictures of the kinds: index = the layer's RockType, PipeType or
    // HasWater. White is transparent.
    QList<QPixmap> rockImages;
    QList<QPixmap> pipeImages;
    QList<QPixmap> aquiferImages;

    // Fills the picture lists from the folder imgs beside the program (or the
    // installed one); runs once when the page is created. A missing folder
    // leaves them empty, and the page says so.
    void LoadLayerImages();
    // `shownAs`: how the missing folder is named to the user; the folder itself when empty.
    void LoadLayerImages(const QString &folder, const QString &shownAs = QString());

    // Draws the section anew from the lists; runs each time the page is shown
    // and before each print or copy.
    void RebuildChart();

    // The page's commands, each through the command guard.
    void btnChartPrintClick();
    void btnCopyChartClick();
    void btnChartDescsClick();
    void btnChartMarksColorsClick();
    void btnChartBackgroundColorClick();
    void CheckBox1Click();
    void ColumnCheckBoxClick(QCheckBox *box);

    // The bands of the last Prepare operation.
    const std::vector<TLayerBand> &LayerBands() const { return FLayerBands; }
    int LayerBandCount() const { return int(FLayerBands.size()); }
    void PrepareAquiferBands();
    void PreparePipeBands();
    void PrepareGeoBands();

    // One arrow series with one item, filled with `bitmap`.
    TArrowSeries *AddLayerBand(int arrowHeight, double x0, double y0, double x1, double y1, const QString &label,
                               const QString &seriesTitle, const QColor &colour, const QPixmap &bitmap);

    // The colour the colour dialog starts from: the one chosen last.
    QColor ColorDialogColor = Qt::black;

private:
    // A data field of another page of this window, found by name; nullptr
    // when the page stands alone.
    class TDataField *WindowField(const QString &name) const;
    QString WindowFieldText(const QString &name) const;
    QPrinter &PrintDialogPrinter();
    void FitTitle();
    void PrepareBand(int pictureIndex, const QList<QPixmap> &pictures, double depth);
    // Shows `text` on the page and, the first time, on standard error.
    void NoteMissingPictures(const QString &text);

    std::vector<TLayerBand> FLayerBands;
    QPixmap FEmptyBitmap;
    std::unique_ptr<QPrinter> FOwnPrinter;
    bool FRebuilding = false;
    QString FPicturesFolder;
};
