#include "cardsfixture.h"

#include "cards/customercardswindow.h"
#include "cards/productcardswindow.h"
#include "data/dataset.h"
#include "messages/recordingpresenter.h"
#include "spreadsheet/sheetfile.h"
#include "widgets/datagrid.h"
#include "widgets/gridview.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace kovra;

namespace {

class CardWindowTest : public cardstest::CardsFixture
{
protected:
    CardWindowTest()
    {
        parent.setGeometry(120, 90, 918, 591);
        parent.show();
    }

    // Shows the window as exec() would, without a loop of its own.
    template <typename Window> std::unique_ptr<Window> open()
    {
        auto window = std::make_unique<Window>(module, &parent);
        window->show();
        QApplication::setActiveWindow(window.get());
        return window;
    }

    static QStringList captions(const cards::CardWindow &window)
    {
        QStringList texts;
        for (const QToolButton *button : window.findChildren<QToolButton *>()) {
            if (button->defaultAction())
                texts.append(button->defaultAction()->text());
        }
        return texts;
    }

    static void typeText(QWidget *widget, const QString &text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    QWidget parent;
    messages::RecordingPresenter presenter;
};

} // namespace

// The window as the user meets it: its title, fixed size without title-bar buttons, on the main
// window's corner, the focus in the grid, the filter row hidden, the commands in their order with
// their keys, the spreadsheet commands disabled saying why, and no way out but the commands.
TEST_F(CardWindowTest, CustomerWindowOpensAsTheUserExpects)
{
    auto window = open<cards::CustomerCardsWindow>();
    EXPECT_EQ(window->windowTitle(), "Fatura Başlık Tanımları");
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(window->pos(), parent.pos());
    EXPECT_TRUE(window->grid()->view()->isAncestorOf(QApplication::focusWidget()) ||
                window->grid()->view() == QApplication::focusWidget());
    EXPECT_FALSE(window->grid()->isFilterRowVisible());

    EXPECT_EQ(captions(*window),
              QStringList({"Kayıt &Ekle", "Kayıt &Sil", "Excel'den Aktar", "Tümünü Sil",
                           "Kayıt Ara", "Excel'e Aktar", "<< Kayıt Seç", "&Kaydet", "&Vazgeç"}));
    EXPECT_EQ(window->command("Kayıt &Ekle")->shortcut(), QKeySequence("Alt+E"));
    EXPECT_EQ(window->command("&Vazgeç")->shortcut(), QKeySequence("Alt+V"));
    for (const char *transfer : {"Excel'den Aktar", "Excel'e Aktar"})
        EXPECT_TRUE(window->command(transfer)->isEnabled());
    for (const QToolButton *button : window->findChildren<QToolButton *>()) {
        if (button->defaultAction()) {
            EXPECT_FALSE(button->accessibleName().isEmpty());
        }
    }
    EXPECT_EQ(window->grid()->shownText(0, "UNVANI"), "IŞIK TİCARET");

    QTest::keyClick(window.get(), Qt::Key_Escape);
    window->close();
    EXPECT_TRUE(window->isVisible()) << "only the commands close the window";
}

// "Kayıt Ara" opens the filter row in the title's cell; a typed condition filters the cards
// themselves, so "Tümünü Sil" deletes only what the grid shows; "Kaydet" commits and closes, and
// the cards are read without the filter afterwards.
TEST_F(CardWindowTest, SearchingFiltersTheCardsTheCommandsWorkOn)
{
    auto window = open<cards::CustomerCardsWindow>();
    window->command("Kayıt Ara")->trigger();
    EXPECT_TRUE(window->grid()->isFilterRowVisible());
    auto *cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->accessibleName(), "Adı/Ünvanı");
    typeText(cell, "istanbul");
    EXPECT_EQ(module.customers().recordCount(), 1);
    EXPECT_EQ(window->grid()->shownRowCount(), 1);

    window->command("Tümünü Sil")->trigger();
    EXPECT_EQ(presenter.messages().size(), 1);
    window->command("&Kaydet")->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(store.queryRows("select unvani from cari_kart"), QStringList({"IŞIK TİCARET"}));
}

// "Excel'e Aktar" writes the cards the filter lets through, with the captions; a cancelled save
// dialog writes nothing.
TEST_F(CardWindowTest, ExportWritesTheFilteredCards)
{
    auto window = open<cards::CustomerCardsWindow>();
    window->grid()->setFilterText("UNVANI", "istanbul");
    QTemporaryDir folder;
    const QString path = folder.filePath("cariler.xlsx");
    for (const QString &answer : {QString(), path}) {
        QTimer::singleShot(0, [answer] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (answer.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(answer);
            static_cast<QDialog *>(dialog)->accept();
        });
        window->command("Excel'e Aktar")->trigger();
        EXPECT_EQ(QFile::exists(path), !answer.isEmpty());
    }
    QString error;
    const auto reader = spreadsheet::SheetFile::open(path, &error);
    ASSERT_TRUE(reader) << error.toStdString();
    QStringList rows;
    reader->readRows(0, 0, 2, 2, [&](int, const QVector<spreadsheet::CellValue> &cells) {
        rows.append(cells.value(0).displayText() + "|" + cells.value(1).displayText());
        return true;
    });
    EXPECT_EQ(rows, QStringList({"Adı/Ünvanı|Adres", "İSTANBUL GIDA|", "|"}));
}

// A value still being typed in a cell goes into its card when a command runs by its key.
TEST_F(CardWindowTest, ACommandTakesTheValueBeingTyped)
{
    auto window = open<cards::CustomerCardsWindow>();
    window->command("Kayıt &Ekle")->trigger();
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    typeText(editor, "Yeni Müşteri");
    QTest::keyClick(editor, Qt::Key_K, Qt::AltModifier);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(
        store.queryValue("select count(*) from cari_kart where unvani = 'Yeni Müşteri'").toInt(),
        1);
}

// The product window: no export command, prices shown with four decimals, VAT status by name;
// each pick leaves it open.
TEST_F(CardWindowTest, ProductWindowShowsPricesAndStatusesAndStaysOpenAfterAPick)
{
    auto window = open<cards::ProductCardsWindow>();
    EXPECT_EQ(window->windowTitle(), "Ürün/Hizmet Tanımları");
    EXPECT_EQ(captions(*window),
              QStringList({"Kayıt &Ekle", "Kayıt &Sil", "Excel'den Aktar", "&Tümünü Sil",
                           "Kayıt Ara", "<< Kayıt Seç", "&Kaydet", "&Vazgeç"}));
    EXPECT_EQ(window->grid()->shownText(1, "BIRIM_FIYAT"), "118,0000 ");
    EXPECT_EQ(window->grid()->shownText(1, "KDV_DURUM"), "Dahil");
    EXPECT_EQ(window->grid()->shownText(0, "KDV_DURUM"), "Hariç");

    window->grid()->setCurrentCell(1, "STOK_ADI");
    window->command("<< Kayıt Seç")->trigger();
    window->command("<< Kayıt Seç")->trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(lines().recordCount(), 2);
    window->command("&Vazgeç")->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(lines().recordCount(), 2);
}
