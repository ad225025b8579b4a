#include "data/terminationsignals.h"
#include "data/transaction.h"
#include "support/temporarydatabase.h"

#include <QCoreApplication>
#include <QList>
#include <QTimer>

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

using namespace kovra::data;
using kovra::testsupport::TemporaryDatabase;

// Logout, `kill` and a closed terminal reach the event loop as requests to end; the process
// goes on and its connections stay open, so that it can end itself as its close box does. The
// signals are taken before the first database is opened, as the programs do; the client library
// then puts its own handler in front.
TEST(TerminationSignals, SignalsReachTheEventLoopAndTheConnectionsStayOpen)
{
    int argc = 1;
    char name[] = "test_data_signals";
    char *argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    TerminationSignals termination;
    TemporaryDatabase database;
    database.execute({"create table t (id integer)"});

    const QList<int> sent = {SIGTERM, SIGINT, SIGHUP};
    QList<int> received;
    QObject::connect(&termination, &TerminationSignals::received, [&](int signal) {
        received.append(signal);
        if (received.size() == sent.size())
            application.quit();
    });
    for (int signal : sent)
        ::kill(::getpid(), signal);
    // Only a guard against waiting for ever when a signal is lost.
    QTimer::singleShot(20000, &application, &QCoreApplication::quit);
    application.exec();

    EXPECT_EQ(received, sent);
    EXPECT_EQ(TerminationSignals::caught(), SIGHUP);
    Transaction transaction(database.connection());
    database.connection().executeImmediate(transaction, "insert into t values (1)");
    transaction.commit();
}
