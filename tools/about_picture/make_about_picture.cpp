// Draws the about box picture: a borehole in cross-section through layered
// ground down to a water-bearing gravel, with its casing, screen and water
// level, and writes it as a JPEG through libjpeg.
//   make_about_picture OUTPUT.jpg

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cstdio>

#include <jpeglib.h>

namespace {

// Pixel coordinates, with y growing downward. The ground line is at 64 and the casing spans x 86
// to 106. Water starts at y 150, the screen at 252, and the hole ends at 306.
constexpr int Width = 160;
constexpr int Height = 320;
constexpr int Ground = 64;
constexpr int CasingLeft = 86;
constexpr int CasingRight = 106;
constexpr int WaterLevel = 150;
constexpr int ScreenTop = 252;
constexpr int BoreBottom = 306;

// A horizontal band from Top up to Bottom, exclusive, with its fill colour and the hatch
// DrawPattern puts over it.
struct TLayer {
    int Top, Bottom;
    QColor Colour;
    int Pattern; // 0 dots, 1 dashes, 2 bricks, 3 pebbles, 4 roots
};

// Bands follow one another without gaps from Ground down to the picture's bottom edge.
const TLayer Layers[] = {
    {Ground, 84, QColor(110, 78, 48), 4},     // topsoil
    {84, 128, QColor(222, 196, 128), 0},      // sand
    {128, 182, QColor(150, 132, 112), 1},     // clay
    {182, 244, QColor(204, 204, 196), 2},     // limestone
    {244, Height, QColor(150, 170, 186), 3},  // gravel with water
};

// Fills the band, then clips to it so hatching cannot spill into the next layer. The hatch uses
// the fill colour made darker. Restore drops the clip before the still darker top edge line is
// drawn across the full width.
void DrawPattern(QPainter &p, const TLayer &layer, QRandomGenerator &random)
{
    const QRect band(0, layer.Top, Width, layer.Bottom - layer.Top);
    p.fillRect(band, layer.Colour);
    p.save();
    p.setClipRect(band);
    const QColor ink = layer.Colour.darker(140);
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::NoBrush);
    switch (layer.Pattern) {
    case 0:
        // Random draws come from the shared generator, so the layer order decides which numbers
        // each layer gets.
        for (int i = 0; i < 260; ++i)
            p.drawPoint(random.bounded(Width), layer.Top + random.bounded(band.height()));
        break;
    case 1:
        // Dashes are 8 px long, every 14 px, in rows 7 px apart. Since y steps by 7, the parity of
        // y / 7 alternates, shifting every other row by 6 px.
        for (int y = layer.Top + 5; y < layer.Bottom; y += 7)
            for (int x = (y / 7 % 2) * 6; x < Width; x += 14)
                p.drawLine(x, y, x + 8, y);
        break;
    case 2:
        // Brick courses are 12 px high, with vertical joints every 24 px. Alternate courses shift
        // by 12 px through the parity of y / 12.
        for (int y = layer.Top; y < layer.Bottom; y += 12) {
            p.drawLine(0, y, Width, y);
            for (int x = (y / 12 % 2) * 12; x < Width; x += 24)
                p.drawLine(x, y, x, y + 12);
        }
        break;
    case 3:
        for (int i = 0; i < 120; ++i) {
            // The radius runs from 2 to 5, since bounded(4) gives 0 to 3. The vertical radius is
            // one less, and pebbles at the band's edge are cut by the clip.
            const int r = 2 + random.bounded(4);
            p.drawEllipse(QPoint(random.bounded(Width), layer.Top + random.bounded(band.height())), r, r - 1);
        }
        break;
    case 4:
        // Roots every 9 px hang 16 px below the layer top in a small S-curve, ending up to 2 px
        // either side of x.
        for (int x = 4; x < Width; x += 9) {
            QPainterPath root(QPointF(x, layer.Top));
            root.cubicTo(x + 3, layer.Top + 6, x - 3, layer.Top + 10, x + random.bounded(5) - 2, layer.Top + 16);
            p.drawPath(root);
        }
        break;
    }
    p.restore();
    p.setPen(QPen(layer.Colour.darker(170), 1));
    p.drawLine(0, layer.Top, Width, layer.Top);
}

QImage Draw()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // With a fixed seed, the random patterns, and so the picture, come out the same on every run.
    QRandomGenerator random(20240611);

    // The sky gradient runs down from the top edge to the ground line; the three translucent white
    // ellipses are clouds.
    QLinearGradient sky(0, 0, 0, Ground);
    sky.setColorAt(0, QColor(120, 170, 225));
    sky.setColorAt(1, QColor(214, 232, 248));
    p.fillRect(0, 0, Width, Ground, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QRectF(14, 12, 34, 12));
    p.drawEllipse(QRectF(30, 8, 28, 12));
    p.drawEllipse(QRectF(112, 22, 30, 10));

    for (const TLayer &layer : Layers)
        DrawPattern(p, layer, random);
    // The grass line is drawn after the layers so it covers the topsoil's top edge.
    p.setPen(QPen(QColor(70, 130, 50), 3));
    p.drawLine(0, Ground, Width, Ground);

    // The drilled hole, the casing and its screen in the gravel.
    p.setPen(Qt::NoPen);
    // Order matters. The dark hole, 5 px wider than the casing on each side, goes first. Next
    // comes the light casing, rising 14 px above ground, then the water inset 3 px inside it. The
    // casing outline goes last, so the water does not cover it.
    p.setBrush(QColor(70, 60, 52));
    p.drawRect(CasingLeft - 5, Ground, CasingRight - CasingLeft + 10, BoreBottom - Ground);
    p.setBrush(QColor(236, 236, 232));
    p.drawRect(CasingLeft, Ground - 14, CasingRight - CasingLeft, BoreBottom - Ground + 14);
    QLinearGradient water(CasingLeft, 0, CasingRight, 0);
    water.setColorAt(0, QColor(40, 110, 200));
    water.setColorAt(1, QColor(90, 160, 230));
    p.setBrush(water);
    p.drawRect(CasingLeft + 3, WaterLevel, CasingRight - CasingLeft - 6, BoreBottom - WaterLevel - 3);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(CasingLeft, Ground - 14, CasingRight - CasingLeft, BoreBottom - Ground + 14);
    p.setPen(QPen(QColor(20, 40, 70), 1.5));
    // Screen slots are drawn every 5 px on both inner walls, from ScreenTop to 4 px above the
    // bottom.
    for (int y = ScreenTop; y < BoreBottom - 4; y += 5) {
        p.drawLine(CasingLeft + 1, y, CasingLeft + 5, y);
        p.drawLine(CasingRight - 5, y, CasingRight - 1, y);
    }

    // The water level mark beside the hole.
    p.setPen(QPen(QColor(20, 60, 150), 1.5));
    // A line to the right of the casing marks the water level. The filled triangle above it points
    // down, its tip 1 px above the line.
    p.drawLine(CasingRight + 8, WaterLevel, CasingRight + 34, WaterLevel);
    QPainterPath triangle;
    triangle.moveTo(CasingRight + 15, WaterLevel - 9);
    triangle.lineTo(CasingRight + 27, WaterLevel - 9);
    triangle.lineTo(CasingRight + 21, WaterLevel - 1);
    triangle.closeSubpath();
    p.fillPath(triangle, QColor(20, 60, 150));

    // The pump head above ground.
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(60, 120, 80));
    // The head box overhangs the casing by 8 px on each side and sits from 30 to 14 px above
    // ground; a small spout sticks out to the right.
    p.drawRoundedRect(QRectF(CasingLeft - 8, Ground - 30, CasingRight - CasingLeft + 16, 16), 3, 3);
    p.drawRect(QRectF(CasingRight + 8, Ground - 26, 16, 5));

    // The depth scale.
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.drawLine(22, Ground, 22, Height - 4);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    p.setFont(font);
    // The scale uses 2.5 px per depth unit, with a tick every 10 units. Depth 100 would fall at 64
    // + 250 = 314, which is not below Height - 6, so 90 is the last label.
    for (int depth = 0; Ground + depth * 2.5 < Height - 6; depth += 10) {
        const int y = Ground + int(depth * 2.5);
        p.drawLine(18, y, 26, y);
        // Labels are right-aligned in the 17 px left of the tick and centred on it vertically.
        p.drawText(QRect(0, y - 6, 17, 12), Qt::AlignRight | Qt::AlignVCenter, QString::number(depth));
    }
    p.end();
    return image;
}

bool WriteJpeg(const QImage &source, const char *fileName)
{
    // libjpeg takes rows of packed 8-bit RGB, matching input_components 3 and JCS_RGB; hence the
    // conversion to RGB888.
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    FILE *out = std::fopen(fileName, "wb");
    if (!out)
        return false;
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // With the standard error manager, a libjpeg error prints a message and exits the process
    // instead of returning. Only fopen and fclose failures reach the false result.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is non-const, but the rows are only read.
        JSAMPROW row = const_cast<uchar *>(image.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // fclose also reports errors from buffered writes that surface only when the file is closed.
    return std::fclose(out) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    // The application object comes first, because fonts and text drawing need it. Exit code 2
    // means wrong usage and 1 means a write failure.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_about_picture OUTPUT.jpg\n");
        return 2;
    }
    if (!WriteJpeg(Draw(), argv[1])) {
        std::fprintf(stderr, "make_about_picture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
