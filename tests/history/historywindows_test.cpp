/*
 * Drives the issued-invoices list and the invoice-line list through their widgets, over a fixture
 * store of six invoices dated 28.11.2026 to 03.12.2026. openList builds each list window with
 * injected options: a layout file in a temporary folder, a Shift flag the test flips, a fixed
 * clock at 2 December 2026 10:00, and a print hook that only counts. footer waits for the sums the
 * grid fills in later. answerSaveDialog queues the answer to a save dialog before the command that
 * opens it, and readBack reads exported files back through the spreadsheet reader.
 */
#include "historyfixture.h"

#include "data/dataset.h"
#include "history/invoicelineswindow.h"
#include "history/issuedinvoiceswindow.h"
#include "ini/inifile.h"
#include "messages/recordingpresenter.h"
#include "spreadsheet/sheetfile.h"
#include "widgets/datagrid.h"
#include "widgets/gridexport.h"
#include "widgets/gridview.h"
#include "widgets/maskeddateedit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace kovra;
using history::DatePeriod;
using history::IssuedInvoicesWindow;

namespace {

class HistoryWindows : public historytest::HistoryFixture
{
protected:
    // Six invoices, numbered 999 down to 994 and dated 28.11 to 03.12, with 2, 3, 1, 2, 3 and 1
    // lines of 100 each, twelve lines in all. The parent has the size the windows must take, and
    // centring is measured against it.
    HistoryWindows()
    {
        storeInvoices(6, {2026, 11, 28});
        openEditor();
        parent.setGeometry(100, 80, 918, 591);
        parent.show();
    }

    std::unique_ptr<IssuedInvoicesWindow> openList()
    {
        IssuedInvoicesWindow::Options options;
        options.layoutFile = layoutFolder.filePath("Fatura");
        // The lambda captures this, so changing shift between calls changes what the next open or
        // close sees.
        options.shiftHeld = [this] { return shift; };
        // A fixed now makes "this month" and "this week" resolve to the same dates on every run.
        options.now = [] { return QDateTime(QDate(2026, 12, 2), QTime(10, 0)); };
        options.printList = [this](QWidget *) { ++printed; };
        auto window = std::make_unique<IssuedInvoicesWindow>(module, options, &parent);
        window->show();
        // The window is made active so that key clicks go to it.
        QApplication::setActiveWindow(window.get());
        return window;
    }

    // The footer's text of a column once the window has painted its rows and read the sums.
    static QString footer(const IssuedInvoicesWindow &window, const QString &column)
    {
        // qWaitFor gives up after its default timeout. The placeholder then turns the failure into
        // a readable mismatch rather than an empty string.
        if (!QTest::qWaitFor([&] { return !window.grid()->summaryText(column).isEmpty(); }))
            return QStringLiteral("(no footer)");
        return window.grid()->summaryText(column);
    }

    static QStringList shownNumbers(const IssuedInvoicesWindow &window)
    {
        QStringList numbers;
        for (int row = 0; row < window.grid()->shownRowCount(); ++row)
            numbers.append(window.grid()->shownText(row, "EVRAK_NO"));
        return numbers;
    }

    // Answers the save dialog the next command shows: the file name, or a cancel for none.
    static void answerSaveDialog(const QString &path)
    {
        // Posted with zero delay before the command runs, so it fires inside the dialog's own
        // event loop and finds the dialog as the active modal widget. ASSERT_NE here only leaves
        // the lambda.
        QTimer::singleShot(0, [path] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(path);
            // Called through the QDialog pointer, the public accept() still dispatches to the file
            // dialog's override.
            static_cast<QDialog *>(dialog)->accept();
        });
    }

    // The first rows of a written file's first sheet, each cell as the reader gives it.
    static QVector<QVector<spreadsheet::CellValue>> readBack(const QString &path, int rows,
                                                             int columns)
    {
        QVector<QVector<spreadsheet::CellValue>> cells;
        QString error;
        // A file that does not open fails the expectation and yields no rows, so the caller's size
        // checks report it too.
        const auto reader = spreadsheet::SheetFile::open(path, &error);
        EXPECT_TRUE(reader) << error.toStdString();
        if (reader)
            reader->readRows(0, 0, rows - 1, columns,
                             [&](int, const QVector<spreadsheet::CellValue> &row) {
                                 cells.append(row);
                                 return true;
                             });
        return cells;
    }

    QWidget parent;
    QTemporaryDir layoutFolder;
    messages::RecordingPresenter presenter;
    bool shift = false;
    int printed = 0;
};

} // namespace

// The window as the user meets it: title, size, place, the note, the commands, the columns in
// their order with the count and the sums underneath, the focus in the grid.
TEST_F(HistoryWindows, IssuedInvoicesWindowAsDesigned)
{
    auto window = openList();
    EXPECT_EQ(window->windowTitle(), "Kesilen Faturalar");
    EXPECT_EQ(window->size(), QSize(918, 591));
    // Minimum and maximum size are equal, so the window cannot be resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinMaxButtonsHint);
    // Centred: the two centres may differ by at most 4 pixels, counting x and y together.
    EXPECT_LE((window->geometry().center() - parent.geometry().center()).manhattanLength(), 4)
        << "centred over the main window";
    // The note is matched exactly, including the double spaces and the space before the full stop.
    bool noteFound = false;
    for (const QLabel *label : window->findChildren<QLabel *>())
        noteFound |= label->text() ==
                     "Not: Fatura incelemek için  faturayı seçip \"Kapat\"  butonuna tıklayınız .";
    EXPECT_TRUE(noteFound);
    EXPECT_EQ(window->command("&Kapat")->shortcut(), QKeySequence("Alt+K"));
    EXPECT_TRUE(window->command("Excel'e Aktar >>")->isEnabled());
    // A caption with a line break marks a picture button. Tab must skip these buttons, and their
    // accessible name must stay on one line.
    for (const QToolButton *button : window->findChildren<QToolButton *>()) {
        const QAction *action = button->defaultAction();
        if (action && action->text().contains('\n')) {
            EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << "Tab skips the picture buttons";
            EXPECT_FALSE(button->accessibleName().contains('\n'));
        }
    }
    EXPECT_NE(window->command("Fatura\nKopyala"), nullptr);
    EXPECT_NE(window->command("Fatura Satır\nListesi"), nullptr);

    QStringList captions;
    for (const widgets::GridColumn &column : window->grid()->columns()) {
        if (column.visible)
            captions.append(column.caption);
    }
    EXPECT_EQ(captions, QStringList({"Sıra No",      "Seri",           "Düzenleme Tarihi",
                                     "Cari Ünvanı",  "Vergi Dairesi",  "Vergi No",
                                     "KDV MATRAHI",  "KDV TOPLAM",     "TEVKİFAT",
                                     "GENEL TOPLAM", "Özel Alan 1",    "Özel Alan 2",
                                     "Adres",        "Adres Devamı",   "Vade Tarihi",
                                     "Tevkifat Pay", "Tevkifat Payda", "İskonto Toplam ",
                                     "Alan Vergisi", "İrsaliye No",    "İrsaliye Tarihi"}));
    // 21 shown columns, which matches the 21 visible captions listed above.
    EXPECT_EQ(window->grid()->shownColumns().size(), 21);
    EXPECT_EQ(window->grid()->view()->horizontalHeader()->height(), 32);
    EXPECT_EQ(footer(*window, "EVRAK_NO"), "6");
    // Twelve lines of 100 give 1.200,00. 20 % VAT brings this to 1.440,00, and withholding 2/10 of
    // the 240,00 VAT, which is 48,00, leaves 1.392,00.
    EXPECT_EQ(footer(*window, "MATRAH"), "1.200,00");
    EXPECT_EQ(footer(*window, "GENEL_TOPLAM"), "1.392,00") << "less 2/10 withheld";
    // The first row is invoice 1, number 999, even though 994 is the lowest number.
    EXPECT_EQ(shownNumbers(*window).first(), "999") << "by the hidden key";
    EXPECT_TRUE(window->grid()->view()->hasFocus());
}

// "&Kapat" takes the chosen invoice into the editor; Esc leaves the editor where it was.
TEST_F(HistoryWindows, CloseChoosesEscDoesNot)
{
    // The editor's current invoice before the list opens, kept to show that Esc leaves it
    // unchanged.
    const int before = header().asInt("ID");
    auto window = openList();
    // Row 3, counted from 0 in key order, is invoice 4.
    window->grid()->setCurrentCell(3);
    QTest::keyClick(window->grid()->view(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(header().asInt("ID"), before);

    // A fresh window, because the first one has been closed.
    window.reset();
    window = openList();
    window->grid()->setCurrentCell(3);
    window->command("&Kapat")->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(header().asInt("ID"), 4);
}

// The periods and the date query narrow the list by the invoice date; an empty date switches
// the filter off and keeps the chosen period; "Sıralama İptal" gives the store's order.
TEST_F(HistoryWindows, PeriodsDateQueryAndSortingCancel)
{
    auto window = openList();
    // With the clock at 02.12.2026, this month holds invoices 4, 5 and 6, dated 01.12 to 03.12.
    window->choosePeriod(DatePeriod::Kind::ThisMonth);
    // Read straight away, the footer must be empty rather than still show the sums of all six
    // invoices.
    EXPECT_EQ(window->grid()->summaryText("EVRAK_NO"), "") << "not the sums of the list before";
    EXPECT_EQ(shownNumbers(*window), QStringList({"996", "995", "994"}));
    EXPECT_EQ(footer(*window, "EVRAK_NO"), "3");
    window->choosePeriod(DatePeriod::Kind::ThisWeek);
    EXPECT_EQ(shownNumbers(*window), QStringList({"997", "996", "995", "994"}))
        << "Monday 30.11 to Sunday 06.12";

    // The second date is left empty, so no date filter applies, whatever the first date says.
    window->firstDate()->setValue(QDate(2026, 11, 29));
    window->secondDate()->setValue(QVariant());
    window->queryDates();
    EXPECT_EQ(shownNumbers(*window).size(), 6);
    EXPECT_TRUE(window->periodButton(DatePeriod::Kind::ThisWeek)->isChecked());

    // 29.11 to 30.11 holds invoices 2 and 3, and querying by date unchecks the period button.
    window->secondDate()->setValue(QDate(2026, 11, 30));
    window->queryDates();
    EXPECT_EQ(shownNumbers(*window), QStringList({"998", "997"}));
    EXPECT_FALSE(window->periodButton(DatePeriod::Kind::ThisWeek)->isChecked());
    // A range from 01.12 to 30.11 is empty; the dates are not swapped.
    window->firstDate()->setValue(QDate(2026, 12, 1));
    window->queryDates();
    EXPECT_TRUE(shownNumbers(*window).isEmpty()) << "dates in the wrong order";

    window->choosePeriod(DatePeriod::Kind::All);
    // Odd invoices are titled IŞIK TİCARET and even ones İSTANBUL GIDA. Descending order puts
    // İSTANBUL first, and among those invoice 2, number 998, comes first by key.
    window->grid()->sortBy("UNVANI", Qt::DescendingOrder);
    EXPECT_EQ(shownNumbers(*window).first(), "998") << "İ after I, ties by key";
    window->command("Sıralama İptal")->trigger();
    EXPECT_EQ(window->grid()->sortColumn(), "");
    // The store's order runs up from number 994, unlike the order the window opens with.
    EXPECT_EQ(shownNumbers(*window), QStringList({"994", "995", "996", "997", "998", "999"}));
    // The print hook only counts calls, so no printer is needed.
    window->command("Yazdır")->trigger();
    EXPECT_EQ(printed, 1);
}

// The column layout goes into the layout file when the window closes and comes back when it
// opens, but not the filter; Shift held while opening ignores the file, while closing leaves it.
TEST_F(HistoryWindows, LayoutFileRoundTripAndShift)
{
    auto window = openList();
    window->grid()->moveColumn("UNVANI", 0);
    window->grid()->setColumnVisible("VERGI_DAIRESI", false);
    window->grid()->setColumnWidth("GENEL_TOPLAM", 150);
    window->grid()->sortBy("TARIH", Qt::DescendingOrder);
    // The filter is set before closing so that the file can be checked for not keeping it.
    window->grid()->setFilterText("UNVANI", "ışık");
    // reject() closes the window, and closing is when the layout file is written.
    window->reject();
    QFile file(layoutFolder.filePath("Fatura"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(file.readAll()).contains("ışık")) << "the filter is never kept";

    window.reset();
    window = openList();
    EXPECT_EQ(window->grid()->visualPosition("UNVANI"), 0);
    EXPECT_FALSE(window->grid()->isColumnVisible("VERGI_DAIRESI"));
    EXPECT_EQ(window->grid()->columnWidth("GENEL_TOPLAM"), 150);
    EXPECT_EQ(window->grid()->sortColumn(), "TARIH");
    // Sorted by date descending, invoice 6 of 03.12, number 994, comes first.
    EXPECT_EQ(shownNumbers(*window).first(), "994");
    EXPECT_EQ(window->grid()->filterText("UNVANI"), "");
    window->grid()->setColumnVisible("VERGI_DAIRESI", true);
    // Shift is held while closing, so the change just made is not saved.
    shift = true;
    window->reject();
    shift = false;

    window.reset();
    window = openList();
    EXPECT_FALSE(window->grid()->isColumnVisible("VERGI_DAIRESI")) << "Shift kept the file";
    // A normal close saves the layout with the column still hidden.
    window->reject();
    // Shift is held while opening, so the designed layout is shown even though the file says the
    // column is hidden.
    shift = true;
    window.reset();
    window = openList();
    EXPECT_TRUE(window->grid()->isColumnVisible("VERGI_DAIRESI")) << "Shift: as designed";
    EXPECT_EQ(window->grid()->visualPosition("EVRAK_NO"), 0);
}

// The line list: its columns in order, read only, Esc does nothing, "Kapat" closes it.
TEST_F(HistoryWindows, LineListWindow)
{
    history::InvoiceLinesWindow window(module, &parent);
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(window.windowTitle(), "Fatura Satır Listesi");
    EXPECT_EQ(window.size(), QSize(918, 591));
    EXPECT_EQ(window.grid()->shownColumns(),
              QStringList({"SERI", "EVRAK_NO", "TARIH", "UNVANI", "VERGI_DAIRESI", "VERGI_NO",
                           "STOK_KODU", "STOK_ADI", "MIKTAR", "BIRIM", "BIRIM_FIYAT", "TUTAR",
                           "ISKONTO_ORANI", "INDIRIM_TUTARI", "MATRAH", "KDV_ORANI", "KDV_TUTARI",
                           "KDVLI_MATRAH"}));
    EXPECT_EQ(window.grid()->view()->horizontalHeader()->height(), 23);
    // One row per stored line: 2 + 3 + 1 + 2 + 3 + 1 = 12.
    EXPECT_EQ(window.grid()->shownRowCount(), 12);
    EXPECT_TRUE(window.command("Excel'e Aktar")->isEnabled());
    // "urn-3" matches "URN-3" without regard to case. Only invoices 2 and 5 have a third line, so
    // the dataset itself narrows to two records.
    window.grid()->setFilterText("STOK_KODU", "urn-3");
    EXPECT_EQ(window.lineList().lines().recordCount(), 2);
    // Unlike the invoice list, this window stays open on Esc.
    QTest::keyClick(window.grid()->view(), Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    window.command("Kapat")->trigger();
    EXPECT_FALSE(window.isVisible());
}

// "Excel'e Aktar >>" writes the grid as it is shown: the visible columns in their order with
// their captions, the invoices that pass the filter in the shown order, numbers as numbers and
// dates as dates; a cancelled save dialog writes nothing.
TEST_F(HistoryWindows, ExportWritesTheGridAsShown)
{
    auto window = openList();
    // The grid is set up with one column hidden, MATRAH moved to second place, a filter keeping
    // the IŞIK invoices 1, 3 and 5, and a sort by number ascending.
    window->grid()->setColumnVisible("VERGI_DAIRESI", false);
    window->grid()->moveColumn("MATRAH", 1);
    window->grid()->setFilterText("UNVANI", "ışık");
    window->grid()->sortBy("EVRAK_NO", Qt::AscendingOrder);
    QTemporaryDir folder;
    // Each file type runs the same checks, and SCOPED_TRACE tags any failure with the file name.
    for (const char *name : {"liste.xlsx", "liste.xls", "liste.csv"}) {
        SCOPED_TRACE(name);
        const QString path = folder.filePath(name);
        QString error;
        ASSERT_TRUE(widgets::GridExport::write(*window->grid(), path, "Kesilen Faturalar", &error))
            << error.toStdString();
        // Five rows are read: the captions, three invoices and a row that must be empty.
        const auto cells = readBack(path, 5, 6);
        ASSERT_EQ(cells.size(), 5);
        QStringList captions;
        for (const spreadsheet::CellValue &cell : cells[0])
            captions.append(cell.displayText());
        EXPECT_EQ(captions, QStringList({"Sıra No", "KDV MATRAHI", "Seri", "Düzenleme Tarihi",
                                         "Cari Ünvanı", "Vergi No"}));
        QStringList numbers;
        for (int row = 1; row <= 3; ++row)
            numbers.append(cells[row][0].displayText());
        // Ascending numbers put invoice 5 first and invoice 1, number 999, last.
        EXPECT_EQ(numbers, QStringList({"995", "997", "999"}));
        EXPECT_EQ(cells[3][4].displayText(), "IŞIK TİCARET");
        EXPECT_EQ(cells[3][5].displayText(), "1234560001");
        EXPECT_TRUE(cells[4].value(0).isEmpty()) << "the invoices of other customers are left out";
        // CSV keeps only text, so cell kinds are checked only for the other two formats.
        if (QString(name).endsWith("csv"))
            continue;
        EXPECT_EQ(cells[3][1].kind(), spreadsheet::CellValue::Kind::Number);
        // Invoice 1 has two lines of 100, so its KDV MATRAHI is 200, and its date is 28.11.2026.
        EXPECT_EQ(cells[3][1].number(), 200);
        EXPECT_EQ(cells[3][3].kind(), spreadsheet::CellValue::Kind::Date);
        EXPECT_EQ(cells[3][3].dateTime().date(), QDate(2026, 11, 28));
    }

    const QString chosen = folder.filePath("komut.xls");
    // An empty path makes the queued answer cancel the dialog.
    answerSaveDialog({});
    window->command("Excel'e Aktar >>")->trigger();
    EXPECT_FALSE(QFile::exists(chosen));
    answerSaveDialog(chosen);
    window->command("Excel'e Aktar >>")->trigger();
    // Row 1 of the command's file is 995, so the command exports with the same sort and filter as
    // the grid.
    EXPECT_EQ(readBack(chosen, 2, 1).value(1).value(0).displayText(), "995");

    history::InvoiceLinesWindow lines(module, window.get());
    lines.show();
    const QString linesPath = folder.filePath("satirlar.xlsx");
    answerSaveDialog({});
    lines.command("Excel'e Aktar")->trigger();
    EXPECT_FALSE(QFile::exists(linesPath));
    answerSaveDialog(linesPath);
    lines.command("Excel'e Aktar")->trigger();
    // Fourteen rows are read: the captions, all twelve lines and one row that must be empty.
    const auto written = readBack(linesPath, 14, 1);
    EXPECT_EQ(written.value(0).value(0).displayText(), "Seri");
    EXPECT_EQ(written.value(12).value(0).displayText(), "A") << "every line, not the first screen";
    EXPECT_TRUE(written.value(13).value(0).isEmpty());
}
