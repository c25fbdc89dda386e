// Takes the pictures of the user manual: the program's own main window on the
// offscreen platform, with an example document open, one picture per page.
//   stratavel_screenshots DOCUMENT.bhd OUTDIR
// writes OUTDIR/page0.png ... page8.png. Runs from the build's bin folder, so
// the program finds its lookup file and layer pictures as it always does.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

#include "dialogs.h"
#include "format_settings.h"
#include "frm_main_form.h"
#include "timezones.h"
#include "window_icon.h"

namespace {

// Nobody is there to answer: every box is confirmed, every question declined.
class TNoUserDialogs : public TDialogs {
public:
    TAnswer Message(const QString &, TMessageIcon, TMessageButtons buttons) override
    {
        return buttons == TMessageButtons::Ok ? TAnswer::Ok : TAnswer::No;
    }
    TAnswer MessageWithCheckBox(const QString &, TMessageIcon, TMessageButtons, const QString &, bool &) override
    {
        return TAnswer::No;
    }
    std::optional<QString> OpenFile(const TFileDialogOptions &) override { return std::nullopt; }
    std::optional<QString> SaveFile(const TFileDialogOptions &) override { return std::nullopt; }
    bool Print(QPrinter &) override { return false; }
    bool PrinterSetup(QPrinter &) override { return false; }
    std::optional<QColor> Color(const QColor &) override { return std::nullopt; }
};

void Settle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A home of its own: the program's settings and file association are
    // written there, never in the home of whoever builds.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    const QByteArray root = QFile::encodeName(home.path());
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CONFIG_DIRS", root + "/etc-xdg");
    qputenv("XDG_DATA_DIRS", root + "/share");
    qputenv("PATH", root + "/no-tools");
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);

    BuildTimeZones();
    int result = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Stratavel"));
        const QStringList args = QCoreApplication::arguments();
        if (args.size() != 3) {
            std::fprintf(stderr, "usage: stratavel_screenshots DOCUMENT.bhd OUTDIR\n");
            return 2;
        }
        // The program as a Greek user sees it.
        QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
        LoadFormatSettingsFromLocale(QLocale(QLocale::Greek, QLocale::Greece));
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        QApplication::setWindowIcon(StratavelIcon());
        TNoUserDialogs dialogs;
        SetDialogs(&dialogs);

        TFrmMainForm window({QFileInfo(args[1]).absoluteFilePath()});
        window.show();
        Settle(300);
        if (window.FileName().isEmpty()) {
            std::fprintf(stderr, "%s: the document did not open\n", qPrintable(args[1]));
            result = 1;
        }
        QDir().mkpath(args[2]);
        for (int page = 0; result == 0 && page < window.PAGE_GEO->count(); ++page) {
            window.PAGE_GEO->setCurrentIndex(page);
            Settle(200);
            const QString fileName = QDir(args[2]).filePath(QStringLiteral("page%1.png").arg(page));
            if (!window.grab().save(fileName, "PNG")) {
                std::fprintf(stderr, "%s: cannot write\n", qPrintable(fileName));
                result = 1;
            }
        }
        SetDialogs(nullptr);
    }
    ReleaseTimeZones();
    return result;
}
