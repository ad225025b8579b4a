/*
 * Builds a BIFF8 record body field by field: each writer appends its little-endian bytes to m_data
 * and returns the record for chaining, and encoded() then puts the 4-byte header of type and body
 * length in front.
 */
#include "spreadsheet/biffrecord.h"

#include <QtEndian>

#include <cstring>

namespace kovra::spreadsheet {

BiffRecord::BiffRecord(quint16 type) : m_type(type) {}

BiffRecord &BiffRecord::u8(quint8 value)
{
    m_data.append(char(value));
    return *this;
}

BiffRecord &BiffRecord::u16(quint16 value)
{
    char buffer[2];
    qToLittleEndian(value, buffer);
    m_data.append(buffer, 2);
    return *this;
}

BiffRecord &BiffRecord::u32(quint32 value)
{
    char buffer[4];
    qToLittleEndian(value, buffer);
    m_data.append(buffer, 4);
    return *this;
}

BiffRecord &BiffRecord::f64(double value)
{
    quint64 bits;
    // Copying the bytes reinterprets the IEEE double without breaking aliasing rules.
    std::memcpy(&bits, &value, sizeof bits);
    char buffer[8];
    qToLittleEndian(bits, buffer);
    m_data.append(buffer, 8);
    return *this;
}

BiffRecord &BiffRecord::bytes(const QByteArray &value)
{
    m_data.append(value);
    return *this;
}

BiffRecord &BiffRecord::shortString(const QString &value)
{
    // The count is one byte, so at most 255 characters are kept. "Fatura" gives 6, flag 0 and six
    // bytes, while a name containing Ş (above 0xFF) gets flag 1 and two bytes per character.
    const QString text = value.left(255);
    const bool oneByte = fitsInOneByte(text);
    u8(quint8(text.size()));
    u8(oneByte ? 0 : 1);
    return bytes(characters(text, oneByte));
}

BiffRecord &BiffRecord::longString(const QString &value)
{
    const bool oneByte = fitsInOneByte(value);
    u16(quint16(value.size()));
    u8(oneByte ? 0 : 1);
    return bytes(characters(value, oneByte));
}

QByteArray BiffRecord::encoded() const
{
    Q_ASSERT(m_data.size() <= maximumDataSize);
    QByteArray result;
    result.reserve(4 + m_data.size());
    char header[4];
    qToLittleEndian(m_type, header);
    qToLittleEndian(quint16(m_data.size()), header + 2);
    result.append(header, 4);
    result.append(m_data);
    return result;
}

bool BiffRecord::fitsInOneByte(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

QByteArray BiffRecord::characters(const QString &text, bool oneByte)
{
    QByteArray result;
    result.reserve(text.size() * (oneByte ? 1 : 2));
    for (const QChar c : text) {
        // Low byte first, then the high byte, which gives UTF-16LE when oneByte is false.
        result.append(char(c.unicode() & 0xFF));
        if (!oneByte)
            result.append(char(c.unicode() >> 8));
    }
    return result;
}

} // namespace kovra::spreadsheet
