#pragma once

#include <QString>
#include <QStringView>
#include <QVector>

#include <functional>

namespace kovra::spreadsheet {

// Splits CSV text, fed in pieces, into records of fields. A field that starts with '"' is quoted:
// "" inside it is one quote, and separators and line breaks are part of it; text after its
// closing quote is taken as it is. CRLF, LF and CR end a record. Only the first keptFields
// fields of a record are kept, each up to a character limit; the others are counted.
class CsvRecordParser
{
public:
    // Called with each record's kept fields and its number of fields; returning false stops.
    using RecordHandler = std::function<bool(const QVector<QString> &fields, int fieldCount)>;

    CsvRecordParser(QChar separator, int keptFields, int characterLimit);

    // False when the handler stopped or a kept field passed the limit (see tooLong()).
    bool feed(QStringView text, const RecordHandler &handler);
    // Ends the last record when the text does not end with a line break.
    bool finish(const RecordHandler &handler);
    bool tooLong() const { return m_tooLong; }

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };

    bool append(QChar c);
    void endField();
    bool endRecord(const RecordHandler &handler);

    QChar m_separator;
    int m_keptFields;
    int m_characterLimit;
    State m_state = State::FieldStart;
    bool m_afterCarriageReturn = false;
    bool m_recordStarted = false;
    bool m_tooLong = false;
    int m_fieldCount = 0;
    QString m_field;
    QVector<QString> m_fields;
};

} // namespace kovra::spreadsheet
