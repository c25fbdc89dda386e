/*
 * Parses the render command's arguments, then loads one document and draws one of its charts into
 * a PDF, SVG or PNG file without showing a window. Argument errors travel as TUsage to the first
 * catch, which prints them with the usage text and returns 2; errors while loading or drawing
 * arrive as EError and return 1. Lookup tables are loaded into the store's data components before
 * the document itself. The section chart gets the store's layer lists and looks fields up by name
 * in the headless field set, while both series charts come from one timeseries page.
 */
#include "render_command.h"

#include <QFileInfo>

#include "document_store.h"
#include "errors.h"
#include "frm_borehole_chart.h"
#include "frm_timeseries_graph.h"
#include "headless_fields.h"
#include "lookup_tables.h"

namespace {

// Printed after the message of every usage error.
const char *const Usage =
    "usage: stratavel-cli render DOC.bhd --chart section|graph|pumping-test OUT.pdf|.svg|.png\n"
    "                            [--width W] [--height H] [--dpi D] [--lookup FILE]\n";

struct TUsage {
    QString Message;
};

// Accepts only a base-ten integer within low to high, both ends included; for example "--dpi 5"
// throws "--dpi must be a whole number from 10 to 2400, not '5'", and "abc" fails the same way.
int PositiveNumber(const QString &option, const QString &text, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high)
        throw TUsage{QStringLiteral("%1 must be a whole number from %2 to %3, not '%4'").arg(option).arg(low).arg(high).arg(text)};
    return value;
}

}  // namespace

int RunRender(const QStringList &args, QTextStream &out, QTextStream &err)
{
    Q_UNUSED(out);
    QString chart, lookup;
    bool lookupGiven = false;
    // A width and height of zero mean that no size was given.
    int width = 0, height = 0, dpi = 300;
    QStringList operands;
    try {
        for (int i = 0; i < args.size(); ++i) {
            const QString &a = args[i];
            // Takes the next argument as this option's value and advances i past it, so the loop
            // does not read it again as an operand; an option given last, with nothing after it,
            // is a usage error.
            auto value = [&]() -> QString {
                if (i + 1 >= args.size())
                    throw TUsage{QStringLiteral("option '%1' needs a value").arg(a)};
                return args[++i];
            };
            if (a == QLatin1String("--chart"))
                chart = value();
            else if (a == QLatin1String("--width"))
                width = PositiveNumber(a, value(), 50, 20000);
            else if (a == QLatin1String("--height"))
                height = PositiveNumber(a, value(), 50, 20000);
            else if (a == QLatin1String("--dpi"))
                dpi = PositiveNumber(a, value(), 10, 2400);
            else if (a == QLatin1String("--lookup")) {
                lookup = value();
                lookupGiven = true;
            } else if (a.startsWith(QLatin1String("--")))
                throw TUsage{QStringLiteral("unknown option '%1'").arg(a)};
            else
                operands.append(a);
        }
        // Operands may sit anywhere among the options: "doc.bhd --chart graph out.png" gives the
        // document doc.bhd and the output out.png.
        if (operands.size() != 2)
            throw TUsage{QStringLiteral("render takes a document and an output file")};
        // A missing --chart leaves chart empty, so this check catches it too.
        if (chart != QLatin1String("section") && chart != QLatin1String("graph") && chart != QLatin1String("pumping-test"))
            throw TUsage{QStringLiteral("--chart must be section, graph or pumping-test")};
        // Lowercased, so that OUT.PNG is accepted as well.
        const QString suffix = QFileInfo(operands[1]).suffix().toLower();
        if (suffix != QLatin1String("pdf") && suffix != QLatin1String("svg") && suffix != QLatin1String("png"))
            throw TUsage{QStringLiteral("the output file must end in .pdf, .svg or .png")};
        // Both sizes are given or neither; a single one is refused.
        if ((width > 0) != (height > 0))
            throw TUsage{QStringLiteral("--width and --height go together")};
    } catch (const TUsage &e) {
        err << "stratavel-cli render: " << e.Message << Qt::endl << Usage;
        return 2;
    }

    const QString document = operands[0], output = operands[1];
    try {
        THeadlessFieldSet fields;
        TDocumentStore store;
        store.FDataComponents = fields.Fields();
        // A lookup file named with --lookup must exist, while the default one is loaded only when
        // it is there and is skipped otherwise.
        const QString lookupFile = lookupGiven ? lookup : LookupTablesFileName();
        if (lookupGiven && !QFileInfo::exists(lookupFile))
            throw EError(lookupFile + QStringLiteral(": No such file"));
        if (QFileInfo::exists(lookupFile))
            LoadLookupTables(store.FDataComponents, lookupFile);
        if (!QFileInfo::exists(document))
            throw EError(document + QStringLiteral(": No such file"));
        store.LoadFromFile(document);

        // An empty size when none was given.
        const QSize size = width > 0 ? QSize(width, height) : QSize();
        if (chart == QLatin1String("section")) {
            TFrmBoreholeChart page;
            page.GeoLayers = &store.FGeoLayers;
            page.PipeLayers = &store.FPipeLayers;
            page.AquiferLayers = &store.FAquiferLayers;
            // Captures the field set by reference; it lives until the end of this block, which
            // includes the export.
            page.FieldSource = [&fields](const QString &name) -> TDataField * { return fields.Field(name); };
            page.RebuildChart();
            page.Chart->ExportToFile(output, size, dpi);
        } else {
            TFrmTimeseriesGraph page;
            page.PumpingSeries = &store.FPumpingSeries;
            page.ManometricSeries = &store.FManometricSeries;
            page.RebuildGraph();
            // One RebuildGraph builds both charts; --chart graph exports the timeseries chart, and
            // pumping-test exports the other.
            TChart *target = chart == QLatin1String("graph") ? page.ChartTimeseries : page.ChartPumpingTest;
            target->ExportToFile(output, size, dpi);
        }
    } catch (const EError &e) {
        // Prefixed with the document path, even when the failing file is the lookup file.
        err << document << ": " << e.message() << Qt::endl;
        return 1;
    }
    return 0;
}
