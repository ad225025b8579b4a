#pragma once

#include <QPointF>
#include <QString>

namespace kovra::reportpreview {

// How far each printer puts its print off the place asked for, kept per printer name in
// Ayarlar/Yazici.ini beside the program (section = printer name, keys `X_KAYMA` and `Y_KAYMA` in
// millimetres with a decimal point). Printing adds the offset to everything it prints, so that
// values land in the boxes of a pre-printed form. Every call reads or writes the file afresh.
//
//   PrinterCalibration calibration(PrinterCalibration::programFile());
//   calibration.setOffset(QStringLiteral("Epson LQ-350"), {1.5, -2}, &error);
//   PagePrinter::print(report, 0, printer, calibration.offset(printer.printerName()));
class PrinterCalibration
{
public:
    static constexpr double limit = 50.0; // mm either way; larger offsets are refused

    explicit PrinterCalibration(QString path);
    // Ayarlar/Yazici.ini beside the running program.
    static QString programFile();

    QString path() const { return m_path; }
    // (0, 0) for a printer without an entry, an empty name (a PDF file) or an unreadable value.
    QPointF offset(const QString &printerName) const;
    // False with the reason (Turkish) when the name is empty, an offset is beyond the limit or
    // the file cannot be written.
    bool setOffset(const QString &printerName, const QPointF &offset, QString *error);

private:
    QString m_path;
};

} // namespace kovra::reportpreview
