/*
 * Tests of the invoice main window share this fixture. Its constructor seeds a temporary company
 * store with one invoice header and one line, and reopen() builds a fresh window over the module
 * opened on that store. That window's openers append names to opened and previewed instead of
 * showing windows. Tests drive the window with press() and typeInto(), then read the state back
 * through focused() and messageTexts(). messageTexts() formats what the presenter member recorded.
 */
#include "mainwindow/windowfixture.h"

#include "widgets/actionbutton.h"
#include "widgets/datagrid.h"
#include "widgets/gridview.h"

#include <QAction>
#include <QApplication>
#include <QTest>

namespace kovra::windowtest {

WindowFixture::WindowFixture()
{
    // Keys the window draws stay clear of the fixture's own.
    store.execute({"execute block as declare k bigint; begin "
                   "k = gen_id(gen_satis_faturasi_ust_id, 1000); "
                   "k = gen_id(gen_satis_faturasi_alt_id, 100000); end"});
    // Both rows go in one execute call. The line (701) belongs to header 7 through fatura_id, so
    // the window starts with one saved invoice to move onto.
    store.execute({"insert into satis_faturasi_ust (id, tarih, evrak_no, unvani) values (7, "
                   "'2024-03-05', '000007', 'ESKI UNVAN')",
                   "insert into satis_faturasi_alt (id, fatura_id, miktar, birim_fiyat, kdv_orani, "
                   "kdv_durum) values (701, 7, 1, 100, 20, 1)"});
    // The window is built only after the rows exist, so the module opens a store that already
    // holds them.
    reopen();
}

void WindowFixture::reopen()
{
    reopen(recordingOpeners());
}

void WindowFixture::reopen(invoice::WindowOpeners openers)
{
    // The window is constructed over module, so it is destroyed before the module is closed and
    // reopened under it.
    m_window.reset();
    module.close();
    // A new window starts with no pending edits, whatever the previous window left flagged on the
    // module.
    module.setUnsavedChanges(false);
    module.open(store.path(), store.user(), store.password());
    m_window = std::make_unique<invoice::MainWindow>(module, std::move(openers));
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    // EXPECT rather than ASSERT: a window that never becomes active is reported, but the test
    // still runs.
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
}

invoice::WindowOpeners WindowFixture::recordingOpeners()
{
    invoice::WindowOpeners openers;
    // Each opener captures its own copy of name. It ignores the parent widget it is given, so
    // calling one only appends, e.g. "backup" to opened.
    auto record = [this](const QString &name) {
        return [this, name](QWidget *) { opened.append(name); };
    };
    openers.customerCards = record(QStringLiteral("customer cards"));
    openers.productCards = record(QStringLiteral("product cards"));
    openers.issuedInvoices = record(QStringLiteral("issued invoices"));
    openers.templatePrint = record(QStringLiteral("template print"));
    openers.eDocument = record(QStringLiteral("e-document"));
    openers.layoutDesigner = record(QStringLiteral("layout designer"));
    openers.userAdmin = record(QStringLiteral("user admin"));
    openers.companyAdmin = record(QStringLiteral("company admin"));
    openers.backup = record(QStringLiteral("backup"));
    openers.restore = record(QStringLiteral("restore"));
    openers.about = record(QStringLiteral("about"));
    // The fixed-layout opener gets a file name as well. It records that file name in previewed,
    // not in opened.
    openers.fixedLayout = [this](QWidget *, const QString &fileName) {
        previewed.append(fileName);
    };
    return openers;
}

WindowFixture::~WindowFixture()
{
    // Same teardown order as reopen(): window first, then the module it uses.
    m_window.reset();
    module.close();
}

void WindowFixture::press(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = QApplication::focusWidget();
    // With no focus widget at all, the key goes to the window itself rather than to a null target.
    QTest::keyClick(target ? target : m_window.get(), Qt::Key(key), modifiers);
}

void WindowFixture::typeInto(QWidget *widget, const QString &text)
{
    widget->setFocus();
    // Each character is one click carrying only text (Key_unknown), so the widget sees typed
    // input. It does not see a key code.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QString WindowFixture::focused() const
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("nothing");
    // The columns are tried in this order, and the first field widget that is the focus widget
    // itself wins.
    for (const char *column :
         {"UNVANI",       "ADRES_1",        "ADRES_2",      "VERGI_DAIRESI", "VERGI_NO",
          "OZEL_ALAN_1",  "OZEL_ALAN_2",    "SERI",         "EVRAK_NO",      "TARIH",
          "SAAT",         "SEVK_NO",        "SEVK_TARIHI",  "ALT_ISK_ORAN",  "ALT_ISK_TUTAR",
          "YUVARLA",      "VADE",           "VADE_TARIHI",  "TESLIM_EDEN",   "TESLIM_ALAN",
          "TEVKIFAT_PAY", "TEVKIFAT_PAYDA", "ALAN_VERGISI", "ACIKLAMA"})
        if (m_window->field(QString::fromLatin1(column)) == focus)
            return QString::fromLatin1(column);
    if (auto *button = qobject_cast<widgets::ActionButton *>(focus))
        return button->action()->objectName();
    // Grids are matched by ancestry, so an editor or viewport inside a grid still reports the
    // grid.
    if (m_window->linesGrid()->isAncestorOf(focus))
        return QStringLiteral("lines grid");
    if (m_window->vatGrid()->isAncestorOf(focus))
        return QStringLiteral("vat grid");
    // Anything else is named by its class, e.g. a focused line edit reads "QLineEdit".
    return focus->metaObject()->className();
}

QStringList WindowFixture::messageTexts() const
{
    QStringList texts;
    // Each recorded box becomes "title: text", in the order it was shown.
    for (const messages::Message &message : presenter.messages())
        texts.append(message.title + QStringLiteral(": ") + message.text);
    return texts;
}

} // namespace kovra::windowtest
