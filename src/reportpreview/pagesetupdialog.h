#pragma once

#include "report/reportlayout.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace kovra::reportpreview {

// "Sayfa Düzeni": paper, orientation and margins of the report's pages, in millimetres.
class PageSetupDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PageSetupDialog(const report::PageSetup &setup, QWidget *parent = nullptr);

    report::PageSetup pageSetup() const;

private:
    void showPaper(report::PaperSize paper);

    QComboBox *m_paper;
    QDoubleSpinBox *m_width;
    QDoubleSpinBox *m_height;
    QRadioButton *m_portrait;
    QRadioButton *m_landscape;
    QDoubleSpinBox *m_left;
    QDoubleSpinBox *m_top;
    QDoubleSpinBox *m_right;
    QDoubleSpinBox *m_bottom;
    report::PageSetup m_setup;
};

} // namespace kovra::reportpreview
