/*
 * Tests SheetImport against a ten-row, semicolon-separated product sheet that SetUp writes and
 * opens through SheetFile. The run helper maps six one-based column numbers onto the product
 * fields. It hands each converted row to a store callback, which can refuse one chosen row, and
 * records which rows and codes got through. The tests cover the row range, the error texts for
 * conversion, store and column failures, cancelling from the progress callback, and the field
 * tables in their form order.
 */
#include "spreadsheet/sheetfile.h"
#include "spreadsheet/sheetimport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/qstringprinter.h"

namespace kovra::spreadsheet {
namespace {

// A product sheet of ten rows: row r has the code "K<r>" and the price r,50.
class SheetImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path = m_dir.filePath(QStringLiteral("urunler.csv"));
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each line carries six fields because of the trailing semicolon, the last one empty; row
        // 3, for example, reads K3, Ürün 3, 18, Adet, 3,50 and an empty field.
        for (int row = 1; row <= 10; ++row)
            file.write(QStringLiteral("K%1;Ürün %1;18;Adet;%1,50;\r\n").arg(row).toUtf8());
        file.close();
        QString error;
        // The file is closed before it is opened again, so its buffered contents are flushed and
        // the reader sees every row; a failing ASSERT here stops the test before any case runs.
        m_reader = SheetFile::open(m_path, &error);
        ASSERT_TRUE(m_reader) << error.toStdString();
    }

    // The sheet rows handed over and the codes they carried.
    struct Run
    {
        SheetImport::Result result;
        QVector<int> rows;
        QStringList codes;
        QString error;
    };

    // columns gives, for each product field in order, the sheet column to read, counted from 1;
    // failAtRow 0 lets the store accept every row, since sheet rows start at 1.
    Run run(int firstRow, int lastRow, QVector<int> columns = {1, 2, 3, 4, 5, 6}, int failAtRow = 0)
    {
        Run outcome;
        SheetImport import(*m_reader, SheetImport::productFields(), columns);
        outcome.result = import.run(
            firstRow, lastRow, [&](int row, const QVector<QVariant> &values, QString *error) {
                // Refusing with an error text lets the tests check that SheetImport puts the
                // store's own message into its error string.
                if (row == failAtRow) {
                    *error = QStringLiteral("attempt to store duplicate value");
                    return false;
                }
                outcome.rows << row;
                // values[0] is the first product field, the stock code, in the order that
                // productFields lists.
                outcome.codes << values[0].toString();
                return true;
            });
        outcome.error = import.errorString();
        // Checked on every run: handledRows counts only rows the store accepted, so a refused row
        // is not counted.
        EXPECT_EQ(import.handledRows(), outcome.rows.size());
        return outcome;
    }

    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<SheetReader> m_reader;
};

TEST_F(SheetImportTest, TheRecordCountIsTheLastSheetRowRead)
{
    const struct
    {
        int firstRow, lastRow;
        QVector<int> rows;
    } cases[] = {
        {1, 1, {1}},
        {2, 10, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {5, 3, {}},
        {9, 12, {9, 10, 11, 12}},
    };
    // The last row read is lastRow even past the end of the file, so 9..12 hands over rows 11 and
    // 12; a first row after the last hands over nothing and still ends Done.
    for (const auto &x : cases) {
        const Run outcome = run(x.firstRow, x.lastRow);
        EXPECT_EQ(outcome.result, SheetImport::Result::Done) << outcome.error.toStdString();
        EXPECT_EQ(outcome.rows, x.rows) << x.firstRow << ".." << x.lastRow;
    }
    // Rows 11 and 12 lie beyond the ten written rows, so their code field converts to an empty
    // text.
    EXPECT_EQ(run(9, 12).codes,
              QStringList({QStringLiteral("K9"), QStringLiteral("K10"), QString(), QString()}));
    // Only a positive count is chosen; zero and negative counts are not.
    EXPECT_FALSE(SheetImport::isCountChosen(0));
    EXPECT_FALSE(SheetImport::isCountChosen(-3));
    EXPECT_TRUE(SheetImport::isCountChosen(1));
}

TEST_F(SheetImportTest, FailuresNameTheRowTheColumnAndTheCell)
{
    // The unit column read as the VAT rate: row 1's "Adet" is no whole number.
    Run outcome = run(1, 10, {1, 2, 4, 4, 5, 6});
    // With {1, 2, 4, 4, 5, 6} the third field, the VAT rate, reads column 4, where row 1 holds
    // "Adet". Conversion fails before the store callback runs, and the message names the file, row
    // 1, column 4 and the field's label.
    EXPECT_EQ(outcome.result, SheetImport::Result::Failed);
    EXPECT_TRUE(outcome.rows.isEmpty()) << "a row that cannot be converted is never handed over";
    EXPECT_EQ(outcome.error,
              QStringLiteral("\"%1\" dosyasının 1. satırı aktarılamadı: 4. kolondaki "
                             "(Kdv Oranı) \"Adet\" bir tam sayı değil.")
                  .arg(m_path));

    // The store refuses row 4: rows 2 and 3 stay handed over, nothing after row 4 is read.
    outcome = run(2, 10, {1, 2, 3, 4, 5, 6}, 4);
    // Starting at row 2 and refusing row 4 leaves rows 2 and 3 accepted; the store's text follows
    // the row number in the message, and rows 5 to 10 are never read.
    EXPECT_EQ(outcome.result, SheetImport::Result::Failed);
    EXPECT_EQ(outcome.rows, QVector<int>({2, 3}));
    EXPECT_EQ(outcome.error,
              QStringLiteral("\"%1\" dosyasının 4. satırı aktarılamadı: attempt to store duplicate "
                             "value")
                  .arg(m_path));

    // A column number below 1 is refused before any row is read.
    outcome = run(1, 10, {1, 2, 0, 4, 5, 6});
    // The message names the field by its label and repeats the refused number 0.
    EXPECT_EQ(outcome.result, SheetImport::Result::Failed);
    EXPECT_TRUE(outcome.rows.isEmpty());
    EXPECT_EQ(outcome.error,
              QStringLiteral("Kdv Oranı Kolon No geçersiz: 0. Kolon numaraları 1'den başlar."));
}

TEST_F(SheetImportTest, ACancelStopsAfterTheRowInHand)
{
    SheetImport import(*m_reader, SheetImport::productFields(), {1, 2, 3, 4, 5, 6});
    QVector<int> rows;
    QVector<int> totals;
    // The fourth argument is a progress callback given the rows done and the total; returning
    // false cancels the run.
    const auto result = import.run(
        1, 10,
        [&](int row, const QVector<QVariant> &, QString *) {
            rows << row;
            return true;
        },
        [&](int done, int total) {
            totals << total;
            // It is called once per handed row, after that row: done takes 1, 2, 3 and returns
            // false at 3. So three rows go through, and each of the three totals is 10, the rows 1
            // to 10.
            return done < 3;
        });
    EXPECT_EQ(result, SheetImport::Result::Cancelled);
    EXPECT_EQ(rows, QVector<int>({1, 2, 3}));
    EXPECT_EQ(totals, QVector<int>({10, 10, 10}));
    // A cancel is not a failure, so no error text is set.
    EXPECT_TRUE(import.errorString().isEmpty());
}

TEST(SheetImportFieldsTest, TheWindowsFieldsInTabOrder)
{
    QStringList product;
    // Each product line joins label, column name, default column and lowest; the expected list
    // fixes their order, and only the first two fields have a lowest of 1.
    for (const SheetImport::Field &field : SheetImport::productFields())
        product << QStringLiteral("%1 %2 %3 %4")
                       .arg(SheetImport::label(field), field.column)
                       .arg(field.defaultColumn)
                       .arg(field.lowest);
    EXPECT_EQ(product, QStringList({
                           QStringLiteral("Stok Kodu Kolon No STOK_KODU 1 1"),
                           QStringLiteral("Stok Adı Kolon No STOK_ADI 2 1"),
                           QStringLiteral("Kdv Oranı Kolon No KDV 3 0"),
                           QStringLiteral("Birim Kolon No BIRIM 4 0"),
                           QStringLiteral("Birim Fiyat Kolon No BIRIM_FIYAT 5 0"),
                           QStringLiteral("Özel Alan Kolon No OZEL_ALAN 6 0"),
                       }));
    QStringList customer;
    for (const SheetImport::Field &field : SheetImport::customerFields())
        customer << SheetImport::label(field) + u' ' + field.column;
    EXPECT_EQ(customer, QStringList({
                            QStringLiteral("Ünvanı Kodu Kolon No UNVANI"),
                            QStringLiteral("Adres Kolon No ADRES_1"),
                            QStringLiteral("Adres Devamı Kolon No ADRES_2"),
                            QStringLiteral("Vergi Dairesi Kolon No VERGI_DAIRESI"),
                            QStringLiteral("Vergi No Kolon No VERGI_NO"),
                        }));
}

} // namespace
} // namespace kovra::spreadsheet
