#pragma once
// Writing catalogue query results: an aligned text table, CSV, or GeoJSON
// points in WGS 84 converted from the Greek grid (EGSA87, EPSG:2100) by PROJ.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

#include "catalogue_database.h"

// Converts EGSA87 easting and northing (metres) to WGS 84 longitude and
// latitude (degrees). Raises EError when PROJ cannot set the conversion up.
class TGreekGridToWgs84 {
public:
    TGreekGridToWgs84();
    ~TGreekGridToWgs84();
    TGreekGridToWgs84(const TGreekGridToWgs84 &) = delete;
    TGreekGridToWgs84 &operator=(const TGreekGridToWgs84 &) = delete;
    // False when the point cannot be converted.
    bool Convert(double easting, double northing, double &longitude, double &latitude) const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

QString CatalogueTable(const TCatalogueDatabase::TResult &result);
QString CatalogueCsv(const TCatalogueDatabase::TResult &result);

// The columns a GeoJSON feature carries as properties.
QStringList GeoJsonColumns();
// A FeatureCollection of the documents of `result` (which must hold the
// columns of GeoJsonColumns() and mapx, mapy): one Point feature each, null
// geometry when the document has no coordinates.
QByteArray CatalogueGeoJson(const TCatalogueDatabase::TResult &result);
