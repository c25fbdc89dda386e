/*
 * Writes a query result in one of three forms: a space-aligned text table, CSV with CRLF line
 * ends, or a GeoJSON FeatureCollection. The table and CSV forms turn cells into text through
 * Text(). The GeoJSON form passes mapx and mapy through TGreekGridToWgs84, a PROJ wrapper whose
 * context and transformation live in TImpl and are freed by its destructor.
 */
#include "catalogue_output.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <proj.h>

#include "errors.h"

struct TGreekGridToWgs84::TImpl {
    PJ_CONTEXT *Context = nullptr;
    PJ *Transform = nullptr;
};

TGreekGridToWgs84::TGreekGridToWgs84() : FImpl(std::make_unique<TImpl>())
{
    FImpl->Context = proj_context_create();
    // proj_normalize_for_visualization returns a new object, so raw is destroyed right after it
    // has been used.
    PJ *raw = proj_create_crs_to_crs(FImpl->Context, "EPSG:2100", "EPSG:4326", nullptr);
    if (raw) {
        // Longitude first, as GeoJSON wants it.
        FImpl->Transform = proj_normalize_for_visualization(FImpl->Context, raw);
        proj_destroy(raw);
    }
    // The destructor does not run when a constructor throws, so the context is freed here before
    // throwing, and unique_ptr frees TImpl.
    if (!FImpl->Transform) {
        const QString why = QString::fromUtf8(proj_context_errno_string(FImpl->Context, proj_context_errno(FImpl->Context)));
        proj_context_destroy(FImpl->Context);
        throw EError(QStringLiteral("PROJ cannot convert from EGSA87 (EPSG:2100) to WGS 84: %1").arg(why));
    }
}

TGreekGridToWgs84::~TGreekGridToWgs84()
{
    proj_destroy(FImpl->Transform);
    proj_context_destroy(FImpl->Context);
}

bool TGreekGridToWgs84::Convert(double easting, double northing, double &longitude, double &latitude) const
{
    // When PROJ fails on a point it returns non-finite values, which isfinite rejects below. The
    // range test also drops results that lie outside valid longitudes and latitudes.
    const PJ_COORD out = proj_trans(FImpl->Transform, PJ_FWD, proj_coord(easting, northing, 0, 0));
    longitude = out.xy.x;
    latitude = out.xy.y;
    return std::isfinite(longitude) && std::isfinite(latitude) && std::abs(latitude) <= 90 && std::abs(longitude) <= 180;
}

namespace {

// Null gives empty text. Doubles are written with 15 significant digits, which prints 0.1 as "0.1"
// and 2.50 as "2.5".
QString Text(const QVariant &v)
{
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

} // namespace

// Each column's width is the larger of its header and its widest cell. Cells are simplified first,
// so a value with line breaks stays on one line. For a header "id" over the values 7 and 1234, the
// width is 4 and the rule is "----".
QString CatalogueTable(const TCatalogueDatabase::TResult &result)
{
    const int n = int(result.Columns.size());
    QVector<int> widths(n);
    for (int i = 0; i < n; ++i)
        widths[i] = int(result.Columns[i].size());
    QVector<QStringList> cells;
    for (const auto &row : result.Rows) {
        QStringList line;
        for (int i = 0; i < n; ++i) {
            QString t = Text(row[i]).simplified();
            widths[i] = std::max(widths[i], int(t.size()));
            line.append(t);
        }
        cells.append(line);
    }
    QString out;
    auto emit = [&](const QStringList &line) {
        QString text;
        for (int i = 0; i < n; ++i)
            text += (i ? QStringLiteral("  ") : QString()) + (i + 1 < n ? line[i].leftJustified(widths[i]) : line[i]);
        out += text + QLatin1Char('\n');
    };
    emit(result.Columns);
    QStringList rule;
    for (int w : widths)
        rule.append(QString(w, QLatin1Char('-')));
    emit(rule);
    for (const QStringList &line : cells)
        emit(line);
    return out;
}

QString CatalogueCsv(const TCatalogueDatabase::TResult &result)
{
    // A field is quoted only when it holds a comma, a quote, CR or LF, and its quotes are doubled,
    // so a"b becomes "a""b".
    auto field = [](const QString &t) {
        if (!t.contains(QLatin1Char(',')) && !t.contains(QLatin1Char('"')) && !t.contains(QLatin1Char('\n'))
            && !t.contains(QLatin1Char('\r')))
            return t;
        QString q = t;
        q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    };
    QString out;
    QStringList header;
    for (const QString &c : result.Columns)
        header.append(field(c));
    out += header.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const auto &row : result.Rows) {
        QStringList line;
        for (const QVariant &v : row)
            line.append(field(Text(v)));
        out += line.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return out;
}

QStringList GeoJsonColumns()
{
    return {QStringLiteral("id"),          QStringLiteral("path"),          QStringLiteral("serviceid"),
            QStringLiteral("boreholename"), QStringLiteral("service_text"),  QStringLiteral("network_text"),
            QStringLiteral("prefecture_text"), QStringLiteral("basin_text"), QStringLiteral("municipality"),
            QStringLiteral("altitude"),    QStringLiteral("total_depth"),   QStringLiteral("static_level"),
            QStringLiteral("aquifer_summary"), QStringLiteral("manometric_count"), QStringLiteral("pumping_count")};
}

QByteArray CatalogueGeoJson(const TCatalogueDatabase::TResult &result)
{
    // Building the converter throws EError when PROJ cannot set up the conversion, so then nothing
    // is written.
    const TGreekGridToWgs84 grid;
    const int x = int(result.Columns.indexOf(QStringLiteral("mapx")));
    const int y = int(result.Columns.indexOf(QStringLiteral("mapy")));
    QJsonArray features;
    for (const auto &row : result.Rows) {
        QJsonObject properties;
        for (int i = 0; i < result.Columns.size(); ++i) {
            const QString &c = result.Columns[i];
            // mapx and mapy give only the geometry, never properties. If either column is missing,
            // its index is -1 and every feature has null geometry.
            if (i == x || i == y)
                continue;
            const QVariant &v = row[i];
            if (v.isNull())
                properties.insert(c, QJsonValue::Null);
            else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
                properties.insert(c, v.toDouble());
            else
                properties.insert(c, v.toString());
        }
        QJsonValue geometry = QJsonValue::Null;
        double lon = 0, lat = 0;
        if (x >= 0 && y >= 0 && !row[x].isNull() && !row[y].isNull()
            && grid.Convert(row[x].toDouble(), row[y].toDouble(), lon, lat)) {
            // Coordinates are rounded to 7 decimal places of a degree.
            auto round = [](double v) { return std::round(v * 1e7) / 1e7; };
            geometry = QJsonObject{{QStringLiteral("type"), QStringLiteral("Point")},
                                   {QStringLiteral("coordinates"), QJsonArray{round(lon), round(lat)}}};
        }
        features.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("Feature")},
                                    {QStringLiteral("geometry"), geometry},
                                    {QStringLiteral("properties"), properties}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("type"), QStringLiteral("FeatureCollection")},
                                     {QStringLiteral("features"), features}})
        .toJson(QJsonDocument::Indented);
}
