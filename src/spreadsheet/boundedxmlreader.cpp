/*
 * Pulls XML tokens from a device through QXmlStreamReader, adding 64 KiB chunks only when the
 * reader reports a premature end, and counts the bytes fed against a limit for the whole part and
 * a limit for one token. Only the first failure's cause is kept, so errorCause reports the
 * earliest problem. Once the reader has failed or ended, readNext keeps returning false.
 * readElementText and skipElement expect the current token to be a start element, and they consume
 * up to its matching end by counting depth.
 */
#include "spreadsheet/boundedxmlreader.h"

namespace kovra::spreadsheet {

namespace {

constexpr qint64 xmlChunkSize = 64 * 1024;

} // namespace

BoundedXmlReader::BoundedXmlReader(QIODevice *device, qint64 byteLimit, qint64 tokenLimit)
    : m_device(device), m_byteLimit(byteLimit), m_tokenLimit(tokenLimit)
{}

bool BoundedXmlReader::readNext()
{
    // Keeps returning false after the end or a failure, so callers may loop on readNext without
    // checking state first.
    if (m_ended || failed())
        return false;
    for (;;) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token == QXmlStreamReader::DTD)
            return fail(QStringLiteral("XML belge türü tanımı (DTD) içeriyor"));
        if (token == QXmlStreamReader::EndDocument) {
            m_ended = true;
            return false;
        }
        // Any complete token resets the per-token count, so the token limit measures the bytes fed
        // since the last token.
        if (token != QXmlStreamReader::Invalid) {
            m_bytesSinceToken = 0;
            return true;
        }
        // Only a premature end means more input is needed; any other error is malformed XML and
        // fails with its line.
        if (m_xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            return fail(QStringLiteral("XML bozuk (%1. satır: %2)")
                            .arg(m_xml.lineNumber())
                            .arg(m_xml.errorString()));

        const QByteArray chunk = m_device->read(xmlChunkSize);
        // An empty read before the device's end is a read error; an empty read at its end means
        // the document stopped early.
        if (chunk.isEmpty()) {
            if (!m_device->atEnd())
                return fail(QStringLiteral("sıkıştırılmış veri okunamadı (%1)")
                                .arg(m_device->errorString()));
            return fail(QStringLiteral("XML yarıda kesilmiş"));
        }
        m_bytesRead += chunk.size();
        m_bytesSinceToken += chunk.size();
        // The limits are reported in MB by shifting: a 64 MiB limit, 67108864 >> 20, shows as 64.
        if (m_bytesRead > m_byteLimit)
            return fail(QStringLiteral("bir bölümü açıldığında %1 MB sınırını aşıyor")
                            .arg(m_byteLimit >> 20));
        // With a 1 MiB token limit, 16 chunks of 64 KiB without a token (1048576 bytes) pass, and
        // the 17th chunk fails.
        if (m_bytesSinceToken > m_tokenLimit)
            return fail(
                QStringLiteral("tek bir XML öğesi %1 MB sınırını aşıyor").arg(m_tokenLimit >> 20));
        m_xml.addData(chunk);
    }
}

bool BoundedXmlReader::readElementText(QString *text, int characterLimit)
{
    text->clear();
    // Depth starts at 1 for the start element already read, so the matching end element brings it
    // to 0.
    int depth = 1;
    while (readNext()) {
        if (m_xml.isStartElement()) {
            ++depth;
        } else if (m_xml.isEndElement()) {
            if (--depth == 0)
                return true;
        } else if (m_xml.isCharacters()) {
            // Checked before appending, so the text never grows past the limit, counted in UTF-16
            // units.
            if (text->size() + m_xml.text().size() > characterLimit)
                return fail(QStringLiteral("bir hücresi %1 karakteri aşıyor").arg(characterLimit));
            text->append(m_xml.text());
        }
    }
    // readNext stopped before the element closed; fail keeps any earlier cause, such as a limit,
    // over this one.
    return fail(QStringLiteral("XML yarıda kesilmiş"));
}

bool BoundedXmlReader::skipElement()
{
    int depth = 1;
    while (readNext()) {
        if (m_xml.isStartElement())
            ++depth;
        else if (m_xml.isEndElement() && --depth == 0)
            return true;
    }
    return fail(QStringLiteral("XML yarıda kesilmiş"));
}

bool BoundedXmlReader::fail(const QString &cause)
{
    if (m_cause.isEmpty())
        m_cause = cause;
    return false;
}

} // namespace kovra::spreadsheet
