/*
 * Runs the backup and restore commands. Each one asks for a file through a chooser that can be
 * replaced, then runs store::DataBackup under a window-modal progress window, and closes that
 * window before it reports the outcome. The progress callback from follow shows the current store
 * and lets "Vazgeç" stop the work. attempt keeps any failure as an exception_ptr, which is
 * rethrown inside Messages::runCommand, so the error box appears only once the progress window is
 * gone. A restore goes into a new folder from restoreFolder, and that folder is recorded as the
 * one to use only after the restore returns without throwing.
 */
#include "admin/backupcommands.h"

#include "messages/messages.h"
#include "store/databackup.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>

#include <exception>
#include <functional>

namespace kovra::admin {

using messages::Messages;
using messages::NoticeTitle;
using messages::QuestionTitle;

namespace {

const QString archiveFilter = QStringLiteral("Kovra Fatura yedekleri (*.zip);;Tüm dosyalar (*)");

QString stamp()
{
    // The stamp has minute resolution, so two names made within the same minute come out
    // identical.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm"));
}

// Shows the store being worked on; processes events so that "Vazgeç" is heard.
store::DataBackup::Progress follow(QProgressDialog &window, const QString &verb)
{
    // The window is captured by reference, so the callback may only run while that progress window
    // exists. The index is zero-based but shown one-based: index 0 of 3 stores reads "(1/3)". The
    // callback returns false once "Vazgeç" was pressed.
    return [&window, verb](const QString &store, int index, int count) {
        window.setMaximum(count);
        window.setValue(index);
        window.setLabelText(QStringLiteral("%1: %2 (%3/%4)")
                                .arg(verb, QDir::toNativeSeparators(store))
                                .arg(index + 1)
                                .arg(count));
        // The work runs synchronously on this thread, so without this call the click on "Vazgeç"
        // and the label updates would not be handled until the work ends.
        QCoreApplication::processEvents();
        return !window.wasCanceled();
    };
}

// Runs the work; its failure is kept, so the progress window is closed before the error shows.
std::exception_ptr attempt(const std::function<void()> &work)
{
    try {
        work();
    } catch (...) {
        // catch (...) keeps every kind of exception, not only std::exception, so it can be
        // rethrown later unchanged.
        return std::current_exception();
    }
    return nullptr;
}

} // namespace

BackupCommands::BackupCommands(store::DatabaseSettings settings, store::ProgramLocations locations)
    : m_settings(std::move(settings)), m_locations(std::move(locations)),
      m_chooseSave([](QWidget *parent, const QString &suggestion) {
          return QFileDialog::getSaveFileName(parent, QStringLiteral("Yedekle"), suggestion,
                                              archiveFilter);
      }),
      m_chooseOpen([](QWidget *parent, const QString &suggestion) {
          return QFileDialog::getOpenFileName(parent, QStringLiteral("Geri Yükle"), suggestion,
                                              archiveFilter);
      })
{}

QString BackupCommands::restoreFolder() const
{
    // With a server setting the configured folder is not a local data folder, so the restore goes
    // beside the default data folder instead. For example, a folder ".../Veri" yields
    // ".../Veri-geri-yukleme-" followed by the stamp.
    const QString current =
        m_settings.isServer() ? m_locations.defaultDataFolder() : m_settings.folder();
    const QFileInfo info(current);
    return QDir(info.absolutePath())
        .filePath(info.fileName() + QStringLiteral("-geri-yukleme-") + stamp());
}

void BackupCommands::backup(QWidget *parent)
{
    QString file = m_chooseSave(
        parent, QDir::home().filePath(QStringLiteral("kovra-fatura-yedek_%1.zip").arg(stamp())));
    if (file.isEmpty())
        return;
    // A name typed without a suffix gets ".zip": "yedek" becomes "yedek.zip", while "yedek.bak"
    // stays as typed.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".zip");
    // The range 0 to 1 only holds until the first callback from follow sets the maximum to the
    // store count.
    QProgressDialog window(QStringLiteral("Veriler yedekleniyor..."), QStringLiteral("Vazgeç"), 0,
                           1, parent);
    window.setWindowTitle(QStringLiteral("Yedekle"));
    window.setWindowModality(Qt::WindowModal);
    // A minimum duration of 0 shows the window at once instead of after the default delay.
    window.setMinimumDuration(0);
    bool done = false;
    const std::exception_ptr failure = attempt([&] {
        done = store::DataBackup::backup(m_settings, file,
                                         follow(window, QStringLiteral("Yedekleniyor")));
    });
    // The window is closed before any message, so no box is left hidden behind the progress
    // window.
    window.close();
    // The cases are checked in this order: a failure, then a finished backup, then a cancel. A
    // false result without a cancel shows no message at all.
    if (failure)
        Messages::runCommand(parent, [&] { std::rethrow_exception(failure); });
    else if (done)
        Messages::showNotice(
            parent, NoticeTitle::Information,
            QStringLiteral("Yedek alındı ve denetlendi:\n%1").arg(QDir::toNativeSeparators(file)));
    else if (window.wasCanceled())
        Messages::showNotice(parent, NoticeTitle::Warning,
                             QStringLiteral("Yedekleme durduruldu; yedek dosyası yazılmadı."));
}

void BackupCommands::restore(QWidget *parent)
{
    const QString file = m_chooseOpen(parent, QDir::homePath());
    if (file.isEmpty())
        return;
    QStringList stores;
    // verify both checks the archive and returns its store names. When it throws, runCommand shows
    // the error and returns false, so no question is asked.
    if (!Messages::runCommand(parent, [&] { stores = store::DataBackup::verify(file); }))
        return;
    // The folder is computed once, so the name shown in the question is exactly the one the
    // restore uses, even if the minute changes meanwhile.
    const QString folder = restoreFolder();
    if (!Messages::askQuestion(
            parent, QuestionTitle::Confirmation,
            QStringLiteral("%1 yedeğindeki %2 veri tabanı yeni bir veri klasörüne geri "
                           "yüklenecek:\n%3\n\nŞu an kullanılan veriler değiştirilmez. Geri "
                           "yüklemeden sonra program bu klasörü kullanır; geri yüklenen "
                           "veriler program yeniden açıldığında görünür.\n\nGeri yüklemek "
                           "istiyor musunuz?")
                .arg(QFileInfo(file).fileName())
                .arg(stores.size())
                .arg(QDir::toNativeSeparators(folder))))
        return;
    QProgressDialog window(QStringLiteral("Yedek geri yükleniyor..."), QStringLiteral("Vazgeç"), 0,
                           1, parent);
    window.setWindowTitle(QStringLiteral("Geri Yükle"));
    window.setWindowModality(Qt::WindowModal);
    window.setMinimumDuration(0);
    const std::exception_ptr failure = attempt([&] {
        store::DataBackup::restore(file, folder, follow(window, QStringLiteral("Geri yükleniyor")));
        // useFolder runs only when restore returned without throwing, because both calls share one
        // attempt.
        store::DataBackup::useFolder(m_locations.settingsBase(), folder);
    });
    window.close();
    if (failure)
        Messages::runCommand(parent, [&] { std::rethrow_exception(failure); });
    else
        Messages::showNotice(
            parent, NoticeTitle::Information,
            QStringLiteral("Veriler geri yüklendi:\n%1\n\nProgramı kapatıp yeniden açtığınızda "
                           "geri yüklenen veriler kullanılır.")
                .arg(QDir::toNativeSeparators(folder)));
}

} // namespace kovra::admin
