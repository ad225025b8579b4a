/*
 * Reads and writes per-printer offsets in an INI file: each printer name is a section with one key
 * per axis, in millimetres written with one decimal. Every call opens the file anew, so nothing is
 * cached between calls and an edit made by hand is seen on the next read.
 */
#include "reportpreview/printercalibration.h"

#include "ini/inifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace kovra::reportpreview {

namespace {

const QString xKey = QStringLiteral("X_KAYMA");
const QString yKey = QStringLiteral("Y_KAYMA");

double millimetres(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Anything unparsable, infinite, NaN or beyond ±limit reads as 0, so a stored "75" or "abc"
    // gives no offset on that axis.
    return ok && std::isfinite(value) && std::abs(value) <= PrinterCalibration::limit ? value : 0.0;
}

} // namespace

PrinterCalibration::PrinterCalibration(QString path) : m_path(std::move(path)) {}

QString PrinterCalibration::programFile()
{
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("Ayarlar/Yazici.ini"));
}

QPointF PrinterCalibration::offset(const QString &printerName) const
{
    // An empty name returns (0, 0) without opening the file.
    if (printerName.isEmpty())
        return {};
    const ini::IniFile file(m_path);
    return {millimetres(file.value(printerName, xKey)), millimetres(file.value(printerName, yKey))};
}

bool PrinterCalibration::setOffset(const QString &printerName, const QPointF &offset,
                                   QString *error)
{
    if (printerName.isEmpty()) {
        *error = QStringLiteral("Kaydırma bir yazıcı için kaydedilir; yazıcı seçilmedi.");
        return false;
    }
    if (!std::isfinite(offset.x()) || !std::isfinite(offset.y()) || std::abs(offset.x()) > limit ||
        std::abs(offset.y()) > limit) {
        *error = QStringLiteral("Kaydırma en çok %1 mm olabilir.").arg(limit);
        return false;
    }
    // Creates the folder first, so a first save works where the folder does not exist yet.
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) {
        *error =
            QStringLiteral("\"%1\" klasörü oluşturulamadı.").arg(QFileInfo(m_path).absolutePath());
        return false;
    }
    ini::IniFile file(m_path);
    // One decimal with a point: an offset of (1.5, -2) is written as "1.5" and "-2.0".
    if (!file.setValue(printerName, xKey, QString::number(offset.x(), 'f', 1)) ||
        !file.setValue(printerName, yKey, QString::number(offset.y(), 'f', 1))) {
        *error = QStringLiteral("Yazıcı ayarı kaydedilemedi: %1").arg(file.errorString());
        return false;
    }
    return true;
}

} // namespace kovra::reportpreview
