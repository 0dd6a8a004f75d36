// JpegFile.cpp: libjpeg compression into memory.
#include "JpegFile.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <jpeglib.h>

QByteArray JpegBytes(const QImage& picture, int quality, const QByteArray& comment)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);

    jpeg_compress_struct cinfo {};
    jpeg_error_mgr errors {};
    cinfo.err = jpeg_std_error(&errors); // a failure ends the tool with libjpeg's message
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);

    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_set_colorspace(&cinfo, JCS_YCbCr);
    cinfo.comp_info[0].h_samp_factor = 2; // luminance 2 × 2 against each chroma component
    cinfo.comp_info[0].v_samp_factor = 2;
    for (int c = 1; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    cinfo.restart_interval = 0;
    cinfo.optimize_coding = TRUE;
    cinfo.dct_method = JDCT_ISLOW; // exact integer arithmetic, whatever SIMD the machine has
    cinfo.write_JFIF_header = TRUE;
    cinfo.JFIF_major_version = 1;
    cinfo.JFIF_minor_version = 1;
    cinfo.density_unit = 1; // dots per inch
    cinfo.X_density = 72;
    cinfo.Y_density = 72;

    jpeg_start_compress(&cinfo, TRUE);
    static const unsigned char exif[] = {'E', 'x', 'i', 'f', 0, 0};
    jpeg_write_marker(&cinfo, JPEG_APP0 + 1, exif, sizeof exif);
    jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET*>(comment.constData()),
                      unsigned(comment.size()));
    while (cinfo.next_scanline < cinfo.image_height) {
        auto* row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return out;
}

QByteArray JpegBytesOfLength(const QImage& picture, qsizetype length, const QByteArray& comment)
{
    constexpr qsizetype LongestComment = 65533; // a marker segment's length field is 16 bits
    for (int quality = 100; quality >= 1; --quality) {
        const qsizetype size = JpegBytes(picture, quality, comment).size();
        const qsizetype padding = length - size;
        if (padding >= 0 && comment.size() + padding <= LongestComment)
            return JpegBytes(picture, quality, comment + QByteArray(padding, ' '));
    }
    throw std::runtime_error("no JPEG quality gives a stream of " + std::to_string(length) + " bytes");
}
