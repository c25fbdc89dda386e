/*
 * Decodes JPEG data with libjpeg into a 32-bit QImage and turns its failures into EError. libjpeg
 * reports fatal errors through error_exit, replaced here by ErrorExit, which formats the message
 * and longjmps back into Decode. Decode then returns false with that message, and DecodeJpeg
 * throws it. LoadJpegFile reads a whole file and hands the bytes to DecodeJpeg.
 */
#include "jpeg_image.h"

#include "errors.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace {

// Checked against the output size once decompression has started.
constexpr JDIMENSION MaxSide = 8192;

struct TJpegError {
    // Must stay the first member: libjpeg holds a pointer to it, and ErrorExit casts that back to
    // the whole struct.
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr info)
{
    auto *error = reinterpret_cast<TJpegError *>(info->err);
    (*info->err->format_message)(info, error->Message);
    std::longjmp(error->Jump, 1);
}

// Warnings (a picture cut short, say) still give a picture; nothing to print.
void OutputMessage(j_common_ptr) {}

// Only plain data lives in this frame, so that the jump out of libjpeg skips
// no destructor.
bool Decode(const QByteArray &bytes, QImage *image, char *message)
{
    jpeg_decompress_struct info;
    TJpegError error;
    info.err = jpeg_std_error(&error.Manager);
    error.Manager.error_exit = ErrorExit;
    error.Manager.output_message = OutputMessage;
    // setjmp returns 0 on the first pass; after ErrorExit's jump it returns 1, and the decoder is
    // destroyed and the message copied out.
    if (setjmp(error.Jump)) {
        jpeg_destroy_decompress(&info);
        std::strcpy(message, error.Message);
        return false;
    }
    jpeg_create_decompress(&info);
    // libjpeg reads the caller's buffer in place, so the bytes must live until the decoder is
    // destroyed, which a const reference held across the call gives.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
    // TRUE makes a stream with no image an error rather than a return.
    jpeg_read_header(&info, TRUE);
    // Straight into QImage's 32-bit layout: blue, green, red, padding.
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    if (info.output_width > MaxSide || info.output_height > MaxSide) {
        jpeg_destroy_decompress(&info);
        std::snprintf(message, JMSG_LENGTH_MAX, "the picture is larger than %u x %u", MaxSide, MaxSide);
        return false;
    }
    *image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    // A null QImage means the pixel buffer could not be allocated.
    if (image->isNull()) {
        jpeg_destroy_decompress(&info);
        std::strcpy(message, "out of memory");
        return false;
    }
    // One row per call, written straight into the image's scanline; output_scanline advances each
    // time.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

QImage DecodeJpeg(const QByteArray &bytes)
{
    // Empty data is rejected before libjpeg sees it.
    if (bytes.isEmpty())
        throw EError(QStringLiteral("JPEG picture: no data"));
    QImage image;
    // Zeroed, so it is a valid C string whatever path Decode takes.
    char message[JMSG_LENGTH_MAX] = {};
    if (!Decode(bytes, &image, message))
        throw EError(QStringLiteral("JPEG picture: ") + QString::fromLocal8Bit(message));
    return image;
}

QImage LoadJpegFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EError(QStringLiteral("JPEG picture: cannot read ") + fileName);
    return DecodeJpeg(file.readAll());
}
