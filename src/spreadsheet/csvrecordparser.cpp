/*
 * Runs a character-by-character state machine. feed() moves through the field states, append()
 * grows the current field, endField() stores or only counts it, and endRecord() hands the record
 * to the handler and resets. All state lives in members, so a record or a CRLF may straddle two
 * feed() calls; finish() is called once after the last piece.
 */
#include "spreadsheet/csvrecordparser.h"

namespace kovra::spreadsheet {

CsvRecordParser::CsvRecordParser(QChar separator, int keptFields, int characterLimit)
    : m_separator(separator), m_keptFields(keptFields), m_characterLimit(characterLimit)
{}

bool CsvRecordParser::append(QChar c)
{
    // Characters of unkept fields are dropped, but endField() still counts the field.
    if (m_fieldCount >= m_keptFields)
        return true;
    // A field may reach exactly the limit; the next character sets m_tooLong.
    if (m_field.size() >= m_characterLimit) {
        m_tooLong = true;
        return false;
    }
    m_field += c;
    return true;
}

void CsvRecordParser::endField()
{
    if (m_fieldCount < m_keptFields)
        m_fields.append(m_field);
    m_field.clear();
    ++m_fieldCount;
    m_state = State::FieldStart;
}

bool CsvRecordParser::endRecord(const RecordHandler &handler)
{
    endField();
    const bool goOn = handler(m_fields, m_fieldCount);
    m_fields.clear();
    m_fieldCount = 0;
    m_recordStarted = false;
    return goOn;
}

bool CsvRecordParser::feed(QStringView text, const RecordHandler &handler)
{
    for (const QChar c : text) {
        // The LF of a CRLF is swallowed even when it arrives at the start of the next piece.
        if (m_afterCarriageReturn) {
            m_afterCarriageReturn = false;
            if (c == u'\n')
                continue;
        }
        const bool lineBreak = c == u'\r' || c == u'\n';
        // Set before endRecord(), which clears it, so finish() ends a record only when characters
        // came after the last line break.
        m_recordStarted = true;
        switch (m_state) {
        case State::FieldStart:
        case State::Unquoted:
        // After a closing quote, a second quote is a literal quote and returns to Quoted; anything
        // else is handled as unquoted text. So "a""b" gives a"b and "ab"c gives abc. A quote
        // anywhere other than a field's start is kept as an ordinary character.
        case State::QuoteInQuoted:
            if (m_state == State::FieldStart && c == u'"') {
                m_state = State::Quoted;
            } else if (m_state == State::QuoteInQuoted && c == u'"') {
                if (!append(c))
                    return false;
                m_state = State::Quoted;
            } else if (c == m_separator) {
                endField();
            } else if (lineBreak) {
                m_afterCarriageReturn = c == u'\r';
                if (!endRecord(handler))
                    return false;
            } else {
                if (!append(c))
                    return false;
                m_state = State::Unquoted;
            }
            break;
        case State::Quoted:
            if (c == u'"')
                m_state = State::QuoteInQuoted;
            else if (!append(c))
                return false;
            break;
        }
    }
    return true;
}

bool CsvRecordParser::finish(const RecordHandler &handler)
{
    if (!m_recordStarted)
        return true;
    return endRecord(handler);
}

} // namespace kovra::spreadsheet
