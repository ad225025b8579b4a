#pragma once

#include "designer/designerdocument.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;

namespace kovra::designer {

// The options of the selected band: name, height, the dataset of a data band, the condition of
// a group (on its header and footer), the print condition and the options that apply to the
// band's kind (print on the first or last page, at the bottom, keep together, reprint on each
// page, start a new page, grow and shrink).
class BandPropertiesForm : public QWidget
{
    Q_OBJECT

public:
    explicit BandPropertiesForm(DesignerDocument &document, QWidget *parent = nullptr);

    void refresh();

private:
    using Setter = std::function<void(report::Band &)>;

    // Applies a change of options to the band, or to the group around a group header or footer.
    void edit(const Setter &set, bool onGroup = false);
    QCheckBox *addFlag(const QString &label, bool report::Band::*member, bool onGroup = false);
    BandPath groupPath() const;

    DesignerDocument &m_document;
    bool m_refreshing = false;
    int m_gesture = 0;
    BandPath m_gestureBand;
    QLabel *m_title;
    QLabel *m_problem;
    QFormLayout *m_form;
    QLineEdit *m_name;
    QDoubleSpinBox *m_height;
    QComboBox *m_dataset;
    QLineEdit *m_condition;
    QLineEdit *m_printWhen;
    QList<std::pair<QCheckBox *, std::function<bool(report::BandType)>>> m_flags;
    QList<std::function<void()>> m_refreshers;
};

} // namespace kovra::designer
