#pragma once

#include "report/reportlayout.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QPrinter;
class QDoubleSpinBox;
class QRadioButton;

namespace kovra::reportpreview {

class PrinterCalibration;

// "Sayfa Düzeni": paper, orientation and margins of the report's pages, in millimetres. Given a
// printer calibration it also shows the offset of each printer ("Yazıcı Kaydırma") for
// pre-printed forms, prints the calibration page with the offset entered and saves the offset of
// the chosen printer on "Tamam" (a failed save keeps the window open with the reason).
class PageSetupDialog : public QDialog
{
    Q_OBJECT

public:
    // Adjusts the printer before the calibration page goes out (tests send it to a file).
    using PrinterSetup = std::function<void(QPrinter &printer)>;

    explicit PageSetupDialog(const report::PageSetup &setup, QWidget *parent = nullptr,
                             PrinterCalibration *calibration = nullptr,
                             const QStringList &printerNames = {});

    report::PageSetup pageSetup() const;
    // The printer whose offset is shown; empty when there is none.
    QString printerName() const;
    QPointF offset() const;
    // Prints the calibration page on the chosen printer with the offset entered.
    void printCalibrationPage();
    void setPrinterSetup(PrinterSetup setup) { m_printerSetup = std::move(setup); }

    void accept() override;

private:
    void showPaper(report::PaperSize paper);
    void showOffset();

    QComboBox *m_paper;
    QDoubleSpinBox *m_width;
    QDoubleSpinBox *m_height;
    QRadioButton *m_portrait;
    QRadioButton *m_landscape;
    QDoubleSpinBox *m_left;
    QDoubleSpinBox *m_top;
    QDoubleSpinBox *m_right;
    QDoubleSpinBox *m_bottom;
    QComboBox *m_printer = nullptr;
    QDoubleSpinBox *m_offsetX = nullptr;
    QDoubleSpinBox *m_offsetY = nullptr;
    PrinterCalibration *m_calibration;
    PrinterSetup m_printerSetup;
    report::PageSetup m_setup;
};

} // namespace kovra::reportpreview
