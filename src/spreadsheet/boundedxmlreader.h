#pragma once

#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>

namespace kovra::spreadsheet {

// A QXmlStreamReader fed from a device in small pieces, within bounds: it stops with a cause
// when the device gives more than a number of bytes in all or for one token, and refuses any
// document type declaration, so that neither an entity of the document's own nor an outside one
// is ever expanded. Memory stays within the token bound whatever the document holds.
//
//     BoundedXmlReader xml(&device, limits.partBytes, limits.tokenBytes);
//     while (xml.readNext())
//         if (xml.stream().isStartElement()) ...
//     if (xml.failed())
//         return fail(xml.errorCause());
class BoundedXmlReader
{
public:
    BoundedXmlReader(QIODevice *device, qint64 byteLimit, qint64 tokenLimit);

    // The next token; false at the end of the document or on a failure.
    bool readNext();
    QXmlStreamReader &stream() { return m_xml; }
    bool failed() const { return !m_cause.isEmpty(); }
    // Turkish, for the file's message.
    const QString &errorCause() const { return m_cause; }

    // Reads the text of the current element up to its end, its child elements' texts included;
    // false on a failure or when the text passes the character limit.
    bool readElementText(QString *text, int characterLimit);
    // Reads up to the end of the current element.
    bool skipElement();

private:
    bool fail(const QString &cause);

    QIODevice *m_device;
    qint64 m_byteLimit;
    qint64 m_tokenLimit;
    qint64 m_bytesRead = 0;
    qint64 m_bytesSinceToken = 0;
    QXmlStreamReader m_xml;
    QString m_cause;
    bool m_ended = false;
};

} // namespace kovra::spreadsheet
