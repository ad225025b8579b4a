/*
 * Checks the column number given for each field, then reads a row range of the first sheet through
 * the SheetReader. Each field's cell is converted with ImportValue, and the row's values go to the
 * caller's handler before the next row is read. The visitor lambda passed to readRows does all the
 * per-row work. It captures the local result so that a stop it causes (a bad cell, a refused card,
 * a cancel) is told apart from a reader failure, since readRows returns true when the visitor
 * stops it. m_errorString and m_handledRows are reset at each run and read afterwards.
 */
#include "spreadsheet/sheetimport.h"

#include <QDir>

#include <algorithm>

namespace kovra::spreadsheet {

const QString SheetImport::missingCountMessage =
    QStringLiteral("Aktarım Yapılacak Kayıt Sayısını Seçiniz !");
const QString SheetImport::doneMessage = QStringLiteral("Aktarım İşlemi Tamamlandı.");

QString SheetImport::label(const Field &field)
{
    return field.name + QStringLiteral(" Kolon No");
}

// The fourth value is the window's default column and the fifth its lowest; code and name take at
// least 1, the rest may be 0 for none.
QVector<SheetImport::Field> SheetImport::productFields()
{
    using Kind = ImportValue::Kind;
    return {
        {QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu"), Kind::Text, 1, 1},
        {QStringLiteral("STOK_ADI"), QStringLiteral("Stok Adı"), Kind::Text, 2, 1},
        {QStringLiteral("KDV"), QStringLiteral("Kdv Oranı"), Kind::WholeNumber, 3, 0},
        {QStringLiteral("BIRIM"), QStringLiteral("Birim"), Kind::Text, 4, 0},
        {QStringLiteral("BIRIM_FIYAT"), QStringLiteral("Birim Fiyat"), Kind::Decimal, 5, 0},
        {QStringLiteral("OZEL_ALAN"), QStringLiteral("Özel Alan"), Kind::Text, 6, 0},
    };
}

QVector<SheetImport::Field> SheetImport::customerFields()
{
    using Kind = ImportValue::Kind;
    return {
        {QStringLiteral("UNVANI"), QStringLiteral("Ünvanı Kodu"), Kind::Text, 1, 1},
        {QStringLiteral("ADRES_1"), QStringLiteral("Adres"), Kind::Text, 2, 1},
        {QStringLiteral("ADRES_2"), QStringLiteral("Adres Devamı"), Kind::Text, 3, 0},
        {QStringLiteral("VERGI_DAIRESI"), QStringLiteral("Vergi Dairesi"), Kind::Text, 4, 0},
        {QStringLiteral("VERGI_NO"), QStringLiteral("Vergi No"), Kind::Text, 5, 0},
    };
}

SheetImport::SheetImport(SheetReader &reader, QVector<Field> fields, QVector<int> columns)
    : m_reader(reader), m_fields(std::move(fields)), m_columns(std::move(columns))
{}

QString SheetImport::rowFailure(int sheetRow, const QString &cause) const
{
    return QStringLiteral("\"%1\" dosyasının %2. satırı aktarılamadı: %3")
        .arg(QDir::toNativeSeparators(m_reader.path()))
        .arg(sheetRow)
        .arg(cause);
}

SheetImport::Result SheetImport::run(int firstRow, int lastRow, const RowHandler &handle,
                                     const Progress &progress)
{
    m_errorString.clear();
    m_handledRows = 0;
    if (m_columns.size() != m_fields.size()) {
        m_errorString = QStringLiteral("Aktarılacak her alanın kolon numarası verilmeli.");
        return Result::Failed;
    }
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        if (m_columns[i] < 1) {
            m_errorString = QStringLiteral("%1 geçersiz: %2. Kolon numaraları 1'den başlar.")
                                .arg(label(m_fields[i]))
                                .arg(m_columns[i]);
            return Result::Failed;
        }
    }
    // A range starting before row 1 or ending before it starts is no error: Done with no row read
    // and handledRows() 0.
    if (firstRow < 1 || lastRow < firstRow)
        return Result::Done;

    // The reader is asked for every column up to the highest number: for columns {1, 2, 5} it
    // returns cells 0 to 4.
    const int columnCount = *std::max_element(m_columns.cbegin(), m_columns.cend());
    const int total = lastRow - firstRow + 1;
    Result result = Result::Done;
    QVector<QVariant> values(m_fields.size());
    const auto visit = [&](int row, const QVector<CellValue> &cells) {
        // readRows counts from 0, messages and the handler from 1: row 0 is sheet row 1.
        const int sheetRow = row + 1;
        for (qsizetype i = 0; i < m_fields.size(); ++i) {
            // Past the end of the row vector value() yields an empty cell, which matches the
            // reader's rule for short rows.
            const CellValue cell = cells.value(m_columns[i] - 1);
            const std::optional<QVariant> value = ImportValue::of(cell, m_fields[i].kind);
            if (!value) {
                const QString kind = m_fields[i].kind == ImportValue::Kind::WholeNumber
                                         ? QStringLiteral("tam sayı")
                                         : QStringLiteral("sayı");
                m_errorString =
                    rowFailure(sheetRow, QStringLiteral("%1. kolondaki (%2) \"%3\" bir %4 değil.")
                                             .arg(m_columns[i])
                                             .arg(m_fields[i].name, ImportValue::text(cell), kind));
                result = Result::Failed;
                return false;
            }
            values[i] = *value;
        }
        QString error;
        if (!handle(sheetRow, values, &error)) {
            m_errorString = rowFailure(sheetRow, error);
            result = Result::Failed;
            return false;
        }
        // Counted only after the handler accepted the row, so handledRows() is the number of cards
        // posted.
        ++m_handledRows;
        if (progress && !progress(m_handledRows, total)) {
            result = Result::Cancelled;
            return false;
        }
        return true;
    };
    // Sheet 0 and the 1-based range shifted down by one: rows 3 to 7 become 2 to 6, and total is
    // 5.
    if (!m_reader.readRows(0, firstRow - 1, lastRow - 1, columnCount, visit)) {
        m_errorString = m_reader.errorString();
        return Result::Failed;
    }
    return result;
}

} // namespace kovra::spreadsheet
