#include "ui/shared/jpeg_image.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE declared first

#include <jpeglib.h>

#include <QtGlobal>

namespace ui {
namespace {

// libjpeg reports fatal errors by calling error_exit, which must not return; the standard
// remedy is a longjmp back to the caller. The frames that call setjmp below hold only C
// structures and plain values, so the jump skips no destructor.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void OnFatalError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Rows are decoded straight into the layout QImage::Format_RGB32 has in memory, which a
// pixmap takes over without converting (libjpeg-turbo's extended colour spaces).
#if defined(JCS_EXTENSIONS) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kOutputSpace = JCS_EXT_BGRX;
constexpr int kOutputComponents = 4;
constexpr QImage::Format kImageFormat = QImage::Format_RGB32;
#elif defined(JCS_EXTENSIONS)
constexpr J_COLOR_SPACE kOutputSpace = JCS_EXT_XRGB;
constexpr int kOutputComponents = 4;
constexpr QImage::Format kImageFormat = QImage::Format_RGB32;
#else
constexpr J_COLOR_SPACE kOutputSpace = JCS_RGB;
constexpr int kOutputComponents = 3;
constexpr QImage::Format kImageFormat = QImage::Format_RGB888;
#endif

// Warnings are counted by libjpeg in num_warnings; nothing goes to stderr.
void OnMessage(j_common_ptr /*cinfo*/) {}

bool StartDecoding(jpeg_decompress_struct& cinfo, ErrorManager& err, const QByteArray& data) {
    if (setjmp(err.jump) != 0) {
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        return false;
    }
    // Greyscale and YCbCr both convert; CMYK fails here.
    cinfo.out_color_space = kOutputSpace;
    jpeg_start_decompress(&cinfo);
    return cinfo.output_components == kOutputComponents;
}

bool ReadRows(jpeg_decompress_struct& cinfo, ErrorManager& err, unsigned char* bits,
              qsizetype bytesPerLine) {
    if (setjmp(err.jump) != 0) {
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = bits + static_cast<qsizetype>(cinfo.output_scanline) * bytesPerLine;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    return cinfo.err->num_warnings == 0;
}

}  // namespace

QImage DecodeJpeg(const QByteArray& data) {
    if (data.isEmpty()) {
        return {};
    }
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = OnFatalError;
    err.pub.output_message = OnMessage;

    QImage image;
    if (StartDecoding(cinfo, err, data)) {
        image = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                       kImageFormat);
        if (image.isNull() || !ReadRows(cinfo, err, image.bits(), image.bytesPerLine())) {
            image = QImage();
        }
    }
    jpeg_destroy_decompress(&cinfo);
    return image;
}

}  // namespace ui
