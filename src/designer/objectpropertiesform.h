#pragma once

#include "designer/designerdocument.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace kovra::designer {

class ColorButton;
class ExpressionEdit;

// The properties of the selected objects: position and size in mm, text or expression, font,
// alignment, frame and fill, number and date format with a sample, picture, barcode and print
// condition. With several objects selected it shows the first one's values (a check box whose
// objects differ shows neither state) and an edit applies to all of them. Each edit is one
// undo step; steps of a spin box in a row merge.
class ObjectPropertiesForm : public QWidget
{
    Q_OBJECT

public:
    explicit ObjectPropertiesForm(DesignerDocument &document, QWidget *parent = nullptr);

    void refresh();
    // Puts the focus on the text, for Enter or a double click on the page.
    void focusText();

private:
    using Getter = std::function<QVariant(const report::ReportObject &)>;
    using Setter = std::function<void(report::ReportObject &, const QVariant &)>;

    void edit(const QString &text, const Setter &set, const QVariant &value, int mergeKey = 0);
    QDoubleSpinBox *addNumber(QFormLayout *form, const QString &label, const QString &suffix,
                              double minimum, double maximum, Getter get, Setter set);
    QCheckBox *addFlag(const QString &label, Getter get, Setter set);
    QComboBox *addChoice(QFormLayout *form, const QString &label,
                         const QList<std::pair<QString, QVariant>> &choices, Getter get,
                         Setter set);
    QLineEdit *addLine(QFormLayout *form, const QString &label, Getter get, Setter set);
    ColorButton *addColor(QFormLayout *form, const QString &label, bool noneAllowed, Getter get,
                          Setter set);
    QComboBox *addPattern(QFormLayout *form, const QString &label, const QStringList &patterns,
                          Getter get, Setter set);
    void loadPicture();
    void showSample();

    DesignerDocument &m_document;
    bool m_refreshing = false;
    int m_nextMergeKey = 1000;
    QList<std::function<void(const QList<report::ReportObject> &)>> m_refreshers;

    QLabel *m_title;
    QGroupBox *m_textGroup;
    QGroupBox *m_fontGroup;
    QGroupBox *m_frameGroup;
    QGroupBox *m_formatGroup;
    QGroupBox *m_pictureGroup;
    QGroupBox *m_barcodeGroup;
    QFormLayout *m_frameForm;
    QWidget *m_frameSides;
    QWidget *m_fillRow;
    ExpressionEdit *m_text;
    QLabel *m_problem;
    QComboBox *m_numberFormat;
    QLabel *m_sample;
    QLabel *m_pictureInfo;
};

} // namespace kovra::designer
