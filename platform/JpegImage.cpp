// JpegImage.cpp: decoding JPEG with libjpeg, its errors caught with setjmp/longjmp.
#include "JpegImage.h"

#include "ResourceFile.h"


#include <csetjmp>
#include <jpeglib.h>

namespace {

// Far beyond any picture the game carries, yet small enough that a damaged header
// cannot make us reserve gigabytes.
constexpr JDIMENSION MaxSide = 16384;
constexpr quint64 MaxPixels = 40'000'000;

struct ErrorManager {
    jpeg_error_mgr base; // first, so that libjpeg's pointer to it is also ours
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Everything the decoding touches lives here, outside the frame that calls setjmp,
// so that nothing it needs after a longjmp is left indeterminate.
struct DecodeJob {
    const QByteArray* data = nullptr;
    jpeg_decompress_struct cinfo {};
    ErrorManager errors {};
    QImage image;
    bool tooLarge = false;
};

[[noreturn]] void failDecoding(j_common_ptr cinfo)
{
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// libjpeg reports corrupt data as a warning (level -1) and carries on; we refuse the picture.
void onMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        failDecoding(cinfo);
}

#if defined(JCS_EXTENSIONS)
constexpr J_COLOR_SPACE OutputSpace = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
constexpr QImage::Format OutputFormat = QImage::Format_RGB32;
#else
constexpr J_COLOR_SPACE OutputSpace = JCS_RGB;
constexpr QImage::Format OutputFormat = QImage::Format_RGB888;
#endif

// Only trivially destructible locals here: a longjmp may leave this frame at any libjpeg call.
bool runDecoding(DecodeJob* job)
{
    j_decompress_ptr cinfo = &job->cinfo;
    cinfo->err = jpeg_std_error(&job->errors.base);
    job->errors.base.error_exit = failDecoding;
    job->errors.base.emit_message = onMessage;
    if (setjmp(job->errors.jump)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, reinterpret_cast<const unsigned char*>(job->data->constData()),
                 static_cast<unsigned long>(job->data->size()));
    jpeg_read_header(cinfo, TRUE);
    if (cinfo->image_width > MaxSide || cinfo->image_height > MaxSide
        || quint64(cinfo->image_width) * cinfo->image_height > MaxPixels) {
        job->tooLarge = true;
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    cinfo->out_color_space = OutputSpace;
    jpeg_start_decompress(cinfo);
    job->image = QImage(int(cinfo->output_width), int(cinfo->output_height), OutputFormat);
    if (job->image.isNull()) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = job->image.scanLine(int(cinfo->output_scanline));
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    return true;
}

} // namespace

QImage DecodeJpeg(const QByteArray& data, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return QImage();
    };
    if (data.isEmpty())
        return fail(QStringLiteral("no data"));

    DecodeJob job;
    job.data = &data;
    if (!runDecoding(&job)) {
        if (job.tooLarge)
            return fail(QStringLiteral("picture too large"));
        if (job.errors.message[0] == '\0')
            return fail(QStringLiteral("out of memory"));
        return fail(QString::fromLocal8Bit(job.errors.message));
    }
#if !defined(JCS_EXTENSIONS)
    job.image = job.image.convertToFormat(QImage::Format_RGB32);
#endif
    return job.image;
}

QImage LoadJpegPicture(const QString& path)
{
    return ReadOrWarn("picture", path, DecodeJpeg);
}
