#include "settings/generalsettingsdialog.h"
#include "store/companystore.h"
#include "support/temporarycompanystore.h"
#include "widgets/choiceedit.h"
#include "widgets/numberedit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace kovra;
using kovra::settings::GeneralSettingsDialog;

namespace {

class SettingsWindowTest : public ::testing::Test
{
protected:
    void openWindow()
    {
        module.open(store.path(), store.user(), store.password());
        module.settings().open();
        window = new GeneralSettingsDialog(module.settings());
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void TearDown() override { delete window.data(); }

    // Types into a field as the user does: focus, keys, then Tab on to the next field.
    void typeInto(QWidget *field, const QString &text)
    {
        field->setFocus();
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    testsupport::TemporaryCompanyStore store;
    store::CompanyStore module;
    QPointer<GeneralSettingsDialog> window;
};

} // namespace

TEST_F(SettingsWindowTest, LayoutTabOrderAndTextPages)
{
    openWindow();
    EXPECT_EQ(window->windowTitle(), "Genel Ayarlar");
    EXPECT_TRUE(window->isModal());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(window->textPages()->tabText(0), "Varsayılan Açıklama");
    EXPECT_EQ(window->textPages()->tabText(1), "Fatura Dip Notları");
    EXPECT_EQ(window->textPages()->currentIndex(), 0);
    EXPECT_EQ(window->kapatButton()->text(), "Kapat");

    // Tab walks the fields in the order of the settings, then the text of the front page (the
    // other page's text when that page is in front).
    const QList<QWidget *> expected = {
        window->seriEdit(),          window->faturaNoEdit(),      window->paraOndalikEdit(),
        window->miktarOndalikEdit(), window->varsayilanKdvEdit(), window->varsayilanKdvDurumEdit(),
        window->tevkifatPayEdit(),   window->tevkifatPaydaEdit(), window->varsayilanAciklamaEdit(),
        window->kapatButton()};
    window->seriEdit()->setFocus();
    QList<QWidget *> visited;
    for (int i = 0; i < expected.size(); ++i) {
        QWidget *focused = QApplication::focusWidget();
        // An editable drop-down's line edit stands for the drop-down.
        if (focused && qobject_cast<QComboBox *>(focused->parentWidget()))
            focused = focused->parentWidget();
        visited.append(focused);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, expected);

    window->textPages()->setCurrentIndex(1);
    window->tevkifatPaydaEdit()->setFocus();
    QTest::keyClick(window->tevkifatPaydaEdit(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->dipNotlarEdit());
}

// The editors show the settings row and write what the user enters into it, left pending
// (posted by the invoice editor's save). Enter moves on as Tab does.
TEST_F(SettingsWindowTest, EditorsShowAndWriteTheSettingsRow)
{
    store.execute({"update tanimlar set fatura_no = 12345, varsayilan_aciklama = 'Teşekkürler'"});
    openWindow();
    EXPECT_EQ(window->seriEdit()->text(), "A");
    EXPECT_EQ(window->faturaNoEdit()->text(), "12345");
    EXPECT_EQ(window->paraOndalikEdit()->currentText(), "2");
    EXPECT_EQ(window->varsayilanKdvEdit()->text(), "20");
    EXPECT_EQ(window->varsayilanKdvDurumEdit()->currentText(), "Hariç");
    EXPECT_EQ(window->varsayilanAciklamaEdit()->toPlainText(), "Teşekkürler");

    typeInto(window->seriEdit(), "Ş");
    window->tevkifatPayEdit()->selectAll();
    typeInto(window->tevkifatPayEdit(), "5");
    window->tevkifatPaydaEdit()->setFocus();
    window->tevkifatPaydaEdit()->selectAll();
    QTest::keyClicks(window->tevkifatPaydaEdit(), "10");
    QTest::keyClick(window->tevkifatPaydaEdit(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window->varsayilanAciklamaEdit()) << "Enter moves on";
    window->paraOndalikEdit()->lineEdit()->selectAll();
    typeInto(window->paraOndalikEdit()->lineEdit(), "7");
    window->varsayilanKdvDurumEdit()->setFocus();
    QTest::keyClick(window->varsayilanKdvDurumEdit(), Qt::Key_Down);
    window->textPages()->setCurrentIndex(1);
    typeInto(window->dipNotlarEdit(), "İyi günler");

    data::Dataset &settings = module.settings();
    EXPECT_EQ(settings.state(), data::Dataset::State::Edit);
    EXPECT_EQ(settings.asText("SERI"), "AŞ");
    EXPECT_EQ(settings.asInt("TEVKIFAT_PAY"), 5);
    EXPECT_EQ(settings.asInt("TEVKIFAT_PAYDA"), 10);
    EXPECT_EQ(settings.asInt("PARA_ONDALIK"), 7) << "any typed count is written";
    EXPECT_EQ(settings.asInt("VARSAYILAN_KDV_DURUM"), 2);
    EXPECT_EQ(settings.asText("DIP_NOTLAR"), "İyi günler");
    EXPECT_EQ(store.queryValue("select seri from tanimlar"), "A") << "nothing posted";

    QTest::mouseClick(window->kapatButton(), Qt::LeftButton);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "released on closing";
    EXPECT_EQ(settings.asText("SERI"), "AŞ") << "still pending after the window closed";
}

// Without a settings row the editors are empty; typing into one begins the row.
TEST_F(SettingsWindowTest, TypingIntoAnEmptyTableBeginsTheRow)
{
    store.execute({"delete from tanimlar"});
    openWindow();
    EXPECT_TRUE(window->seriEdit()->text().isEmpty());
    EXPECT_TRUE(window->varsayilanKdvEdit()->text().isEmpty());
    EXPECT_EQ(window->varsayilanKdvDurumEdit()->currentIndex(), -1);

    typeInto(window->seriEdit(), "B");
    data::Dataset &settings = module.settings();
    EXPECT_EQ(settings.state(), data::Dataset::State::Insert);
    EXPECT_GT(settings.asInt("ID"), 0) << "keyed from GEN_TANIMLAR_ID";
    EXPECT_EQ(settings.asText("SERI"), "B");
    EXPECT_EQ(window->seriEdit()->text(), "B");

    typeInto(window->varsayilanKdvEdit(), "18");
    settings.post();
    module.editingTransaction().commitRetaining();
    EXPECT_EQ(store.queryRows("select seri, varsayilan_kdv from tanimlar"), QStringList({"B|18"}));
}
