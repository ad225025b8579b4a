/*
 * Maps a background picture onto the paper with a similarity transform (shift, uniform scale and
 * turn) built from the two pairs of reference points, and derives the scale alone from the same
 * pairs. fitToWidth resets both pairs to a default placement that is not turned, and equality
 * compares the source bytes, file name and placement but not the decoded image.
 */
#include "report/formbackground.h"

#include <QLineF>

namespace kovra::report {

QTransform FormBackground::pictureToPaper() const
{
    const QLineF picture(picturePoints[0], picturePoints[1]);
    const QLineF paper(paperPoints[0], paperPoints[1]);
    if (picture.length() <= 0)
        return QTransform();
    // With picture points (0,0) and (1000,0) tied to paper (0,0) and (200,0), factor is 0.2, so
    // pixel (500,0) lands at (100,0) mm.
    const double factor = paper.length() / picture.length();
    const double turn = picture.angleTo(paper); // degrees, counter-clockwise on screen
    QTransform transform;
    transform.translate(paperPoints[0].x(), paperPoints[0].y());
    // The steps apply to a point from the last one back: shift picture point 0 to the origin,
    // scale, turn, then move to paper point 0. QLineF angles run counter-clockwise on screen while
    // QTransform::rotate turns clockwise for positive angles, hence the minus sign.
    transform.rotate(-turn);
    transform.scale(factor, factor);
    transform.translate(-picturePoints[0].x(), -picturePoints[0].y());
    return transform;
}

double FormBackground::scale() const
{
    const double picture = QLineF(picturePoints[0], picturePoints[1]).length();
    // Coinciding picture points give 1.0, matching the identity that pictureToPaper returns in
    // that case.
    return picture > 0 ? QLineF(paperPoints[0], paperPoints[1]).length() / picture : 1.0;
}

void FormBackground::fitToWidth(QSize pictureSize, double paperWidth)
{
    picturePoints[0] = QPointF(0, 0);
    picturePoints[1] = QPointF(pictureSize.width(), 0);
    paperPoints[0] = QPointF(0, 0);
    paperPoints[1] = QPointF(paperWidth, 0);
}

bool FormBackground::operator==(const FormBackground &other) const
{
    // The image is left out because it is decoded from data or the file.
    return file == other.file && data == other.data && picturePoints[0] == other.picturePoints[0] &&
           picturePoints[1] == other.picturePoints[1] && paperPoints[0] == other.paperPoints[0] &&
           paperPoints[1] == other.paperPoints[1] && opacity == other.opacity;
}

} // namespace kovra::report
