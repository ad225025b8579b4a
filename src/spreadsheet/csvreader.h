#pragma once

#include "spreadsheet/sheetreader.h"

#include <QChar>

namespace kovra::spreadsheet {

// A CSV file as one sheet of text cells. Opening reads the file through once to tell its
// encoding: UTF-8 (with or without a byte order mark) when every byte sequence is valid UTF-8,
// Windows code page 1254 otherwise. The separator is ";" or ",", whichever splits the first
// lines into the same number of fields (";" when both or neither do, as Turkish Excel writes
// ";"). Fields may be quoted with '"', with "" for a quote and line breaks inside; a row is a
// record, so a quoted line break does not start a new row. A file with NUL bytes is no text file
// and is refused.
class CsvReader : public SheetReader
{
public:
    enum class Encoding { Utf8, Cp1254 };

    CsvReader(const QString &path, const Limits &limits);

    // On failure errorString() tells why.
    bool open();
    Encoding encoding() const { return m_encoding; }
    QChar separator() const { return m_separator; }

    // One sheet named after the file.
    QStringList sheetNames() override;
    bool readRows(int sheet, int first, int last, int columnCount,
                  const RowVisitor &visit) override;

private:
    Encoding m_encoding = Encoding::Utf8;
    bool m_byteOrderMark = false;
    QChar m_separator = u';';
};

} // namespace kovra::spreadsheet
