#include "cli_commands.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QJsonArray>
#include <optional>
#include <QJsonDocument>
#include <QJsonObject>

#include <QSaveFile>

#include "catalogue_builder.h"
#include "catalogue_output.h"
#include "dates.h"
#include "document_store.h"
#include "errors.h"
#include "genutils.h"
#include "headless_fields.h"
#include "lookup_tables.h"
#include "timeseries.h"
#include "values.h"

namespace {

const char *const HelpText =
    "Usage: stratavel-cli [--lookup FILE] COMMAND [ARGUMENTS]\n"
    "\n"
    "Batch work on Stratavel borehole documents (.bhd) and time series files.\n"
    "\n"
    "Commands:\n"
    "  check FILE.bhd...            read each document; print 'FILE: ok' and its\n"
    "                               counts of layers and records\n"
    "  normalize IN.bhd OUT.bhd     read a document and write it in the program's\n"
    "                               own form\n"
    "  dump FILE.bhd                print a document as JSON\n"
    "  export-series FILE.bhd pumping|manometric COLUMN OUT\n"
    "                               write one column (1..3) of a series as a time\n"
    "                               series file (version 2)\n"
    "  import-series FILE.bhd pumping|manometric COLUMN IN OUT.bhd\n"
    "                               read a time series file into one column (1..3)\n"
    "                               and write the document to OUT.bhd\n"
    "  ts-convert IN OUT [--version 1|2]\n"
    "                               rewrite a time series file in version 2\n"
    "                               (default) or 1\n"
    "  render FILE.bhd --chart section|graph|pumping-test OUT.pdf|.svg|.png\n"
    "         [--width W --height H] [--dpi D]\n"
    "                               draw a chart to a file, no display needed:\n"
    "                               PDF on an A4 page (or W x H pixels at\n"
    "                               96 dpi), SVG, PNG at D dpi (default 300);\n"
    "                               runs stratavel-render beside this program\n"
    "  catalogue build DIR... --db TARGET\n"
    "                               read every .bhd under the folders into a\n"
    "                               catalogue (in parallel, one transaction per\n"
    "                               batch); documents that fail are listed\n"
    "  catalogue update DIR... --db TARGET\n"
    "                               read only new and changed files, drop the\n"
    "                               documents whose file is gone\n"
    "  catalogue query --db TARGET [--where FILTER]... [--format table|csv|geojson]\n"
    "                  [--columns COL,COL...]\n"
    "                               list the catalogued documents\n"
    "  catalogue export --db TARGET --geojson OUT [--where FILTER]...\n"
    "                               write the documents as WGS 84 points\n"
    "\n"
    "Options:\n"
    "  --lookup FILE   read the pick-list items from FILE instead of the\n"
    "                  LookupTables.ini the program finds on its own\n"
    "  --db TARGET     the catalogue: a file path (SQLite) or\n"
    "                  postgresql://user:password@host:port/dbname (PostgreSQL;\n"
    "                  ?host=/socket/folder for a Unix socket)\n"
    "  --where FILTER  conditions on the catalogue's columns, e.g.\n"
    "                  \"basin_text = 'Ανθεμούντας' and total_depth >= 100\"\n"
    "                  operators = != < <= > >= ~ (contains), is [not] null;\n"
    "                  and, or, not, parentheses; 'search ~ word' looks in codes,\n"
    "                  name, prefecture, basin, municipality and position\n"
    "                  ignoring case and accents; several --where all apply\n"
    "  -h, --help      show this help\n"
    "  --version       given alone: show the program's version\n"
    "\n"
    "Columns: pumping 1 time from, 2 level depth, 3 discharge; manometric 1 level.\n"
    "Results go to standard output, errors to standard error as 'FILE: message'.\n"
    "Output files are replaced only when they are complete.\n"
    "Exit status: 0 success, 1 a document or file failed, 2 wrong usage.\n";

struct TUsageError {
    QString Message;
};

// An error of one named file.
struct TFileError {
    QString FileName;
    QString Message;
};

template <class Action>
void OnFile(const QString &fileName, Action action)
{
    try {
        action();
    } catch (const EError &e) {
        throw TFileError{fileName, e.message()};
    }
}

struct TCliDocument {
    THeadlessFieldSet Fields;
    TDocumentStore Store;
    TCliDocument() { Store.FDataComponents = Fields.Fields(); }
};

struct TOptions {
    QString LookupFile;
    bool LookupGiven = false;
    int Version = 2;
    bool VersionGiven = false;
    // --version with no value after it, which alone asks for the program's version.
    bool ProgramVersion = false;
    QString Db;
    QStringList Where;
    QString Format;
    QString GeoJson;
    QString Columns;
    bool CatalogueOptions = false;
    QStringList Operands;
};

TOptions ParseOptions(const QStringList &args, bool &help)
{
    TOptions o;
    help = false;
    bool optionsEnded = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (optionsEnded || !a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            o.Operands.append(a);
            continue;
        }
        auto value = [&](const QString &name) -> QString {
            if (a.startsWith(name + QLatin1Char('=')))
                return a.mid(name.size() + 1);
            if (i + 1 >= args.size())
                throw TUsageError{QStringLiteral("option '%1' needs a value").arg(name)};
            return args[++i];
        };
        if (a == QLatin1String("--")) {
            optionsEnded = true;
        } else if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            help = true;
        } else if (a == QLatin1String("--lookup") || a.startsWith(QLatin1String("--lookup="))) {
            o.LookupFile = value(QStringLiteral("--lookup"));
            o.LookupGiven = true;
        } else if (a == QLatin1String("--version") && i + 1 == args.size()) {
            o.ProgramVersion = true;
        } else if (a == QLatin1String("--version") || a.startsWith(QLatin1String("--version="))) {
            const QString v = value(QStringLiteral("--version"));
            if (v != QLatin1String("1") && v != QLatin1String("2"))
                throw TUsageError{QStringLiteral("--version must be 1 or 2, not '%1'").arg(v)};
            o.Version = v.toInt();
            o.VersionGiven = true;
        } else if (a == QLatin1String("--db") || a.startsWith(QLatin1String("--db="))) {
            o.Db = value(QStringLiteral("--db"));
            o.CatalogueOptions = true;
        } else if (a == QLatin1String("--where") || a.startsWith(QLatin1String("--where="))) {
            o.Where.append(value(QStringLiteral("--where")));
            o.CatalogueOptions = true;
        } else if (a == QLatin1String("--format") || a.startsWith(QLatin1String("--format="))) {
            o.Format = value(QStringLiteral("--format"));
            if (o.Format != QLatin1String("table") && o.Format != QLatin1String("csv")
                && o.Format != QLatin1String("geojson"))
                throw TUsageError{QStringLiteral("--format must be table, csv or geojson, not '%1'").arg(o.Format)};
            o.CatalogueOptions = true;
        } else if (a == QLatin1String("--geojson") || a.startsWith(QLatin1String("--geojson="))) {
            o.GeoJson = value(QStringLiteral("--geojson"));
            o.CatalogueOptions = true;
        } else if (a == QLatin1String("--columns") || a.startsWith(QLatin1String("--columns="))) {
            o.Columns = value(QStringLiteral("--columns"));
            o.CatalogueOptions = true;
        } else {
            throw TUsageError{QStringLiteral("unknown option '%1'").arg(a)};
        }
    }
    return o;
}

void RequireOperands(const QStringList &operands, int count, const char *shape)
{
    if (operands.size() != count)
        throw TUsageError{QStringLiteral("usage: stratavel-cli %1").arg(QString::fromLatin1(shape))};
}

TTSeries &SeriesOf(TCliDocument &doc, const QString &kind)
{
    if (kind == QLatin1String("pumping"))
        return doc.Store.FPumpingSeries;
    if (kind == QLatin1String("manometric"))
        return doc.Store.FManometricSeries;
    throw TUsageError{QStringLiteral("series must be 'pumping' or 'manometric', not '%1'").arg(kind)};
}

int ColumnOf(const QString &text)
{
    if (text == QLatin1String("1") || text == QLatin1String("2") || text == QLatin1String("3"))
        return text.toInt();
    throw TUsageError{QStringLiteral("column must be 1, 2 or 3, not '%1'").arg(text)};
}

void LoadLookup(TCliDocument &doc, const TOptions &o)
{
    const QString file = o.LookupGiven ? o.LookupFile : LookupTablesFileName();
    if (o.LookupGiven && !QFileInfo::exists(file))
        throw TFileError{file, QStringLiteral("No such file")};
    OnFile(file, [&] { LoadLookupTables(doc.Store.FDataComponents, file); });
}

// LoadFromFile reads a missing file as an empty document; here that is an error.
void LoadDocument(TCliDocument &doc, const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        throw TFileError{fileName, QStringLiteral("No such file")};
    OnFile(fileName, [&] { doc.Store.LoadFromFile(fileName); });
}

QJsonValue Number(double value) { return IsNullNumber(value) ? QJsonValue(QJsonValue::Null) : QJsonValue(value); }

QString IsoDate(TDateTime date)
{
    int y, mo, d, h, mi, s, ms;
    DecodeDate(date, y, mo, d);
    DecodeTime(date, h, mi, s, ms);
    return QStringLiteral("%1-%2-%3T%4:%5:%6")
        .arg(y, 4, 10, QLatin1Char('0'))
        .arg(mo, 2, 10, QLatin1Char('0'))
        .arg(d, 2, 10, QLatin1Char('0'))
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(mi, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'));
}

QJsonArray SeriesJson(const TTSeries &series)
{
    QJsonArray a;
    for (int i = 0; i < series.Count(); ++i) {
        const TTSeriesRec &r = series.Items(i);
        a.append(QJsonObject{{QStringLiteral("Date"), IsoDate(r.Date)},
                             {QStringLiteral("Value1"), Number(r.Value1)},
                             {QStringLiteral("Value2"), Number(r.Value2)},
                             {QStringLiteral("Value3"), Number(r.Value3)},
                             {QStringLiteral("Code"), r.Code},
                             {QStringLiteral("Comment"), r.Comment}});
    }
    return a;
}

QJsonObject DocumentJson(const TCliDocument &doc)
{
    QJsonObject lookups, lookupTexts, texts;
    for (const TDataField *f : doc.Store.FDataComponents) {
        const QString key = FieldKey(f->Name());
        if (f->Kind() == TFieldKind::PickList && f->Tag() == 0) {
            lookups.insert(key, f->ItemIndex());
            const int i = f->ItemIndex();
            const QStringList items = f->Items();
            lookupTexts.insert(key, i >= 0 && i < items.size() ? QJsonValue(items[i]) : QJsonValue(QJsonValue::Null));
        } else if (f->Kind() == TFieldKind::Edit && f->Tag() == 1) {
            texts.insert(key, Number(TextToNumber(f->Text())));
        } else if (f->Kind() == TFieldKind::Edit && f->Tag() == 0) {
            texts.insert(key, f->Text());
        }
    }
    for (const char *memo : {GeneralInformationMemo, OpinionMemo}) {
        const TDataField *f = doc.Store.FindDataComponent(QString::fromLatin1(memo));
        texts.insert(FieldRole(QString::fromLatin1(memo)), f ? f->Text() : QString());
    }

    QJsonArray geo, pipes, aquifers, drill;
    for (int i = 0; i < doc.Store.FGeoLayers.Count(); ++i) {
        const TGeoLayer &l = *doc.Store.FGeoLayers.Items(i);
        geo.append(QJsonObject{{QStringLiteral("BaseDepth"), Number(l.BaseDepth)},
                               {QStringLiteral("RockType"), l.RockType},
                               {QStringLiteral("RockColour"), l.RockColour},
                               {QStringLiteral("RockAge"), l.RockAge},
                               {QStringLiteral("RockSize"), l.RockSize},
                               {QStringLiteral("RockComposition"), l.RockComposition},
                               {QStringLiteral("Description"), l.Description}});
    }
    for (int i = 0; i < doc.Store.FPipeLayers.Count(); ++i) {
        const TPipeLayer &l = *doc.Store.FPipeLayers.Items(i);
        pipes.append(QJsonObject{{QStringLiteral("EndDepth"), Number(l.EndDepth)},
                                 {QStringLiteral("Diameter"), Number(l.Diameter)},
                                 {QStringLiteral("Thickness"), Number(l.Thickness)},
                                 {QStringLiteral("FilterOpening"), Number(l.FilterOpening)},
                                 {QStringLiteral("Material"), l.Material},
                                 {QStringLiteral("PipeType"), l.PipeType}});
    }
    for (int i = 0; i < doc.Store.FAquiferLayers.Count(); ++i) {
        const TAquiferLayer &l = *doc.Store.FAquiferLayers.Items(i);
        aquifers.append(QJsonObject{{QStringLiteral("BaseDepth"), Number(l.BaseDepth)},
                                    {QStringLiteral("HasWater"), l.HasWater}});
    }
    for (int i = 0; i < doc.Store.FDrillDescLayers.Count(); ++i) {
        const TDrillDescLayer &l = *doc.Store.FDrillDescLayers.Items(i);
        drill.append(QJsonObject{{QStringLiteral("BaseDepth"), Number(l.BaseDepth)},
                                 {QStringLiteral("Diameter1"), Number(l.Diameter1)},
                                 {QStringLiteral("Diameter2"), Number(l.Diameter2)},
                                 {QStringLiteral("Enlargement"), Number(l.Enlargement)}});
    }
    return QJsonObject{{QStringLiteral("lookupvalues"), lookups},
                       {QStringLiteral("lookuptexts"), lookupTexts},
                       {QStringLiteral("textvalues"), texts},
                       {QStringLiteral("geologicalsection"), geo},
                       {QStringLiteral("pipinglayers"), pipes},
                       {QStringLiteral("aquiferlayers"), aquifers},
                       {QStringLiteral("drilldesclayers"), drill},
                       {QStringLiteral("manometricseries"), SeriesJson(doc.Store.FManometricSeries)},
                       {QStringLiteral("pumpingseries"), SeriesJson(doc.Store.FPumpingSeries)}};
}

int Check(const TOptions &o, QTextStream &out, QTextStream &err)
{
    if (o.Operands.size() < 2)
        throw TUsageError{QStringLiteral("usage: stratavel-cli check FILE.bhd...")};
    int result = ExitOk;
    for (int i = 1; i < o.Operands.size(); ++i) {
        const QString &file = o.Operands[i];
        TCliDocument doc;
        try {
            LoadDocument(doc, file);
        } catch (const TFileError &e) {
            err << e.FileName << ": " << e.Message << Qt::endl;
            result = ExitFailed;
            continue;
        }
        const TDocumentStore &s = doc.Store;
        out << file << ": ok, " << s.FGeoLayers.Count() << " geological layers, " << s.FPipeLayers.Count()
            << " piping layers, " << s.FAquiferLayers.Count() << " aquifer layers, " << s.FDrillDescLayers.Count()
            << " drilling description layers, " << s.FManometricSeries.Count() << " manometric records, "
            << s.FPumpingSeries.Count() << " pumping records" << Qt::endl;
    }
    return result;
}

TCatalogueFilter Filter(const TOptions &o, bool postgres)
{
    TCatalogueFilter filter;
    for (const QString &w : o.Where) {
        try {
            filter = CombineFilters(filter, ParseCatalogueFilter(w, postgres));
        } catch (const ECatalogueFilterError &e) {
            throw TUsageError{QStringLiteral("--where: %1").arg(e.message())};
        }
    }
    return filter;
}

int Catalogue(const TOptions &o, QTextStream &out, QTextStream &err)
{
    const QString sub = o.Operands.value(1);
    const bool building = sub == QLatin1String("build") || sub == QLatin1String("update");
    if (!building && sub != QLatin1String("query") && sub != QLatin1String("export"))
        throw TUsageError{sub.isEmpty() ? QStringLiteral("usage: stratavel-cli catalogue build|update|query|export ...")
                                        : QStringLiteral("unknown catalogue command '%1'").arg(sub)};
    if (o.Db.isEmpty())
        throw TUsageError{QStringLiteral("catalogue %1 needs --db TARGET").arg(sub)};
    if (building) {
        if (o.Operands.size() < 3)
            throw TUsageError{QStringLiteral("usage: stratavel-cli catalogue %1 DIR... --db TARGET").arg(sub)};
        if (!o.Where.isEmpty() || !o.Format.isEmpty() || !o.GeoJson.isEmpty() || !o.Columns.isEmpty())
            throw TUsageError{QStringLiteral("catalogue %1 takes only --db and --lookup").arg(sub)};
        const QString lookup = o.LookupGiven ? o.LookupFile : LookupTablesFileName();
        if (o.LookupGiven && !QFileInfo::exists(lookup))
            throw TFileError{lookup, QStringLiteral("No such file")};
        TCatalogueDatabase db(o.Db);
        TCatalogueBuildOptions options;
        options.Mode = sub == QLatin1String("build") ? TCatalogueMode::Build : TCatalogueMode::Update;
        options.Folders = o.Operands.mid(2);
        options.LookupFile = QFileInfo::exists(lookup) ? lookup : QString();
        const TCatalogueReport r = BuildCatalogue(db, options);
        for (const TCatalogueFailure &f : r.Failures)
            err << f.Path << ": " << f.Message << Qt::endl;
        out << db.Target() << ": " << r.Found << " documents found, " << r.Added << " added, " << r.Updated
            << " updated, " << r.Unchanged << " unchanged, " << r.Removed << " removed, " << r.Failed << " failed"
            << Qt::endl;
        return r.Failures.isEmpty() ? ExitOk : ExitFailed;
    }
    if (o.Operands.size() != 2)
        throw TUsageError{QStringLiteral("catalogue %1 takes no operands besides its options").arg(sub)};
    if (o.LookupGiven)
        throw TUsageError{QStringLiteral("--lookup belongs to catalogue build and update")};
    if (sub == QLatin1String("export")) {
        if (o.GeoJson.isEmpty())
            throw TUsageError{QStringLiteral("usage: stratavel-cli catalogue export --db TARGET --geojson OUT")};
        if (!o.Format.isEmpty() || !o.Columns.isEmpty())
            throw TUsageError{QStringLiteral("catalogue export takes --db, --geojson and --where")};
    } else if (!o.GeoJson.isEmpty()) {
        throw TUsageError{QStringLiteral("--geojson belongs to catalogue export")};
    }
    const bool geojson = sub == QLatin1String("export") || o.Format == QLatin1String("geojson");
    if (geojson && !o.Columns.isEmpty())
        throw TUsageError{QStringLiteral("--columns does not apply to GeoJSON")};
    // Everything the user typed is checked before the database is touched.
    const bool postgres = TCatalogueDatabase::IsPostgresTarget(o.Db);
    TCatalogueFilter filter = Filter(o, postgres);
    QStringList columns;
    if (geojson) {
        columns = GeoJsonColumns() + QStringList{QStringLiteral("mapx"), QStringLiteral("mapy")};
        filter = CombineFilters(ParseCatalogueFilter(QStringLiteral("status = ok"), postgres), filter);
    } else if (!o.Columns.isEmpty()) {
        for (const QString &c : o.Columns.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString name = c.trimmed().toLower();
            if (name != QLatin1String("id") && DocumentColumnIndex(name) < 0)
                throw TUsageError{QStringLiteral("--columns: unknown column '%1'").arg(c.trimmed())};
            columns.append(name);
        }
    } else {
        columns = QStringList{QStringLiteral("id"), QStringLiteral("serviceid"), QStringLiteral("boreholename"),
                              QStringLiteral("prefecture_text"), QStringLiteral("basin_text"),
                              QStringLiteral("total_depth"), QStringLiteral("status"), QStringLiteral("path")};
    }
    // Reading a catalogue never creates one.
    if (!postgres && !QFileInfo::exists(o.Db))
        throw TFileError{o.Db, QStringLiteral("No such catalogue")};
    TCatalogueDatabase db(o.Db);
    const TCatalogueDatabase::TResult result = db.Query(columns, filter);
    if (sub == QLatin1String("export")) {
        QSaveFile file(o.GeoJson);
        if (!file.open(QIODevice::WriteOnly) || file.write(CatalogueGeoJson(result)) < 0 || !file.commit())
            throw TFileError{o.GeoJson, file.errorString()};
        out << o.GeoJson << ": " << result.Rows.size() << " documents" << Qt::endl;
    } else if (geojson) {
        out << QString::fromUtf8(CatalogueGeoJson(result));
    } else if (o.Format == QLatin1String("csv")) {
        out << CatalogueCsv(result);
    } else {
        out << CatalogueTable(result);
    }
    return ExitOk;
}

int Run(const TOptions &o, QTextStream &out, QTextStream &err)
{
    if (o.ProgramVersion) {
        if (!o.Operands.isEmpty() || o.VersionGiven || o.LookupGiven)
            throw TUsageError{QStringLiteral("option '--version' needs a value")};
        out << "stratavel-cli " << ProgramVersion() << Qt::endl;
        return ExitOk;
    }
    if (o.Operands.isEmpty())
        throw TUsageError{QStringLiteral("no command given")};
    const QString command = o.Operands[0];
    if (o.VersionGiven && command != QLatin1String("ts-convert"))
        throw TUsageError{QStringLiteral("--version belongs to ts-convert")};
    if (command == QLatin1String("catalogue"))
        return Catalogue(o, out, err);
    if (o.CatalogueOptions)
        throw TUsageError{QStringLiteral("--db, --where, --format, --geojson and --columns belong to catalogue")};

    if (command == QLatin1String("check"))
        return Check(o, out, err);

    if (command == QLatin1String("normalize")) {
        RequireOperands(o.Operands, 3, "normalize IN.bhd OUT.bhd");
        TCliDocument doc;
        LoadDocument(doc, o.Operands[1]);
        OnFile(o.Operands[2], [&] { doc.Store.SaveToFile(o.Operands[2]); });
        return ExitOk;
    }
    if (command == QLatin1String("dump")) {
        RequireOperands(o.Operands, 2, "dump FILE.bhd");
        TCliDocument doc;
        LoadLookup(doc, o);
        LoadDocument(doc, o.Operands[1]);
        out << QString::fromUtf8(QJsonDocument(DocumentJson(doc)).toJson(QJsonDocument::Indented));
        return ExitOk;
    }
    if (command == QLatin1String("export-series")) {
        RequireOperands(o.Operands, 5, "export-series FILE.bhd pumping|manometric COLUMN OUT");
        TCliDocument doc;
        TTSeries &series = SeriesOf(doc, o.Operands[2]);
        const int column = ColumnOf(o.Operands[3]);
        LoadDocument(doc, o.Operands[1]);
        OnFile(o.Operands[4], [&] { series.ExportToFile(o.Operands[4], column); });
        return ExitOk;
    }
    if (command == QLatin1String("import-series")) {
        RequireOperands(o.Operands, 6, "import-series FILE.bhd pumping|manometric COLUMN IN OUT.bhd");
        TCliDocument doc;
        TTSeries &series = SeriesOf(doc, o.Operands[2]);
        const int column = ColumnOf(o.Operands[3]);
        LoadDocument(doc, o.Operands[1]);
        if (!QFileInfo::exists(o.Operands[4]))
            throw TFileError{o.Operands[4], QStringLiteral("No such file")};
        OnFile(o.Operands[4], [&] { series.ImportFromFile(o.Operands[4], column); });
        OnFile(o.Operands[5], [&] { doc.Store.SaveToFile(o.Operands[5]); });
        return ExitOk;
    }
    if (command == QLatin1String("ts-convert")) {
        RequireOperands(o.Operands, 3, "ts-convert IN OUT [--version 1|2]");
        if (!QFileInfo::exists(o.Operands[1]))
            throw TFileError{o.Operands[1], QStringLiteral("No such file")};
        TTimeseries ts;
        OnFile(o.Operands[1], [&] { ts.LoadFromFile(o.Operands[1]); });
        OnFile(o.Operands[2], [&] { ts.SaveToFile(o.Operands[2], o.Version); });
        return ExitOk;
    }
    throw TUsageError{QStringLiteral("unknown command '%1'").arg(command)};
}

} // namespace

namespace {

// The charts need the GUI libraries, which this program does not link: the
// render command hands its arguments to stratavel-render beside it.
std::optional<int> RunRenderHelper(const QStringList &args, QTextStream &out, QTextStream &err)
{
    int at = 0;
    QStringList forwarded;
    while (at < args.size() && (args[at] == QLatin1String("--lookup") || args[at].startsWith(QLatin1String("--lookup=")))) {
        if (args[at] == QLatin1String("--lookup") && at + 1 < args.size()) {
            forwarded << args[at] << args[at + 1];
            at += 2;
        } else if (args[at] != QLatin1String("--lookup")) {
            forwarded << QStringLiteral("--lookup") << args[at].mid(9);
            ++at;
        } else {
            return std::nullopt;
        }
    }
    if (at >= args.size() || args[at] != QLatin1String("render"))
        return std::nullopt;
    forwarded = args.mid(at + 1) + forwarded;
    const QString helper = QCoreApplication::applicationDirPath() + QStringLiteral("/stratavel-render");
    if (!QFileInfo(helper).isExecutable()) {
        err << "stratavel-cli: render needs " << helper << ", which is missing" << Qt::endl;
        return int(ExitFailed);
    }
    out.flush();
    err.flush();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(helper, forwarded);
    if (!process.waitForStarted() || !process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit) {
        err << "stratavel-cli: " << helper << " failed: " << process.errorString() << Qt::endl;
        return int(ExitFailed);
    }
    return process.exitCode();
}

} // namespace

int RunCli(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (const std::optional<int> rendered = RunRenderHelper(args, out, err))
        return *rendered;
    try {
        bool help = false;
        const TOptions options = ParseOptions(args, help);
        if (help) {
            out << HelpText;
            return ExitOk;
        }
        return Run(options, out, err);
    } catch (const TUsageError &e) {
        err << "stratavel-cli: " << e.Message << Qt::endl << "Try 'stratavel-cli --help'." << Qt::endl;
        return ExitUsage;
    } catch (const TFileError &e) {
        err << e.FileName << ": " << e.Message << Qt::endl;
        return ExitFailed;
    } catch (const EError &e) {
        err << "stratavel-cli: " << e.message() << Qt::endl;
        return ExitFailed;
    }
}
