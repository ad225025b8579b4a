// "Fatura Yazdır" and "Şablon Kayıt" as the user meets them: the commands behind the buttons,
// the keys, the record window run modally over the template window, and the previews and the
// designer they open.
#include "templatefixture.h"

#include "data/dataset.h"
#include "designer/designerwindow.h"
#include "reportpreview/reportpreview.h"
#include "templates/templaterecordwindow.h"
#include "templates/templatewindow.h"
#include "widgets/datagrid.h"
#include "widgets/gridview.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace kovra::templatetest {
namespace {

using templates::TemplateRecordWindow;
using templates::TemplateRegister;
using templates::TemplateWindow;

// Runs `act` on the next top-level window of type T that shows, while `open` runs (which
// shows it modally and returns once it has closed). False when none showed.
template <class T>
bool onNextWindow(const std::function<void()> &open, std::function<void(T *)> act)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *shown = qobject_cast<T *>(widget);
            if (shown && shown->isVisible()) {
                poll.stop();
                seen = true;
                act(shown);
                return;
            }
        }
    });
    poll.start();
    open();
    return seen;
}

// Pages shown by the preview that opens while `open` runs; -1 when none opened.
int pagesOfNextPreview(const std::function<void()> &open)
{
    int pages = -1;
    onNextWindow<reportpreview::ReportPreview>(open, [&](reportpreview::ReportPreview *preview) {
        // An empty preview never gets a page: the wait just ends.
        static_cast<void>(QTest::qWaitFor([&] { return preview->pageCount() > 0; }, 3000));
        pages = preview->pageCount();
        preview->reject();
    });
    return pages;
}

class TemplateWindowTest : public TemplateFixture
{
protected:
    TemplateWindow &window()
    {
        if (!m_window)
            m_window = std::make_unique<TemplateWindow>(module, layouts,
                                                        TemplateRegister::invoicePrinting);
        return *m_window;
    }
    void trigger(const char *caption)
    {
        QAction *action = window().command(QString::fromUtf8(caption));
        ASSERT_NE(action, nullptr) << caption;
        action->trigger();
    }
    int listedRows() { return window().list()->view()->model()->rowCount(); }

private:
    std::unique_ptr<TemplateWindow> m_window;
};

// The window lists the templates of its place under its one column; the path under the list
// follows the row chosen in the list, and so does the dataset.
TEST_F(TemplateWindowTest, ListsThePlaceAndShowsThePathOfTheChosenRow)
{
    setTemplates({"A|/sablon/a.fr3|1", "Başka yer|/x.fr3|2", "B|/sablon/b.fr3|1"});
    EXPECT_EQ(window().windowTitle(), "Fatura Yazdır");
    EXPECT_EQ(window().objectName(), "Frm_Sablon");
    widgets::GridView *view = window().list()->view();
    QStringList shownColumns;
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        if (!view->isColumnHidden(column))
            shownColumns << view->model()->headerData(column, Qt::Horizontal).toString();
    }
    EXPECT_EQ(shownColumns, QStringList{"Fatura Şablonu Seçiniz ..."});
    EXPECT_EQ(listedRows(), 2);
    EXPECT_EQ(window().pathLabel()->text(), "/sablon/a.fr3");

    view->setCurrentIndex(view->model()->index(1, view->currentIndex().column()));
    EXPECT_EQ(module.templates().asText("ACIKLAMA"), "B");
    EXPECT_EQ(window().pathLabel()->text(), "/sablon/b.fr3");

    EXPECT_EQ(window().command("Fatura Yazdır")->shortcut(), QKeySequence("Ctrl+P"));
    EXPECT_EQ(window().command("Kapat")->shortcut(), QKeySequence(Qt::Key_Escape));
    for (const char *caption : {"Şablon Ekle", "Düzenle", "Kopyala", "Şablon Sil", "Fatura Yazdır",
                                "Çıktı Tasarla", "Kapat"})
        EXPECT_NE(window().command(QString::fromUtf8(caption)), nullptr) << caption;
}

// On an empty list "Düzenle" and "Kopyala" cannot be chosen, "Şablon Sil" says there is nothing
// to delete, and "Fatura Yazdır" shows an empty preview without a message.
TEST_F(TemplateWindowTest, AnEmptyListOffersNothingToChangeAndPrintsNothing)
{
    setTemplates({});
    EXPECT_EQ(listedRows(), 0);
    EXPECT_FALSE(window().command("Düzenle")->isEnabled());
    EXPECT_FALSE(window().command("Kopyala")->isEnabled());
    trigger("Şablon Sil");
    EXPECT_EQ(messageTexts(), QStringList{"Silinecek kayıt bulunamadı !"});
    presenter.clear();
    EXPECT_EQ(pagesOfNextPreview([&] { trigger("Fatura Yazdır"); }), 0);
    EXPECT_EQ(messageTexts(), QStringList());
}

// "Şablon Ekle" opens "Şablon Kayıt" on a posted row: Enter moves from the name to the path, a
// cancelled file dialog leaves the path empty, "Kaydet" refuses it with the focus on the path,
// and "Vazgeç" leaves no row behind.
TEST_F(TemplateWindowTest, AddWithACancelledFileDialogIsRefusedAndVazgecLeavesNothing)
{
    setTemplates({"A|/a.fr3|1"});
    window().setPathChooser([](QWidget *, const QString &) { return QString(); });
    bool closed = false;
    const bool opened = onNextWindow<TemplateRecordWindow>(
        [&] { trigger("Şablon Ekle"); },
        [&](TemplateRecordWindow *record) {
            EXPECT_EQ(record->windowTitle(), "Şablon Kayıt");
            EXPECT_FALSE(record->windowFlags() & Qt::WindowCloseButtonHint);
            EXPECT_EQ(QApplication::focusWidget(), record->nameBox());
            QTest::keyClicks(record->nameBox(), "Yeni Sablon");
            QTest::keyClick(record->nameBox(), Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), record->pathBox());
            QTest::keyClicks(record->pathBox(), "/yazilan.fr3");
            record->command("...")->trigger();
            EXPECT_EQ(record->pathBox()->text(), "");
            record->command("Kaydet")->trigger();
            EXPECT_EQ(messageTexts(), QStringList{"Dosya yolu boş bırakılamaz !"});
            EXPECT_EQ(QApplication::focusWidget(), record->pathBox());
            EXPECT_TRUE(record->isVisible());
            record->command("Vazgeç")->trigger();
            closed = !record->isVisible();
        });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(closed);
    EXPECT_EQ(committedTemplates(), QStringList{"1|A|/a.fr3|1|NULL"});
    EXPECT_EQ(store.queryValue("select count(*) from sablon").toInt(), 1);
    EXPECT_EQ(listedRows(), 1);
}

// A template added with a chosen file is saved and becomes the current row; Enter in the list
// then previews the open invoice with it, the header's pending edit posted and nothing
// committed.
TEST_F(TemplateWindowTest, AnAddedTemplatePrintsTheInvoiceOnEnter)
{
    setTemplates({"A|/a.fr3|1"});
    window().setPathChooser([](QWidget *, const QString &) { return standardLayout(); });
    onNextWindow<TemplateRecordWindow>([&] { trigger("Şablon Ekle"); },
                                       [&](TemplateRecordWindow *record) {
                                           QTest::keyClicks(record->nameBox(), "Standart");
                                           record->command("...")->trigger();
                                           record->command("Kaydet")->trigger();
                                       });
    EXPECT_EQ(committedTemplates().last(), "2|Standart|" + standardLayout() + "|1|NULL");
    EXPECT_EQ(window().pathLabel()->text(), standardLayout());

    module.invoiceHeaders().edit();
    module.invoiceHeaders().setValue("UNVANI", "Yazılmamış Unvan");
    window().show();
    EXPECT_GT(pagesOfNextPreview([&] { QTest::keyClick(window().list()->view(), Qt::Key_Return); }),
              0);
    EXPECT_FALSE(module.invoiceHeaders().isEditing());
    EXPECT_EQ(store.queryValue("select unvani from satis_faturasi_ust where id = 7").toString(),
              "Demir Ltd.");
    EXPECT_EQ(messageTexts(), QStringList());
}

// A template whose file has gone prints an empty preview and opens the designer on an empty
// layout that saves to the template's path; neither says anything.
TEST_F(TemplateWindowTest, AVanishedFilePrintsNothingAndDesignsAnEmptyLayout)
{
    QTemporaryDir folder;
    const QString gone = folder.filePath("silindi.fr3");
    setTemplates({"Silinen|" + gone + "|1"});
    EXPECT_EQ(pagesOfNextPreview([&] { trigger("Fatura Yazdır"); }), 0);

    QString designed;
    bool empty = false;
    EXPECT_TRUE(onNextWindow<designer::DesignerWindow>(
        [&] { trigger("Çıktı Tasarla"); },
        [&](designer::DesignerWindow *designer) {
            designed = designer->document().filePath();
            empty = designer->document().layout().bands.empty();
            designer->close();
        }));
    EXPECT_EQ(designed, gone);
    EXPECT_TRUE(empty);
    EXPECT_EQ(messageTexts(), QStringList());
}

// A file that is not a layout is no silent empty page: both commands stop with an error that
// names the file and the reader's complaint, and open nothing.
TEST_F(TemplateWindowTest, AFileThatIsNoLayoutIsReportedWithItsName)
{
    QTemporaryDir folder;
    const QString notLayout = folder.filePath("notlar.fr3");
    QFile file(notLayout);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("bu bir tasarım dosyası değil");
    file.close();
    setTemplates({"Bozuk|" + notLayout + "|1"});
    for (const char *command : {"Fatura Yazdır", "Çıktı Tasarla"}) {
        SCOPED_TRACE(command);
        presenter.clear();
        EXPECT_EQ(pagesOfNextPreview([&] { trigger(command); }), -1);
        ASSERT_EQ(presenter.messages().size(), 1);
        EXPECT_TRUE(presenter.messages().first().text.contains(notLayout))
            << presenter.messages().first().text.toStdString();
    }
}

} // namespace
} // namespace kovra::templatetest
