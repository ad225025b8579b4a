#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QTransform>

namespace kovra::report {

// A scan or photo of a pre-printed form laid under the page on screen, so that fields can be
// placed over it; it is never printed or exported. Two reference points tie the picture to the
// paper: the picture's pixel picturePoints[i] lies at paperPoints[i], in mm from the paper's top
// left corner. Scale and a small turn of a skewed scan follow from the two pairs.
struct FormBackground
{
    QString file;    // beside the layout; empty when the picture is embedded in the layout
    QByteArray data; // the picture file's bytes, as read
    QImage image;    // data decoded; null when the file is missing or unreadable
    QPointF picturePoints[2];
    QPointF paperPoints[2];
    double opacity = 0.5;

    bool isEmpty() const { return file.isEmpty() && data.isEmpty(); }
    // Picture pixels to paper mm; the identity when the picture points coincide.
    QTransform pictureToPaper() const;
    // Paper mm per picture pixel.
    double scale() const;

    // Fits a picture of the given pixel size to the paper's width from its top left corner,
    // taking the picture's top corners as the reference points.
    void fitToWidth(QSize pictureSize, double paperWidth);

    bool operator==(const FormBackground &other) const;
};

} // namespace kovra::report
