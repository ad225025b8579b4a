#include "cardsfixture.h"

#include "cards/cardimport.h"
#include "cards/cardimportwindow.h"
#include "data/dataset.h"
#include "data/fieldvalue.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "messages/recordingpresenter.h"
#include "spreadsheet/sheetfile.h"

#include <QApplication>
#include <QFileDialog>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace kovra;
using cards::CardImport;
using spreadsheet::SheetImport;

namespace {

QString fixture(const QString &name)
{
    return qEnvironmentVariable("KOVRA_SOURCE_DIR") +
           QStringLiteral("/tests/spreadsheet/fixtures/") + name;
}

class CardImportTest : public cardstest::CardsFixture
{
protected:
    std::unique_ptr<spreadsheet::SheetReader> open(const QString &name)
    {
        QString error;
        auto reader = spreadsheet::SheetFile::open(fixture(name), &error);
        EXPECT_TRUE(reader) << error.toStdString();
        return reader;
    }

    // The committed cards after the fixture's two, in key order, each as its columns' texts
    // joined by "|" (NULL as "-"), as a transaction of their own reads them.
    QStringList committed(const QString &table, const QStringList &columns)
    {
        QStringList cards;
        data::Transaction transaction(module.connection());
        data::Statement statement(transaction, "select " + columns.join(", ") + " from " + table +
                                                   " where id > 2 order by id");
        statement.execute();
        while (statement.next()) {
            QStringList values;
            for (int column = 0; column < columns.size(); ++column) {
                const QVariant value = statement.value(column);
                values.append(value.isNull() ? "-" : data::fieldvalue::toText(value));
            }
            cards.append(values.join('|'));
        }
        transaction.commit();
        return cards;
    }

    messages::RecordingPresenter presenter;
};

const QStringList kProductColumns = {"STOK_KODU", "STOK_ADI",    "KDV",
                                     "BIRIM",     "BIRIM_FIYAT", "OZEL_ALAN"};

} // namespace

// The same sheet in every format gives the same cards: a numeric code as its digits, Turkish
// text unchanged, the VAT rate whole, prices in the Turkish way, an empty row as a card of NULLs;
// all committed at the end.
TEST_F(CardImportTest, ProductsFromEveryFormatGiveTheSameCards)
{
    const QStringList expected = {"1001|Çay İçecek ğüşıöç|18|Adet|12.500000|-",
                                  "A-7|Şeker; 1 kg \"toz\"|8|Kg|1234.560000|=Özel", "-|-|-|-|-|-"};
    for (const char *name : {"kartlar.xls", "kartlar.xlsx", "kartlar.ods",
                             "kartlar-noktalivirgul-utf8.csv", "kartlar-virgul-1254.csv"}) {
        SCOPED_TRACE(name);
        store.execute({"delete from stok_karti where id > 2"});
        auto reader = open(name);
        ASSERT_TRUE(reader);
        CardImport import(module, CardImport::Kind::Products);
        EXPECT_EQ(import.run(*reader, {1, 2, 3, 4, 5, 6}, 2, 4), SheetImport::Result::Done)
            << import.errorString().toStdString();
        EXPECT_EQ(import.importedCards(), 3);
        EXPECT_EQ(committed("stok_karti", kProductColumns), expected);
    }
}

// Customers: a long numeric tax number stays all digits, a text one keeps its leading zero;
// the last row read is the count field's value ("start 2, count 3": rows 2 and 3).
TEST_F(CardImportTest, CustomersKeepTaxNumbersAsTheyAre)
{
    auto reader = open("kartlar.xlsx");
    ASSERT_TRUE(reader);
    CardImport import(module, CardImport::Kind::Customers);
    ASSERT_EQ(import.run(*reader, {2, 4, 6, 1, 7}, 2, 3), SheetImport::Result::Done);
    EXPECT_EQ(committed("cari_kart", {"UNVANI", "ADRES_1", "ADRES_2", "VERGI_DAIRESI", "VERGI_NO"}),
              QStringList({"Çay İçecek ğüşıöç|Adet|-|1001|12345678901",
                           "Şeker; 1 kg \"toz\"|Kg|=Özel|A-7|0123456789"}));
}

// A cell that is no whole number for "Kdv Oranı" stops the import at its row with the row, the
// column and the text; the card of the row before stays pending, uncommitted, for "Kaydet" or
// "Vazgeç" of the card window.
TEST_F(CardImportTest, AFailureNamesTheCellAndLeavesEarlierCardsPending)
{
    auto reader = open("kartlar.xls");
    ASSERT_TRUE(reader);
    CardImport import(module, CardImport::Kind::Products);
    EXPECT_EQ(import.run(*reader, {1, 2, 6, 4, 5, 6}, 2, 4), SheetImport::Result::Failed);
    EXPECT_TRUE(import.errorString().contains("3. satırı")) << import.errorString().toStdString();
    EXPECT_TRUE(import.errorString().contains("=Özel"));
    EXPECT_TRUE(import.errorString().contains("kartlar.xls"));
    EXPECT_EQ(import.importedCards(), 1);
    EXPECT_EQ(store.queryValue("select count(*) from stok_karti").toInt(), 2) << "not committed";
    ASSERT_TRUE(module.products().locate("STOK_KODU", "1001"));
    module.products().cancelUpdates();
    module.cardsTransaction().rollbackRetaining();
    module.products().fullRefresh();
    EXPECT_FALSE(module.products().locate("STOK_KODU", "1001"));
}

// The window: its fields with their defaults and lowest values in tab order; no last row says
// so with an empty caption; a cancelled open dialog stops silently; a chosen file shows its first
// rows; a finished import says so and closes the window, also when the range holds no row.
TEST_F(CardImportTest, WindowChecksAsksImportsAndCloses)
{
    QWidget parent;
    parent.setGeometry(100, 80, 918, 591);
    parent.show();
    cards::CardImportWindow window(module, CardImport::Kind::Products, &parent);
    window.show();
    EXPECT_EQ(window.windowTitle(), "Excel'den Veri Al");
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_LE((window.geometry().center() - parent.geometry().center()).manhattanLength(), 4);
    QList<int> defaults;
    for (const QString &column : kProductColumns)
        defaults.append(window.columnField(column)->value());
    EXPECT_EQ(defaults, QList<int>({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(window.columnField("STOK_KODU")->minimum(), 1);
    EXPECT_LT(window.columnField("KDV")->minimum(), 1) << "no lowest value";
    EXPECT_EQ(window.firstRowField()->value(), 1);
    EXPECT_EQ(window.lastRowField()->value(), 1);
    QApplication::setActiveWindow(&window);
    window.columnField("STOK_KODU")->setFocus();
    QStringList order;
    for (int step = 0; step < 7; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (const QString &column : kProductColumns) {
            if (window.columnField(column)->isAncestorOf(QApplication::focusWidget()))
                order.append(column);
        }
        if (window.firstRowField()->isAncestorOf(QApplication::focusWidget()))
            order.append("first row");
        if (window.lastRowField()->isAncestorOf(QApplication::focusWidget()))
            order.append("last row");
    }
    EXPECT_EQ(order, QStringList({"STOK_ADI", "KDV", "BIRIM", "BIRIM_FIYAT", "OZEL_ALAN",
                                  "first row", "last row"}));

    window.lastRowField()->clear();
    window.runImport();
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages()[0].text, "Aktarım Yapılacak Kayıt Sayısını Seçiniz !");
    EXPECT_EQ(presenter.messages()[0].title, "");
    EXPECT_EQ(presenter.messages()[0].icon, messages::MessageIcon::Warning);

    presenter.clear();
    window.lastRowField()->setValue(4);
    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        asked = dialog != nullptr;
        if (dialog)
            dialog->reject();
    });
    window.runImport();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(presenter.messages().isEmpty());
    EXPECT_TRUE(window.isVisible());

    window.chooseFile(fixture("kartlar.ods"));
    EXPECT_EQ(window.preview()->item(1, 0)->text(), "1001");
    EXPECT_EQ(window.preview()->item(0, 1)->text(), "Stok Adı");
    window.firstRowField()->setValue(2);
    window.runImport();
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages()[0].text, "Aktarım İşlemi Tamamlandı.");
    EXPECT_EQ(presenter.messages()[0].title, "Bilgi");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(store.queryValue("select count(*) from stok_karti").toInt(), 5);

    cards::CardImportWindow empty(module, CardImport::Kind::Customers, &parent);
    empty.show();
    empty.chooseFile(fixture("kartlar.xls"));
    empty.firstRowField()->setValue(5);
    empty.lastRowField()->setValue(3);
    empty.runImport();
    EXPECT_EQ(presenter.messages().last().text, "Aktarım İşlemi Tamamlandı.");
    EXPECT_FALSE(empty.isVisible());
    EXPECT_EQ(store.queryValue("select count(*) from cari_kart").toInt(), 2);
}
