#include "store/datafoldersetup.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <signal.h>

namespace {

// The program in a folder of its own, its Db_Ayar.ini naming a prepared data folder.
class ProgramFolder
{
public:
    ProgramFolder()
    {
        const QString data = m_folder.filePath("Veri");
        kovra::store::DataFolderSetup::create(
            {data, "MRK", "Merkez", "ayşe", "parola", QDateTime::currentDateTime()});
        QDir(m_folder.path()).mkdir("Ayarlar");
        QFile settings(m_folder.filePath("Ayarlar/Db_Ayar.ini"));
        EXPECT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[DB_YOL]\nVeri Tabani Yol=Veri\n");
        EXPECT_TRUE(QFile::copy(KOVRA_PROGRAM, program()));
    }

    QString program() const { return m_folder.filePath("kovra-fatura"); }

private:
    QTemporaryDir m_folder;
};

// Whether the process has its database engine loaded, that is, has opened a database.
bool engineLoaded(qint64 pid)
{
    QFile maps(QString("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libEngine");
}

} // namespace

// Logout, `kill` and a closed terminal end the program from its event loop, as its close box or
// "İptal" would, once it has the system store open: it exits by itself with status 0 instead of
// staying on cut connections or dying on the spot.
TEST(Termination, EachSignalEndsTheProgramAsItsOwnCloseWould)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        ProgramFolder folder;
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(environment);
        program.start(folder.program(), {});
        ASSERT_TRUE(program.waitForStarted());
        const QDeadlineTimer opening(30000);
        while (!engineLoaded(program.processId()) && !opening.hasExpired())
            QThread::msleep(50);
        ASSERT_TRUE(engineLoaded(program.processId()));

        ::kill(pid_t(program.processId()), signal);
        EXPECT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }
}
