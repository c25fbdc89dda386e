#pragma once
// JPEG pictures decoded with libjpeg, for the about box.

#include <QByteArray>
#include <QImage>
#include <QString>

// The picture in `bytes` as a 32-bit RGB image. Data that libjpeg cannot
// read, or a picture larger than 8192 x 8192, raises EError "JPEG picture: "
// followed by the reason.
QImage DecodeJpeg(const QByteArray &bytes);
// The same for a file; a file that cannot be read raises EError too.
QImage LoadJpegFile(const QString &fileName);
