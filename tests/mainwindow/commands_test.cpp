#include "mainwindow/windowfixture.h"
#include "version.h"

#include "invoice/mainwindowactions.h"
#include "invoice/printmenu.h"
#include "settings/generalsettingsdialog.h"
#include "widgets/actionbutton.h"
#include "widgets/codechoiceedit.h"
#include "widgets/commandbar.h"
#include "widgets/currencyfield.h"
#include "widgets/datagrid.h"
#include "widgets/gridview.h"
#include "widgets/numberedit.h"
#include "widgets/numberformatdefinition.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace kovra::windowtest {
namespace {

using messages::MessageAnswer;
using CommandsTest = WindowFixture;

const QString kLeave = "Uyarı: Programdan çıkmak istiyor musunuz?";
const QString kSave = "Onay: Yaptığınız değişiklikleri kaydetmek istiyor musunuz?";

QToolButton *barButton(invoice::MainWindow &window, invoice::MainWindow::Command command)
{
    return window.commandBar()->buttonFor(window.action(command));
}

// The exit command: the questions asked and what reaches the store, by the answers given.
TEST_F(CommandsTest, ExitAsksAndCommitsOrRollsBackByTheAnswers)
{
    struct Case
    {
        const char *name;
        bool changeInvoice;
        QList<MessageAnswer> answers;
        QStringList questions;
        bool closes;
        QString committedTitle;
        QString committedSeries;
    };
    const Case cases[] = {
        {"no at the first question", true, {MessageAnswer::No}, {kLeave}, false, "ESKI UNVAN", "A"},
        {"no invoice change: settings committed",
         false,
         {MessageAnswer::Yes},
         {kLeave},
         true,
         "ESKI UNVAN",
         "ZZ"},
        {"changes saved",
         true,
         {MessageAnswer::Yes, MessageAnswer::Yes},
         {kLeave, kSave},
         true,
         "YENI UNVAN",
         "ZZ"},
        {"changes dropped",
         true,
         {MessageAnswer::Yes, MessageAnswer::No},
         {kLeave, kSave},
         true,
         "ESKI UNVAN",
         "A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        store.execute({"update tanimlar set seri = 'A'",
                       "update satis_faturasi_ust set unvani = 'ESKI UNVAN'"});
        header().fullRefresh();
        module.settings().refreshRecord();
        presenter.clear();

        // A settings change posted but not committed, as printing leaves one.
        module.settings().edit();
        module.settings().setValue("SERI", "ZZ");
        module.settings().post();
        if (c.changeInvoice) {
            auto *title = qobject_cast<QLineEdit *>(window().field("UNVANI"));
            title->setFocus();
            title->selectAll();
            typeInto(title, "YENI UNVAN");
            press(Qt::Key_Return);
        }
        for (MessageAnswer answer : c.answers)
            presenter.answerNext(answer);
        barButton(window(), Command::Exit)->click();

        EXPECT_EQ(messageTexts(), c.questions);
        EXPECT_EQ(window().isVisible(), !c.closes);
        EXPECT_EQ(module.connection().isOpen(), !c.closes);
        if (!c.closes) { // everything stays as it was, the typed title still pending
            EXPECT_EQ(header().asText("UNVANI"), "YENI UNVAN");
        }
        EXPECT_EQ(store.queryValue("select unvani from satis_faturasi_ust where id = 7").toString(),
                  c.committedTitle);
        EXPECT_EQ(store.queryValue("select seri from tanimlar").toString(), c.committedSeries);
    }
}

TEST_F(CommandsTest, CloseBoxAsksNothingAndCommitsWhatWasPosted)
{
    window().field("UNVANI")->setFocus();
    press(Qt::Key_Insert, Qt::ShiftModifier);
    const int added = lines().asInt("ID");
    presenter.clear();

    window().close();

    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_FALSE(module.connection().isOpen());
    EXPECT_EQ(store.queryRows(
                  QString("select fatura_id from satis_faturasi_alt where id = %1").arg(added)),
              QStringList({"7"}));
}

// A header text typed and not yet entered is part of what the close box commits.
TEST_F(CommandsTest, CloseBoxCommitsWhatWasTypedInAField)
{
    auto *title = qobject_cast<QLineEdit *>(window().field("UNVANI"));
    title->setFocus();
    title->selectAll();
    typeInto(title, "YAZILAN UNVAN");
    presenter.clear();

    window().close();

    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(module.connection().isOpen());
    EXPECT_EQ(store.queryValue("select unvani from satis_faturasi_ust where id = 7").toString(),
              "YAZILAN UNVAN");
}

// When the typed edit cannot be posted (another workstation saved the invoice meanwhile), the
// close shows why and keeps the window with the edit; a second close right after ends all the
// same. A command in between ("Vazgeç" here) makes the next refusal count again.
TEST_F(CommandsTest, CloseBoxKeepsTheWindowWhenTheEditCannotBePosted)
{
    auto otherDeskSaves = [&](const QString &title) {
        store::CompanyStore other;
        other.open(store.path(), store.user(), store.password());
        other.invoiceHeaders().open();
        other.invoiceHeaders().edit();
        other.invoiceHeaders().setValue("UNVANI", title);
        other.invoiceHeaders().post();
        other.close();
    };
    auto type = [&](const QString &text) {
        auto *title = qobject_cast<QLineEdit *>(window().field("UNVANI"));
        title->setFocus();
        title->selectAll();
        typeInto(title, text);
    };
    auto expectRefused = [&] {
        presenter.clear();
        window().close();
        ASSERT_EQ(messageTexts().size(), 1);
        EXPECT_TRUE(messageTexts().first().contains("başka bir kullanıcı tarafından değiştirildi"))
            << messageTexts().first().toStdString();
        EXPECT_TRUE(window().isVisible());
        EXPECT_TRUE(module.connection().isOpen());
        EXPECT_EQ(header().asText("UNVANI"), "YAZILAN UNVAN");
    };

    otherDeskSaves("BAŞKA MASA");
    type("YAZILAN UNVAN");
    expectRefused();

    presenter.answerNext(MessageAnswer::Yes);
    window().action(Command::Cancel)->trigger();
    EXPECT_EQ(header().asText("UNVANI"), "BAŞKA MASA");
    otherDeskSaves("ÜÇÜNCÜ MASA");
    type("YAZILAN UNVAN");
    expectRefused();

    window().close();
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(module.connection().isOpen());
    EXPECT_EQ(store.queryValue("select unvani from satis_faturasi_ust where id = 7").toString(),
              "ÜÇÜNCÜ MASA");
}

// Lines added one after the other, by the button and by the key in the grid, each get their
// invoice and defaults; the grid following the new row does not drop it.
TEST_F(CommandsTest, BlankLinesAddedInARowAreAllKept)
{
    window().button(Command::AddBlankLine)->click();
    window().button(Command::AddBlankLine)->click();
    window().linesGrid()->view()->setFocus();
    press(Qt::Key_Insert, Qt::ShiftModifier);

    EXPECT_EQ(messageTexts(), QStringList());
    QStringList kept;
    for (lines().first(); !lines().eof(); lines().next())
        kept << QString("%1 %2").arg(lines().asInt("FATURA_ID")).arg(lines().asDouble("MIKTAR"));
    EXPECT_EQ(kept, QStringList({"7 1", "7 1", "7 1", "7 1"}));
    EXPECT_EQ(window().linesGrid()->summaryText("STOK_KODU"), "Toplam Satır: 4");
}

// Typing into a cell of the lines grid runs the line pass: the store's amounts come back into
// the grid, its footer and the VAT totals by rate.
TEST_F(CommandsTest, GridCellEditRunsTheLinePass)
{
    widgets::DataGrid *grid = window().linesGrid();
    grid->setCurrentCell(lines().currentRow(), "MIKTAR");
    QWidget *cellEditor = QApplication::focusWidget();
    ASSERT_TRUE(grid->isAncestorOf(cellEditor));
    if (auto *edit = qobject_cast<QLineEdit *>(cellEditor))
        edit->selectAll();
    typeInto(cellEditor, "3");
    press(Qt::Key_Return);

    ASSERT_TRUE(lines().locate("ID", 701));
    EXPECT_EQ(lines().asDouble("MIKTAR"), 3.0);
    EXPECT_EQ(lines().asDouble("TUTAR"), 300.0);
    EXPECT_EQ(grid->summaryText("TUTAR"), "300,00");
    EXPECT_EQ(grid->summaryText("STOK_KODU"), "Toplam Satır: 1");
    EXPECT_EQ(window().vatGrid()->summaryText("KDVTUTAR"), "60,00");
    EXPECT_TRUE(module.unsavedChanges());
}

// Each totals input hands its value to the editor, which has the store recompute the invoice.
TEST_F(CommandsTest, TotalsInputsRecomputeTheInvoice)
{
    const double grandBefore = header().asDouble("GENEL_TOPLAM");
    auto *rounding = qobject_cast<widgets::NumberEdit *>(window().field("YUVARLA"));
    rounding->setFocus();
    rounding->selectAll();
    typeInto(rounding, "5");
    press(Qt::Key_Return);

    EXPECT_EQ(header().asDouble("YUVARLA"), 5.0);
    EXPECT_EQ(header().asInt("ISLEM"), 0);
    EXPECT_EQ(header().asDouble("GENEL_TOPLAM"), grandBefore + 5.0);
    // The store's totals show in the totals block.
    EXPECT_EQ(header().asDouble("TOPLAM"), 100.0);
    auto *total = qobject_cast<widgets::CurrencyField *>(window().field("TOPLAM"));
    EXPECT_EQ(total->value().toDouble(), 100.0);
    EXPECT_TRUE(total->text().contains("100,00")) << total->text().toStdString();
    EXPECT_EQ(rounding->text(), "5,00 "); // the store's two money decimals
    EXPECT_EQ(focused(), "VADE");
}

// The GİB codes beside the withholding ratio and the levy: a withholding code sets the ratio and
// the store withholds at once, the exemption and levy codes are written into the invoice, and a
// reopened window shows them again.
TEST_F(CommandsTest, CodesOfThePaymentPanelWriteTheInvoice)
{
    const auto choose = [this](const char *column, const QString &code) {
        auto *codes = qobject_cast<widgets::CodeChoiceEdit *>(window().field(column));
        ASSERT_NE(codes, nullptr) << column;
        const int index = codes->findData(code);
        ASSERT_GT(index, 0) << code.toStdString();
        codes->setCurrentIndex(index);
        emit codes->activated(index);
    };
    choose("TEVKIFAT_KODU", "614");
    choose("ISTISNA_KODU", "351");
    choose("ALAN_VERGISI_KODU", "8001");
    EXPECT_EQ(header().asInt("TEVKIFAT_PAY"), 5);
    EXPECT_EQ(header().asInt("TEVKIFAT_PAYDA"), 10);
    EXPECT_EQ(header().asDouble("TEVKIFAT"), 10.0) << "5/10 of 20 VAT";
    EXPECT_EQ(qobject_cast<widgets::NumberEdit *>(window().field("TEVKIFAT_PAY"))->text(), "5");
    EXPECT_EQ(header().asText("ISTISNA_KODU"), "351");
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('\n').toStdString();

    window().action(Command::Save)->trigger();
    reopen();
    EXPECT_EQ(qobject_cast<widgets::CodeChoiceEdit *>(window().field("TEVKIFAT_KODU"))
                  ->value()
                  .toString(),
              "614");
    EXPECT_EQ(qobject_cast<widgets::CodeChoiceEdit *>(window().field("ALAN_VERGISI_KODU"))
                  ->value()
                  .toString(),
              "8001");
}

// "Genel Ayarlar": a change of the decimals in the settings window shows in the money and
// quantity fields as soon as the window has closed.
TEST_F(CommandsTest, FormatsFollowTheSettingsWindow)
{
    QTimer::singleShot(0, [] {
        auto *settings =
            qobject_cast<settings::GeneralSettingsDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(settings, nullptr);
        for (auto [edit, digits] : {std::pair{settings->moneyDigitsEdit(), 4},
                                    std::pair{settings->quantityDigitsEdit(), 2}}) {
            edit->setCurrentIndex(digits);
            emit edit->activated(digits);
        }
        settings->closeButton()->click();
    });
    window().button(Command::GeneralSettings)->click();

    EXPECT_EQ(window().moneyFormat()->format().decimals, 4);
    EXPECT_EQ(window().quantityFormat()->format().decimals, 2);
    const int row = lines().currentRow();
    EXPECT_EQ(window().linesGrid()->shownText(row, "BIRIM_FIYAT"), "100,0000 ");
    EXPECT_EQ(window().linesGrid()->shownText(row, "MIKTAR"), "1,00 ");
}

TEST_F(CommandsTest, PrintMenuPreviewsTheChosenLayoutAndOffersTheDesigner)
{
    QStringList entries;
    for (QAction *action : window().printMenu()->actions()) {
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
        if (!action->isSeparator()) {
            EXPECT_EQ(action->toolTip(), action->text());
        }
    }
    EXPECT_EQ(entries.size(), 26 + 10 + 1 + 2);
    EXPECT_EQ(entries.first(), "1- Fatura Açıklamalı (A4)");
    EXPECT_EQ(
        entries.mid(entries.indexOf("18- Fatura Devirli- Tasarım 4"), 3),
        QStringList({"18- Fatura Devirli- Tasarım 4", "-", "19-  Fatura Tevkifatlı - Tasarım 1"}));
    EXPECT_EQ(entries.mid(entries.size() - 4),
              QStringList({"-", "Fatura ve İrsaliye Çıktı Tasarla", "-", "e-Belge Oluştur"}));

    for (const char *caption : {"5- Fatura Standart (A4)", "26-Fatura Alan Vergi - Tasarım 4",
                                "11-Fatura Kdv Grup (A4)", "Fatura ve İrsaliye Çıktı Tasarla"})
        for (QAction *action : window().printMenu()->actions())
            if (action->text() == caption)
                action->trigger();
    EXPECT_EQ(previewed, QStringList({"5.fr3", "26.fr3", "11.fr3"}));
    EXPECT_EQ(opened, QStringList({"layout designer"}));

    // The print commands open the template window and never the layout menu.
    QToolButton *barPrint = barButton(window(), Command::PrintWithTemplate);
    EXPECT_EQ(barPrint->defaultAction()->menu(), nullptr);
    barPrint->click();
    window().button(Command::PrintWithTemplate)->click();
    EXPECT_EQ(opened, QStringList({"layout designer", "template print", "template print"}));
    EXPECT_FALSE(window().printMenu()->isVisible());
}

// Every control is found by what the user reads, and no caption is cut off at the fixed size.
TEST_F(CommandsTest, ControlsAreNamedAndCaptionsFit)
{
    EXPECT_EQ(window().size(), QSize(918, 591));
    EXPECT_EQ(window().windowTitle(),
              QStringLiteral("Kovra Yazılım - Fatura Yazdırma Programı Sürüm : ") +
                  programVersion());
    for (QWidget *control : window().findChildren<QWidget *>()) {
        if (!control->isVisible() ||
            !(qobject_cast<QLineEdit *>(control) || qobject_cast<QAbstractButton *>(control)))
            continue;
        if (window().linesGrid()->isAncestorOf(control) ||
            window().vatGrid()->isAncestorOf(control))
            continue;
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
    }
    for (auto *label : window().findChildren<QLabel *>())
        if (label->isVisible()) {
            EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
        }
    for (auto *button : window().findChildren<QPushButton *>())
        EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
}

// A command is one action wherever it stands: the bar, its menu, its button, its key and the
// lines grid's cell buttons all open the same window.
TEST_F(CommandsTest, EveryPlaceOfACommandOpensItsWindow)
{
    struct Case
    {
        Command command;
        const char *window;
        QStringList places;
        QMenu *menu;
        QKeyCombination key;
    };
    const Case cases[] = {
        {Command::PickCustomer, "customer cards", {"menu", "button"}, window().headerMenu(), {}},
        {Command::DefineCustomers, "customer cards", {"menu"}, window().headerMenu(), {}},
        {Command::PickProduct,
         "product cards",
         {"menu", "button", "key", "cell"},
         window().linesMenu(),
         Qt::Key_Insert},
        {Command::DefineProducts, "product cards", {"menu"}, window().linesMenu(), {}},
        {Command::IssuedInvoices, "issued invoices", {"bar", "button"}, nullptr, {}},
        {Command::PrintWithTemplate,
         "template print",
         {"bar", "button", "key"},
         nullptr,
         Qt::CTRL | Qt::Key_P},
        {Command::CreateEDocument, "e-document", {"menu"}, window().printMenu(), {}},
        {Command::DesignLayouts, "layout designer", {"menu"}, window().printMenu(), {}},
        {Command::UserAdmin, "user admin", {"menu"}, window().settingsMenu(), {}},
        {Command::CompanyAdmin, "company admin", {"menu"}, window().settingsMenu(), {}},
        {Command::Backup, "backup", {"menu"}, window().settingsMenu(), {}},
        {Command::Restore, "restore", {"menu"}, window().settingsMenu(), {}},
        {Command::About, "about", {"bar"}, nullptr, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window + (" by " + c.places.join(", ")).toStdString());
        QAction *action = window().action(c.command);
        opened.clear();
        if (c.places.contains("bar")) {
            QToolButton *onBar = barButton(window(), c.command);
            ASSERT_NE(onBar, nullptr);
            onBar->click();
        }
        if (c.places.contains("menu")) {
            ASSERT_TRUE(c.menu->actions().contains(action));
            action->trigger();
        }
        if (c.places.contains("button")) {
            ASSERT_NE(window().button(c.command), nullptr);
            window().button(c.command)->click();
        }
        if (c.places.contains("key")) {
            window().field("UNVANI")->setFocus();
            press(c.key.key(), c.key.keyboardModifiers());
        }
        if (c.places.contains("cell"))
            emit window().linesGrid()->cellButtonClicked(0, "STOK_KODU");
        EXPECT_EQ(opened, QStringList(c.places.size(), c.window));
    }
}

// A command whose window the program cannot open yet is disabled wherever it stands, and its key
// is left to the focused field. The print menu still opens from the disabled "Fatura Yazdır",
// its layouts enabled.
TEST_F(CommandsTest, CommandsWithoutTheirWindowAreDisabled)
{
    invoice::WindowOpeners openers;
    openers.fixedLayout = [this](QWidget *, const QString &fileName) {
        previewed.append(fileName);
    };
    reopen(openers);

    const QList<Command> withoutWindow = {Command::PickCustomer,
                                          Command::DefineCustomers,
                                          Command::PickProduct,
                                          Command::DefineProducts,
                                          Command::IssuedInvoices,
                                          Command::PrintWithTemplate,
                                          Command::CreateEDocument,
                                          Command::DesignLayouts,
                                          Command::UserAdmin,
                                          Command::CompanyAdmin,
                                          Command::Backup,
                                          Command::Restore,
                                          Command::About};
    for (int i = 0; i < invoice::MainWindowActions::kCommandCount; ++i) {
        const auto command = Command(i);
        const bool enabled = !withoutWindow.contains(command);
        QAction *action = window().action(command);
        EXPECT_EQ(action->isEnabled(), enabled) << action->objectName().toStdString();
        if (QToolButton *onBar = barButton(window(), command)) {
            EXPECT_EQ(onBar->isEnabled(), enabled) << action->objectName().toStdString();
        }
        if (widgets::ActionButton *button = window().button(command)) {
            EXPECT_EQ(button->isEnabled(), enabled) << action->objectName().toStdString();
        }
    }
    for (const widgets::GridColumn &column : window().linesGrid()->columns())
        EXPECT_FALSE(column.hasButton) << column.name.toStdString();

    auto *title = qobject_cast<QLineEdit *>(window().field("UNVANI"));
    title->setFocus();
    press(Qt::Key_Insert);
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(title->text(), "ESKI UNVAN");
    EXPECT_EQ(QApplication::focusWidget(), title);

    // A right click, as the window system delivers it.
    QPushButton *print = window().button(Command::PrintWithTemplate);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(10, 10),
                                 print->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(print, &rightClick);
    EXPECT_TRUE(window().printMenu()->isVisible());
    window().printMenu()->hide();
    for (QAction *entry : window().printMenu()->actions()) {
        if (entry->isSeparator())
            continue;
        EXPECT_EQ(entry->isEnabled(), entry != window().action(Command::DesignLayouts) &&
                                          entry != window().action(Command::CreateEDocument))
            << entry->text().toStdString();
        if (entry->text() == "5- Fatura Standart (A4)")
            entry->trigger();
    }
    EXPECT_EQ(previewed, QStringList({"5.fr3"}));
    EXPECT_TRUE(opened.isEmpty());
}

// The term and due date fields post the header when the focus really enters or leaves them, so
// that the store derives one from the other. A command, a message box or another window taking
// the focus from the whole window does not leave them: after "Kaydet", the settings window
// opened and closed over the term field leaves nothing to save at exit.
TEST_F(CommandsTest, TermFieldsPostOnlyWhenTheFocusReallyMoves)
{
    auto *term = qobject_cast<QLineEdit *>(window().field("VADE"));
    term->setFocus();
    typeInto(term, "30");
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), "VADE_TARIHI");
    EXPECT_FALSE(header().isEditing());
    EXPECT_EQ(header().asDateTime("VADE_TARIHI").date(), QDate(2024, 4, 4));
    EXPECT_TRUE(module.unsavedChanges());

    term->setFocus();
    window().action(Command::Save)->trigger();
    EXPECT_FALSE(module.unsavedChanges());
    QTimer::singleShot(0, [] {
        auto *settings =
            qobject_cast<settings::GeneralSettingsDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(settings, nullptr);
        settings->closeButton()->click();
    });
    window().button(Command::GeneralSettings)->click();
    QApplication::setActiveWindow(&window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    EXPECT_EQ(QApplication::focusWidget(), term);
    EXPECT_FALSE(module.unsavedChanges());

    presenter.clear();
    presenter.answerNext(MessageAnswer::Yes);
    barButton(window(), Command::Exit)->click();
    EXPECT_EQ(messageTexts(), QStringList({kLeave}));
    EXPECT_EQ(store.queryValue("select vade from satis_faturasi_ust where id = 7").toString(),
              "30");
}

} // namespace
} // namespace kovra::windowtest
