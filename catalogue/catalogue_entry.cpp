#include "catalogue_entry.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

#include "dates.h"
#include "document_store.h"
#include "errors.h"
#include "headless_fields.h"
#include "lookup_tables.h"
#include "values.h"

namespace {

const QString GeneralForm = QStringLiteral("TFrmBoreholeProperties");

struct TColumns {
    QVector<TCatalogueColumn> List;
    QHash<QString, int> Index;
    // The general page's saved fields, with the column of each.
    struct TField {
        QString Name;
        TFieldKind Kind;
        int Tag;
        int Column;
    };
    QVector<TField> Fields;

    void Add(const QString &name, TColumnType type)
    {
        Index.insert(name, List.size());
        List.append({name, type});
    }

    TColumns()
    {
        Add(QStringLiteral("path"), TColumnType::Text);
        Add(QStringLiteral("file_size"), TColumnType::Integer);
        Add(QStringLiteral("file_mtime"), TColumnType::Integer);
        Add(QStringLiteral("content_hash"), TColumnType::Text);
        Add(QStringLiteral("status"), TColumnType::Text);
        Add(QStringLiteral("message"), TColumnType::Text);
        for (const TFieldInfo &f : FieldCatalogue()) {
            if (f.Form != GeneralForm || !IsSavedField(f))
                continue;
            const QString key = FieldKey(f.Name);
            Fields.append({f.Name, f.Kind, f.Tag, int(List.size())});
            if (IsDocumentPickList(f)) {
                Add(key, TColumnType::Integer);
                Add(key + QStringLiteral("_text"), TColumnType::Text);
            } else {
                Add(key, IsNumericField(f) ? TColumnType::Real : TColumnType::Text);
            }
        }
        Add(QStringLiteral("total_depth"), TColumnType::Real);
        Add(QStringLiteral("geology_layers"), TColumnType::Integer);
        Add(QStringLiteral("piping_layers"), TColumnType::Integer);
        Add(QStringLiteral("aquifer_layers"), TColumnType::Integer);
        Add(QStringLiteral("drilldesc_layers"), TColumnType::Integer);
        for (const char *series : {"manometric", "pumping"}) {
            const QString s = QString::fromLatin1(series);
            Add(s + QStringLiteral("_count"), TColumnType::Integer);
            Add(s + QStringLiteral("_first"), TColumnType::Text);
            Add(s + QStringLiteral("_last"), TColumnType::Text);
        }
        Add(QStringLiteral("static_level"), TColumnType::Real);
        Add(QStringLiteral("aquifer_summary"), TColumnType::Text);
        Add(QStringLiteral("search"), TColumnType::Text);
    }
};

const TColumns &Columns()
{
    static const TColumns columns;
    return columns;
}

QVariant Number(double value) { return IsNullNumber(value) ? QVariant() : QVariant(value); }
QVariant Code(int code) { return code < 0 ? QVariant() : QVariant(code); }

QString ItemText(const TLookupTexts &lookup, const char *section, int code)
{
    const auto it = lookup.constFind(QString::fromLatin1(section));
    return it != lookup.constEnd() && code >= 0 && code < it->size() ? it->at(code) : QString();
}

QString IsoDate(TDateTime date)
{
    int y, mo, d, h, mi, s, ms;
    DecodeDate(date, y, mo, d);
    DecodeTime(date, h, mi, s, ms);
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(y, 4, 10, QLatin1Char('0'))
        .arg(mo, 2, 10, QLatin1Char('0'))
        .arg(d, 2, 10, QLatin1Char('0'))
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(mi, 2, 10, QLatin1Char('0'));
}

QString DepthText(double depth) { return QString::number(depth, 'g', 15) + QStringLiteral(" m"); }

void SetValue(TCatalogueEntry &e, const char *column, const QVariant &value)
{
    e.Values[Columns().Index.value(QString::fromLatin1(column))] = value;
}

QVariant FieldNumber(const TDocumentStore &store, const char *name)
{
    const TDataField *f = store.FindDataComponent(QString::fromLatin1(name));
    return f ? Number(TextToNumber(f->Text())) : QVariant();
}

void Fill(TCatalogueEntry &e, const TDocumentStore &store, const TLookupTexts &lookup)
{
    const TColumns &cols = Columns();
    QStringList searchParts;
    for (const TColumns::TField &f : cols.Fields) {
        const TDataField *field = store.FindDataComponent(f.Name);
        if (!field)
            continue;
        if (f.Kind == TFieldKind::PickList) {
            const int code = field->ItemIndex();
            e.Values[f.Column] = Code(code);
            const auto it = lookup.constFind(FieldRole(f.Name).toLower());
            const QString text = it != lookup.constEnd() && code >= 0 && code < it->size() ? it->at(code) : QString();
            e.Values[f.Column + 1] = text.isEmpty() ? QVariant() : QVariant(text);
        } else if (f.Kind == TFieldKind::Edit && f.Tag == 1) {
            e.Values[f.Column] = Number(TextToNumber(field->Text()));
        } else {
            e.Values[f.Column] = field->Text();
        }
    }
    for (const char *column : {"serviceid", "boreholename", "prefecture_text", "basin_text", "municipality", "position"})
        searchParts.append(e.Values[cols.Index.value(QString::fromLatin1(column))].toString());

    // Layers, and the deepest depth any of them reaches.
    double total = NullNumber;
    auto deeper = [&total](double depth) {
        if (!IsNullNumber(depth) && (IsNullNumber(total) || depth > total))
            total = depth;
    };
    for (int i = 0; i < store.FGeoLayers.Count(); ++i) {
        const TGeoLayer &l = *store.FGeoLayers.Items(i);
        deeper(l.BaseDepth);
        TLayerRow r{QStringLiteral("geology"), i, Number(l.BaseDepth), Code(l.RockType), Code(l.RockColour),
                    Code(l.RockAge), Code(l.RockSize), Code(l.RockComposition), {}, {}, {}, l.Description,
                    ItemText(lookup, "rocktype", l.RockType)};
        e.Layers.append(r);
    }
    for (int i = 0; i < store.FPipeLayers.Count(); ++i) {
        const TPipeLayer &l = *store.FPipeLayers.Items(i);
        deeper(l.EndDepth);
        e.Layers.append(TLayerRow{QStringLiteral("piping"), i, Number(l.EndDepth), Code(l.Material), Code(l.PipeType),
                                  {}, {}, {}, Number(l.Diameter), Number(l.Thickness), Number(l.FilterOpening), {},
                                  ItemText(lookup, "pipingmaterial", l.Material)});
    }
    QStringList aquifers;
    for (int i = 0; i < store.FAquiferLayers.Count(); ++i) {
        const TAquiferLayer &l = *store.FAquiferLayers.Items(i);
        deeper(l.BaseDepth);
        const QString water = ItemText(lookup, "aquiferhaswater", l.HasWater);
        e.Layers.append(TLayerRow{QStringLiteral("aquifer"), i, Number(l.BaseDepth), Code(l.HasWater), {}, {}, {}, {},
                                  {}, {}, {}, {}, water});
        aquifers.append(water.isEmpty() ? DepthText(l.BaseDepth) : DepthText(l.BaseDepth) + QStringLiteral(" ") + water);
    }
    for (int i = 0; i < store.FDrillDescLayers.Count(); ++i) {
        const TDrillDescLayer &l = *store.FDrillDescLayers.Items(i);
        deeper(l.BaseDepth);
        e.Layers.append(TLayerRow{QStringLiteral("drilldesc"), i, Number(l.BaseDepth), {}, {}, {}, {}, {},
                                  Number(l.Diameter1), Number(l.Diameter2), Number(l.Enlargement), {}, {}});
    }
    // A well described without layers may still give its drilled depth.
    const QVariant depth = IsNullNumber(total) ? FieldNumber(store, "edtWTBoreholeDepth") : Number(total);
    SetValue(e, "total_depth", depth);
    SetValue(e, "geology_layers", store.FGeoLayers.Count());
    SetValue(e, "piping_layers", store.FPipeLayers.Count());
    SetValue(e, "aquifer_layers", store.FAquiferLayers.Count());
    SetValue(e, "drilldesc_layers", store.FDrillDescLayers.Count());

    const std::pair<const char *, const TTSeries *> series[] = {{"manometric", &store.FManometricSeries},
                                                                {"pumping", &store.FPumpingSeries}};
    int records = 0;
    for (const auto &[name, s] : series)
        records += s->Count();
    e.Series.reserve(records);
    for (const auto &[name, s] : series) {
        const QString kind = QString::fromLatin1(name);
        for (int i = 0; i < s->Count(); ++i) {
            const TTSeriesRec &r = s->Items(i);
            e.Series.append(TSeriesRow{kind, IsoDate(r.Date), Number(r.Value1), Number(r.Value2), Number(r.Value3),
                                       Code(r.Code), r.Comment});
        }
        e.Values[cols.Index.value(kind + QStringLiteral("_count"))] = s->Count();
        if (s->Count() > 0) {
            e.Values[cols.Index.value(kind + QStringLiteral("_first"))] = IsoDate(s->Items(0).Date);
            e.Values[cols.Index.value(kind + QStringLiteral("_last"))] = IsoDate(s->Last().Date);
        }
    }

    // The static level: the hydrostatic level the pumping data give, else the
    // latest manometric water level.
    QVariant level = FieldNumber(store, "edtSupplHydrostaticLevel");
    for (int i = store.FManometricSeries.Count() - 1; level.isNull() && i >= 0; --i)
        level = Number(store.FManometricSeries.Items(i).Value1);
    SetValue(e, "static_level", level);

    // What kind of aquifer: the general page's aquifer information, the water
    // point's aquifer, then the aquifer layers.
    QStringList summary;
    const QString aqInfo = e.Values[cols.Index.value(QStringLiteral("aqinfo_text"))].toString();
    if (!aqInfo.isEmpty())
        summary.append(aqInfo);
    if (const TDataField *f = store.FindDataComponent(QStringLiteral("cmbWTAquifer"))) {
        const QString text = ItemText(lookup, "wtaquifer", f->ItemIndex());
        if (!text.isEmpty() && !summary.contains(text))
            summary.append(text);
    }
    if (!aquifers.isEmpty())
        summary.append(QStringLiteral("υδροφόρα στρώματα: ") + aquifers.join(QStringLiteral(", ")));
    SetValue(e, "aquifer_summary", summary.isEmpty() ? QVariant() : QVariant(summary.join(QStringLiteral("; "))));
    SetValue(e, "search", FoldForSearch(searchParts.join(QLatin1Char(' '))));
}

} // namespace

const QVector<TCatalogueColumn> &DocumentColumns() { return Columns().List; }

int DocumentColumnIndex(const QString &name) { return Columns().Index.value(name, -1); }

QString FoldForSearch(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    return out.toCaseFolded();
}

TLookupTexts ReadLookupTexts(const QString &fileName)
{
    THeadlessFieldSet fields;
    LoadLookupTables(fields.Fields(), fileName);
    TLookupTexts texts;
    for (TDataField *f : fields.Fields())
        if (f->Kind() == TFieldKind::PickList)
            texts.insert(FieldRole(f->Name()).toLower(), f->Items());
    return texts;
}

TCatalogueEntry CatalogueEntryFromBytes(const QString &path, qint64 size, qint64 modifiedMs, const QByteArray &bytes,
                                        const TLookupTexts &lookup)
{
    TCatalogueEntry e;
    e.Path = path;
    e.Size = size;
    e.ModifiedMs = modifiedMs;
    e.Values.resize(Columns().List.size());
    SetValue(e, "path", path);
    SetValue(e, "file_size", size);
    SetValue(e, "file_mtime", modifiedMs);
    SetValue(e, "content_hash",
             QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    try {
        THeadlessFieldSet fields;
        TDocumentStore store;
        store.FDataComponents = fields.Fields();
        store.LoadFromBytes(bytes);
        Fill(e, store, lookup);
        e.Ok = true;
    } catch (const std::exception &error) {
        const auto *own = dynamic_cast<const EError *>(&error);
        e = TCatalogueEntry{path, size, modifiedMs, false,
                            own ? own->message() : QString::fromLocal8Bit(error.what()), e.Values, {}, {}};
        for (int i = DocumentColumnIndex(QStringLiteral("message")) + 1; i < e.Values.size(); ++i)
            e.Values[i] = QVariant();
    }
    SetValue(e, "status", e.Ok ? QStringLiteral("ok") : QStringLiteral("failed"));
    SetValue(e, "message", e.Ok ? QVariant() : QVariant(e.Message));
    return e;
}

bool FileStamp(const QString &path, qint64 &size, qint64 &modifiedMs)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    size = st.st_size;
    modifiedMs = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    return true;
}

TCatalogueEntry ReadCatalogueEntry(const QString &path, const TLookupTexts &lookup)
{
    QFile file(path);
    qint64 size = 0, modified = 0;
    QByteArray bytes;
    QString error;
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        FileStamp(path, size, modified);
    } else {
        struct stat st {};
        if (::fstat(file.handle(), &st) == 0)
            modified = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
        bytes = file.readAll();
        size = bytes.size();
        if (file.error() != QFileDevice::NoError)
            error = file.errorString();
    }
    if (error.isEmpty())
        return CatalogueEntryFromBytes(path, size, modified, bytes, lookup);
    TCatalogueEntry e;
    e.Path = path;
    e.Size = size;
    e.ModifiedMs = modified;
    e.Message = error;
    e.Values.resize(Columns().List.size());
    SetValue(e, "path", path);
    SetValue(e, "file_size", size);
    SetValue(e, "file_mtime", modified);
    SetValue(e, "status", QStringLiteral("failed"));
    SetValue(e, "message", error);
    return e;
}
