#include "support/temporarycompanystore.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>

namespace {

// kill -9 at random moments of a save loop, a hundred times over one store: every save reported
// as committed is there, and the engine's full validation finds the store sound.
TEST(KillLoop, KilledAtAnyMomentTheStoreKeepsEveryCommittedInvoice)
{
    const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
    if (gfix.isEmpty())
        GTEST_SKIP() << "gfix is not installed";
    kovra::testsupport::TemporaryCompanyStore store;
    QSet<int> reported;
    QRandomGenerator random(18);
    for (int round = 0; round < 100; ++round) {
        QProcess loop;
        loop.start(KOVRA_SAVE_LOOP, {store.path()});
        ASSERT_TRUE(loop.waitForStarted());
        QThread::msleep(random.bounded(100, 600));
        loop.kill();
        ASSERT_TRUE(loop.waitForFinished());
        for (const QByteArray &line : loop.readAllStandardOutput().split('\n')) {
            if (line.startsWith("saved "))
                reported.insert(line.mid(6).toInt());
        }
        EXPECT_EQ(loop.readAllStandardError(), QByteArray()) << "round " << round;
    }
    EXPECT_FALSE(reported.isEmpty());

    QProcess validation;
    validation.setProcessChannelMode(QProcess::MergedChannels);
    validation.start(gfix, {"-v", "-full", "-user", "SYSDBA", store.path()});
    ASSERT_TRUE(validation.waitForFinished(120000));
    EXPECT_EQ(validation.exitCode(), 0);
    // A process killed while it extended the file may leave pages allocated and unused, which
    // the validation counts as warnings; an error is a damaged store.
    const QByteArray report = validation.readAll();
    for (const QByteArray &line : report.split('\n')) {
        const QByteArray text = line.trimmed();
        EXPECT_TRUE(text.isEmpty() || text == "Summary of validation errors" ||
                    text.contains("warnings"))
            << report.toStdString();
    }

    QSet<int> stored;
    for (const QString &id : store.queryRows("select id from satis_faturasi_ust"))
        stored.insert(id.toInt());
    for (int id : reported)
        EXPECT_TRUE(stored.contains(id)) << "invoice " << id << " was reported as saved";
    std::cout << "kill loop: " << reported.size() << " saves reported, " << stored.size()
              << " invoices stored\n";
}

} // namespace
