/*
 * Runs the engine's backup and restore as service-manager jobs and pumps their output. Both entry
 * points attach to the service manager of the engine or server that holds the database. Each
 * starts one action with a start buffer built through the client library, then queries in a loop
 * with a one-second wait until the service has nothing more to give and reports that it no longer
 * runs. Backup writes the returned data to the caller's device and asks the progress callback
 * after each round, while restore reads and discards the engine's text. Client-library exceptions
 * become DatabaseError through guarded(), and the handle guard detaches on every exit.
 */
#include "data/servicebackup.h"

#include "data/databaseerror.h"
#include "data/firebirdapi.h"
#include "data/serveraddress.h"

#include <QFile>
#include <QIODevice>

#include <array>

namespace kovra::data {

using namespace Firebird;
using firebird::guarded;
using firebird::Status;

namespace {

// "host:" or "host/port:" of a server database; empty for a local file.
QString serverPrefix(const QString &database)
{
    // A single letter before the colon, as in "C:\data\A.FDB", fails the match, so a drive path
    // stays local. "db/3050:/srv/A.FDB" gives "db/3050:".
    if (!ServerAddress::matches(database))
        return {};
    return database.left(database.indexOf(u':') + 1);
}

// Owns one parameter-block builder and disposes of it when the scope ends, including when an
// insert throws.
struct Builder
{
    IXpbBuilder *builder;
    ~Builder() { builder->dispose(); }
    IXpbBuilder *operator->() const { return builder; }
};

// Detaches from the service manager on scope exit. If detaching fails, the interface is only
// released and the failure is swallowed, since this also runs during unwinding.
struct ServiceHandle
{
    IService *service = nullptr;
    ~ServiceHandle()
    {
        if (!service)
            return;
        try {
            Status status;
            service->detach(&status);
        } catch (const FbException &) {
            service->release();
        }
    }
};

IService *attach(Status &status, const QString &database, const QString &user,
                 const QString &password)
{
    // The status wrapper throws on any failing insert, so errors stop the attach before the
    // dispatcher is fetched.
    Builder spb{firebird::util()->getXpbBuilder(&status, IXpbBuilder::SPB_ATTACH, nullptr, 0)};
    spb->insertString(&status, isc_spb_user_name, user.toUtf8().constData());
    if (!password.isEmpty())
        spb->insertString(&status, isc_spb_password, password.toUtf8().constData());
    const QString prefix = serverPrefix(database);
    // A local path goes to the embedded engine and a server address to the network providers, so
    // the attach reaches the engine that owns the file.
    spb->insertString(&status, isc_spb_config,
                      prefix.isEmpty() ? "Providers=Engine12" : "Providers=Remote,Loopback");
    // Prefixing the service name with the host, as in "db/3050:service_mgr", sends the attach to
    // that server's service manager.
    const QByteArray name = (prefix + QStringLiteral("service_mgr")).toUtf8();
    IProvider *provider = firebird::master()->getDispatcher();
    // The dispatcher is released on both the return path and the throw path. The returned service
    // belongs to the caller.
    try {
        IService *service = provider->attachServiceManager(
            &status, name.constData(), spb->getBufferLength(&status), spb->getBuffer(&status));
        provider->release();
        return service;
    } catch (...) {
        provider->release();
        throw;
    }
}

QByteArray pathOnServer(const QString &database)
{
    const QString prefix = serverPrefix(database);
    // The action needs the path as the server sees it, without the host part, in the local
    // file-name encoding.
    return QFile::encodeName(database.mid(prefix.size()));
}

unsigned length(const unsigned char *p)
{
    // Cluster lengths are two bytes, low byte first, so bytes 0x10 0x02 give 16 + 2*256 = 528.
    return p[0] | (p[1] << 8);
}

// An empty answer also comes when the engine is slow to produce more: only a service that no
// longer runs has ended its output.
bool isRunning(Status &status, IService *service)
{
    const unsigned char items[] = {isc_info_svc_running};
    unsigned char answer[16] = {};
    service->query(&status, 0, nullptr, sizeof items, items, sizeof answer, answer);
    // The answer is the tag followed by a four-byte flag, low byte first. A missing tag counts as
    // not running.
    return answer[0] == isc_info_svc_running &&
           (answer[1] | (answer[2] << 8) | (answer[3] << 16) | (answer[4] << 24)) != 0;
}

} // namespace

ServiceBackup::ServiceBackup(QString user, QString password)
    : m_user(std::move(user)), m_password(std::move(password))
{}

bool ServiceBackup::backup(const QString &database, QIODevice &output,
                           const Progress &progress) const
{
    return guarded([&] {
        Status status;
        ServiceHandle handle;
        // If attach throws, handle.service stays null and the destructor has nothing to detach.
        handle.service = attach(status, database, m_user, m_password);
        {
            Builder start{
                firebird::util()->getXpbBuilder(&status, IXpbBuilder::SPB_START, nullptr, 0)};
            start->insertTag(&status, isc_action_svc_backup);
            start->insertString(&status, isc_spb_dbname, pathOnServer(database).constData());
            // Naming stdout as the backup file makes the engine send the backup bytes back through
            // the query answers instead of writing a file on the server.
            start->insertString(&status, isc_spb_bkp_file, "stdout");
            handle.service->start(&status, start->getBufferLength(&status),
                                  start->getBuffer(&status));
        }
        const unsigned char items[] = {isc_info_svc_to_eof};
        std::array<unsigned char, 64 * 1024> buffer{};
        qint64 written = 0;
        for (;;) {
            // The engine answers at least once a second, so that a stop is heard.
            const unsigned char wait[] = {isc_info_svc_timeout, 1, 0, 0, 0};
            handle.service->query(&status, sizeof wait, wait, sizeof items, items,
                                  buffer.size() - 16, buffer.data());
            bool more = false;
            bool gotData = false;
            const unsigned char *p = buffer.data();
            const unsigned char *end = p + buffer.size();
            // The answer is a run of tagged clusters ending in isc_info_end. Any tag other than
            // data or a wait marker stops parsing for this round.
            while (p < end && *p != isc_info_end) {
                const unsigned char tag = *p++;
                if (tag == isc_info_svc_to_eof) {
                    const unsigned size = length(p);
                    p += 2;
                    // A zero-length data cluster carries nothing and does not count as data for
                    // the end test.
                    if (size > 0) {
                        // A short write aborts the backup with the device's error text, and the
                        // handle destructor then detaches.
                        if (output.write(reinterpret_cast<const char *>(p), size) != size)
                            throw DatabaseError(
                                QStringLiteral("Yedek yazılamadı: %1").arg(output.errorString()));
                        written += size;
                        gotData = true;
                    }
                    p += size;
                } else if (tag == isc_info_truncated || tag == isc_info_data_not_ready ||
                           tag == isc_info_svc_timeout) {
                    more = true;
                } else {
                    break;
                }
            }
            // Progress is asked after every round, even one with no data, so a caller can stop a
            // stalled backup within about a second.
            if (progress && !progress(written))
                return false;
            // The loop ends only after a round with no data, no pending marker and a stopped
            // service. An empty answer alone is not enough.
            if (!gotData && !more && !isRunning(status, handle.service))
                return true;
        }
    });
}

void ServiceBackup::restore(const QString &backupFile, const QString &database) const
{
    guarded([&] {
        Status status;
        ServiceHandle handle;
        handle.service = attach(status, database, m_user, m_password);
        {
            Builder start{
                firebird::util()->getXpbBuilder(&status, IXpbBuilder::SPB_START, nullptr, 0)};
            start->insertTag(&status, isc_action_svc_restore);
            start->insertString(&status, isc_spb_bkp_file,
                                QFile::encodeName(backupFile).constData());
            start->insertString(&status, isc_spb_dbname, pathOnServer(database).constData());
            // isc_spb_res_create asks for a new database, which is why an existing target file is
            // refused.
            start->insertInt(&status, isc_spb_options, isc_spb_res_create);
            handle.service->start(&status, start->getBufferLength(&status),
                                  start->getBuffer(&status));
        }
        // The restore runs until its output ends; errors arrive with the last query.
        const unsigned char items[] = {isc_info_svc_to_eof};
        // The restore's text is not kept, so a smaller buffer than the backup's suffices.
        std::array<unsigned char, 16 * 1024> buffer{};
        const unsigned char wait[] = {isc_info_svc_timeout, 1, 0, 0, 0};
        for (;;) {
            handle.service->query(&status, sizeof wait, wait, sizeof items, items,
                                  buffer.size() - 16, buffer.data());
            const unsigned char *p = buffer.data();
            bool more = false;
            bool gotText = false;
            while (p < buffer.data() + buffer.size() && *p != isc_info_end) {
                const unsigned char tag = *p++;
                if (tag == isc_info_svc_to_eof) {
                    const unsigned size = length(p);
                    // The text is skipped whole: its two-byte length plus its body.
                    p += 2 + size;
                    gotText = gotText || size > 0;
                } else if (tag == isc_info_truncated || tag == isc_info_data_not_ready ||
                           tag == isc_info_svc_timeout) {
                    more = true;
                } else {
                    break;
                }
            }
            // Engine errors reach this loop through query(), whose status wrapper throws, so a
            // normal return here means the restore succeeded.
            if (!gotText && !more && !isRunning(status, handle.service))
                return;
        }
    });
}

} // namespace kovra::data
