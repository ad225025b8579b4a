#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace kovra::spreadsheet {

// The body of one BIFF8 record, built from little-endian fields.
class BiffRecord
{
public:
    // Longest body of a record; longer data goes on in CONTINUE records.
    static constexpr int maximumDataSize = 8224;

    explicit BiffRecord(quint16 type);

    BiffRecord &u8(quint8 value);
    BiffRecord &u16(quint16 value);
    BiffRecord &u32(quint32 value);
    BiffRecord &f64(double value);
    BiffRecord &bytes(const QByteArray &value);
    // Unicode string with an 8-bit character count (sheet and font names).
    BiffRecord &shortString(const QString &value);
    // Unicode string with a 16-bit character count (number formats).
    BiffRecord &longString(const QString &value);

    quint16 type() const { return m_type; }
    const QByteArray &data() const { return m_data; }

    // Header and body as they go into the stream.
    QByteArray encoded() const;

    // Whether the text fits into one byte per character (ISO 8859-1); otherwise it is written
    // as UTF-16LE.
    static bool fitsInOneByte(const QString &text);
    static QByteArray characters(const QString &text, bool oneByte);

private:
    quint16 m_type;
    QByteArray m_data;
};

} // namespace kovra::spreadsheet
