#pragma once

#include <QByteArray>
#include <QImage>

namespace kovra::reportexport {

// Encodes an image as a baseline TIFF: 8-bit RGB, PackBits compressed, one strip per 16 rows,
// with the image's resolution. Qt's own image formats do not include a TIFF writer.
class TiffWriter
{
public:
    static QByteArray encode(const QImage &image);
};

} // namespace kovra::reportexport
