// "Fatura Çıktı Tasarla": where it opens, what its lists show, and what "Yazdır" and "Çıktı
// Tasarla" run over the invoice open in a real company store.
#include "designer/designerwindow.h"
#include "designer/designlayoutsdialog.h"
#include "designer/layoutbrowser.h"
#include "designer/layoutrunner.h"

#include "data/dataset.h"
#include "messages/recordingpresenter.h"
#include "printing/printdata.h"
#include "reportpreview/reportpreview.h"
#include "store/companystore.h"
#include "store/programlocations.h"
#include "support/temporarycompanystore.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kovra::designer {
namespace {

// Runs `act` on the next visible top-level window of type T while `open` runs; false when none
// showed.
template <class T>
bool onNextWindow(const std::function<void()> &open, const std::function<void(T *)> &act)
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

TEST(LayoutBrowser, AFolderBelongsToTheDeepestPlaceThatHoldsIt)
{
    const QList<LayoutBrowser::Place> places{
        {"Kök", "/"}, {"Ev", "/home/ali"}, {"USB", "/media/ali/USB"}};
    const struct
    {
        const char *folder;
        int place;
    } cases[] = {
        {"/opt/kovra/Rapor", 0}, {"/home/ali", 1},        {"/home/ali/Belgeler/", 1},
        {"/home/alican", 0},     {"/media/ali/USB/x", 2}, {"/home/ali/../veli", 0},
        {"goreli/klasor", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LayoutBrowser::placeOf(c.folder, places), c.place) << c.folder;
    EXPECT_EQ(LayoutBrowser::places().first().path, "/");
}

TEST(LayoutBrowser, LayoutFilesAreTheFr3FilesInNumberOrder)
{
    QTemporaryDir folder;
    for (const char *name : {"10.fr3", "2.fr3", "Rapor.fr3", "1.FR3", "notlar.txt", "5.fr3.bak"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(folder.path()).mkdir("klasor.fr3"));
    EXPECT_EQ(LayoutBrowser::layoutFiles(folder.path()),
              (QStringList{"1.FR3", "2.fr3", "10.fr3", "Rapor.fr3"}));
    EXPECT_EQ(LayoutBrowser::layoutFiles(folder.filePath("yok")), QStringList());
    EXPECT_EQ(LayoutBrowser::layoutFiles(QString()), QStringList());
}

// A company store with one committed invoice open as the main window opens it.
class DesignLayoutsDialogTest : public ::testing::Test
{
protected:
    DesignLayoutsDialogTest()
    {
        store.execute({
            "insert into satis_faturasi_ust (id, unvani, tarih) values (7, 'Demir Ltd.', "
            "'2024-03-01')",
            "insert into satis_faturasi_alt (id, fatura_id, stok_kodu, stok_adi, miktar, birim, "
            "birim_fiyat, kdv_orani, kdv_durum) values (70, 7, 'K-1', 'Kalem', 2, 'Adet', 100, "
            "20, 1)",
        });
        module.open(store.path(), store.user(), store.password());
        module.invoiceHeaders().open();
        module.lines().open();
        module.settings().open();
        module.vatTotals().open();
    }
    static QString shippedFolder()
    {
        return QDir(qEnvironmentVariable("KOVRA_SOURCE_DIR")).filePath("Rapor");
    }
    void choose(DesignLayoutsDialog &window, const QString &name)
    {
        const QList<QListWidgetItem *> found = window.fileList()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        window.fileList()->setCurrentItem(found.first());
    }

    testsupport::TemporaryCompanyStore store;
    store::CompanyStore module;
    printing::PrintData printData{module};
    LayoutRunner layouts{printData};
    messages::RecordingPresenter presenter;
};

// Whatever the working folder, the window opens on the "Rapor" folder beside the program, with
// its caption, its help band word for word and a fixed size, and nothing selected.
TEST_F(DesignLayoutsDialogTest, OpensOnTheRaporFolderBesideTheProgram)
{
    const QString before = QDir::currentPath();
    QTemporaryDir elsewhere;
    QDir::setCurrent(elsewhere.path());
    DesignLayoutsDialog window(layouts);
    QDir::setCurrent(before);

    EXPECT_EQ(window.windowTitle(), "Fatura Çıktı Tasarla");
    EXPECT_EQ(window.objectName(), "FRMTANIMLIRAPOR");
    EXPECT_EQ(window.folder(),
              kovra::store::ProgramLocations::forRunningProgram().shippedLayoutFolder());
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(window.selectedLayout(), QString());
    const auto *help = window.findChild<QLabel *>("Lbl_Yardim");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->text(),
              "Çıktı tasarım bölümünde fatura ve irsaliye çıktı ayralarını yapabilirsiniz.\n"
              "\"Yazdır\"  menüsünde tasarlamak istenen çıktı için numaralar mevcuttur.\n"
              "Tasarım için istenen numaraya tıklayıp \"Çıktı Tasarla\" butonuna tıklayınız.");
    for (const char *caption : {"Yazdır", "Çıktı Tasarla", "Kapat"})
        EXPECT_NE(window.command(QString::fromUtf8(caption)), nullptr) << caption;
    EXPECT_EQ(window.placeList()->currentData().toString(),
              LayoutBrowser::places()
                  .at(LayoutBrowser::placeOf(window.folder(), LayoutBrowser::places()))
                  .path);
}

// "Yazdır" previews the selected layout over the open invoice, posting the header's pending
// edit as a print-menu entry does and committing nothing; without a selection, or with a file
// that has gone, the preview is empty and nothing is said.
TEST_F(DesignLayoutsDialogTest, PrintPreviewsTheSelectedLayoutOrNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(QDir(shippedFolder()).filePath("5.fr3"), folder.filePath("5.fr3")));
    DesignLayoutsDialog window(layouts, nullptr, folder.path());
    EXPECT_EQ(window.fileList()->count(), 1);
    QAction *print = window.command("Yazdır");

    EXPECT_EQ(pagesOfNextPreview([&] { print->trigger(); }), 0);

    choose(window, "5.fr3");
    EXPECT_EQ(window.selectedLayout(), folder.filePath("5.fr3"));
    module.invoiceHeaders().edit();
    module.invoiceHeaders().setValue("UNVANI", "Yazılmamış Unvan");
    EXPECT_GT(pagesOfNextPreview([&] { print->trigger(); }), 0);
    EXPECT_FALSE(module.invoiceHeaders().isEditing());
    EXPECT_EQ(module.invoiceHeaders().asText("UNVANI"), "Yazılmamış Unvan");
    EXPECT_EQ(store.queryValue("select unvani from satis_faturasi_ust where id = 7").toString(),
              "Demir Ltd.");

    ASSERT_TRUE(QFile::remove(folder.filePath("5.fr3")));
    EXPECT_EQ(pagesOfNextPreview([&] { print->trigger(); }), 0);
    EXPECT_EQ(window.fileList()->count(), 0) << "the list is read again after a command";
    EXPECT_TRUE(presenter.messages().isEmpty());
}

// "Çıktı Tasarla" opens the designer on the selected file, or on an empty layout without a file
// when none is selected (a folder without layouts).
TEST_F(DesignLayoutsDialogTest, DesignOpensTheSelectedLayoutOrAnEmptyOne)
{
    QTemporaryDir empty;
    DesignLayoutsDialog window(layouts, nullptr, empty.path());
    EXPECT_EQ(window.fileList()->count(), 0);
    const struct
    {
        QString folder;
        QString file;
        QString opened;
        bool hasBands;
    } cases[] = {
        {empty.path(), QString(), QString(), false},
        {shippedFolder(), "5.fr3", QDir(shippedFolder()).filePath("5.fr3"), true},
    };
    for (const auto &c : cases) {
        window.setFolder(c.folder);
        if (!c.file.isEmpty())
            choose(window, c.file);
        QString opened = "-";
        bool hasBands = false;
        EXPECT_TRUE(onNextWindow<DesignerWindow>(
            [&] { window.command("Çıktı Tasarla")->trigger(); },
            [&](DesignerWindow *designer) {
                opened = designer->document().filePath();
                hasBands = !designer->document().layout().bands.empty();
                designer->close();
            }));
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(hasBands, c.hasBands);
    }
    EXPECT_TRUE(presenter.messages().isEmpty());
}

} // namespace
} // namespace kovra::designer
