#pragma once

#include "designer/designerdocument.h"

#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace kovra::designer {

// The page: the layout's name, paper, orientation and margins; and the form background, the
// scan of a pre-printed form laid under the page on screen only: its picture, opacity, width
// on paper and two reference points, each a pixel of the picture (typed, or picked by a click
// on the page) and where it lies on the paper in mm.
class PagePropertiesForm : public QWidget
{
    Q_OBJECT

public:
    explicit PagePropertiesForm(DesignerDocument &document, QWidget *parent = nullptr);

    void refresh();
    // Sets a reference point's pixel on the picture.
    void setPicturePoint(int which, QPointF picturePoint);
    // Loads a picture as the form background, fitted to the paper's width.
    bool loadFormPicture(const QString &path, QString *error);
    // Asks for a picture file and loads it; a failure is shown.
    void choosePicture();

signals:
    // The user asks to pick reference point `which` on the page.
    void pickRequested(int which);

private:
    void editPage(const std::function<void(report::PageSetup &, QString &)> &change);
    void editForm(const std::function<void(report::FormBackground &)> &change);
    QDoubleSpinBox *number(const QString &accessibleName, const QString &suffix, double minimum,
                           double maximum);

    DesignerDocument &m_document;
    bool m_refreshing = false;
    QLineEdit *m_name;
    QComboBox *m_paper;
    QComboBox *m_orientation;
    QFormLayout *m_pageForm;
    QDoubleSpinBox *m_width;
    QDoubleSpinBox *m_height;
    QDoubleSpinBox *m_margins[4];
    QWidget *m_formDetails;
    QLabel *m_formInfo;
    QPushButton *m_remove;
    QSlider *m_opacity;
    QLabel *m_opacityText;
    QDoubleSpinBox *m_formWidth;
    QDoubleSpinBox *m_picture[2][2];
    QDoubleSpinBox *m_paperPoint[2][2];
};

} // namespace kovra::designer
