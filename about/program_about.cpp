/*
 * Fills a TAboutInfo with the program's own content: name, description, one partner block, credits
 * lines and the built-in picture, with the icon off and the Credits button on.
 */
#include "program_about.h"

#include "about_info.h"
#include "jpeg_image.h"

#include <QFile>

void SetProgramAboutInfo(TAboutInfo &about)
{
    about.ApplicationName = QStringLiteral("Stratavel");
    about.AppDescription = QStringLiteral("Ένα λογισμικό για την καταχώρηση στοιχείων γεωτρήσεων.");
    about.Partner1 = {true, QStringLiteral("Tevra"), QStringLiteral("© Tevra. Με την επιφύλαξη παντός δικαιώματος."),
                      QStringLiteral("https://tevra.example/")};
    // Only the first partner block shows.
    about.Partner2.Show = false;
    about.Partner3.Show = false;
    // The empty strings become blank lines, since ShowCredits joins the list with newlines.
    about.Credits = {QStringLiteral("Ανάπτυξη:"), QString(), QStringLiteral("Ομάδα ανάπτυξης Stratavel"), QString(),
                     QStringLiteral("Μεταφορά και επανασχεδίαση:"), QStringLiteral("Ομάδα ανάπτυξης Stratavel")};
    about.ImageShow = true;
    about.IconShow = false;
    about.CreditsButtonShow = true;
    // The picture is built into the program; the box goes without it should
    // it ever fail to decode.
    QFile picture(QStringLiteral(":/about/about.jpg"));
    // When the resource cannot be opened, BigImage keeps the value it had.
    if (picture.open(QIODevice::ReadOnly)) {
        try {
            about.BigImage = DecodeJpeg(picture.readAll());
        } catch (const std::exception &) {
            about.BigImage = QImage();
        }
    }
}
