/*
 * Prepares a separate program folder and data folder for each administration test, and offers
 * helpers that read the databases the way an outside session sees them. SetUpTestSuite builds one
 * prepared data folder for the whole suite, and it must run before any SetUp, which copies that
 * folder into the test's own program folder. SetUp then writes Ayarlar/Db_Ayar.ini, reads it into
 * m_settings and opens m_systemStore. The helpers read or write through SYSDBA connections of
 * their own, so they see only work that has been committed.
 */
#include "adminfixture.h"

#include "data/connection.h"
#include "data/fieldvalue.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "store/datafoldersetup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace kovra::admin::test {

// Set in SetUpTestSuite and deleted in TearDownTestSuite; each SetUp copies from it, so it is null
// only outside a running suite.
QTemporaryDir *AdminFixture::s_preparedData = nullptr;

namespace {

void copyFolder(const QString &from, const QString &to)
{
    QDirIterator entries(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString source = entries.next();
        // For example, source <from>/Bos_Data/DATA.FDB becomes <to>/Bos_Data/DATA.FDB.
        const QString target = to + u'/' + QDir(from).relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy fails on a target that already exists; the failing path is printed with the
        // assertion.
        ASSERT_TRUE(QFile::copy(source, target)) << target.toStdString();
    }
}

// Reads every row of `sql` in a separate SYSDBA connection and turns each value into text, with
// "<null>" for nulls. The transaction only reads, so it is rolled back.
QList<QStringList> rows(const QString &database, const QString &sql)
{
    data::Connection connection;
    connection.open(database, QStringLiteral("SYSDBA"), QString());
    data::Transaction transaction(connection);
    data::Statement select(transaction, sql);
    select.execute();
    QList<QStringList> found;
    while (select.next()) {
        QStringList row;
        for (const QVariant &value : select.row())
            row.append(value.isNull() ? QStringLiteral("<null>") : data::fieldvalue::toText(value));
        found.append(row);
    }
    transaction.rollback();
    return found;
}

} // namespace

void AdminFixture::SetUpTestSuite()
{
    s_preparedData = new QTemporaryDir;
    // From the moment 14:05:09 the prepared company store gets the name 2024_14_05_09, which the
    // fixture's companyStoreName constant expects.
    store::DataFolderSetup::create({s_preparedData->filePath(QStringLiteral("Veri")),
                                    QString::fromUtf8(company), QStringLiteral("Merkez Ticaret"),
                                    QString::fromUtf8(user), QString::fromUtf8(password),
                                    QDateTime(QDate(2024, 3, 3), QTime(14, 5, 9))});
}

void AdminFixture::TearDownTestSuite()
{
    delete s_preparedData;
    s_preparedData = nullptr;
}

void AdminFixture::SetUp()
{
    ASSERT_TRUE(m_programFolder.isValid());
    // Each test works on its own copy, so files and rows changed by one test never reach the next.
    copyFolder(s_preparedData->filePath(QStringLiteral("Veri")), dataFolder());
    QDir(programFolder()).mkdir(QStringLiteral("Ayarlar"));
    QFile file(m_programFolder.filePath(QStringLiteral("Ayarlar/Db_Ayar.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[DB_YOL]\nVeri Tabani Yol=Veri\n");
    file.close();
    m_settings = store::DatabaseSettings::read(programFolder());
    // Opened with the user and password read from the settings, which the administrations under
    // test then use.
    m_systemStore.open(m_settings.systemStore(), m_settings.user(), m_settings.password());
}

void AdminFixture::TearDown()
{
    // Closed here, before m_programFolder is removed along with the files this store keeps open.
    m_systemStore.close();
}

// All statements run in one transaction and are committed together after the last one, so other
// connections see them all at once.
void AdminFixture::executeOnSystemStore(const QStringList &statements)
{
    data::Connection connection;
    connection.open(m_settings.systemStore(), QStringLiteral("SYSDBA"), QString());
    data::Transaction transaction(connection);
    for (const QString &statement : statements)
        connection.executeImmediate(transaction, statement);
    transaction.commit();
}

QList<QStringList> AdminFixture::committed(const QString &sql)
{
    return rows(m_settings.systemStore(), sql);
}

QList<QStringList> AdminFixture::storeRows(const QString &database, const QString &sql)
{
    return rows(database, sql);
}

QStringList AdminFixture::dataFiles() const
{
    // Only files directly in the folder are listed, so the contents of Bos_Data never appear in
    // the list.
    return QDir(dataFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray AdminFixture::fileBytes(const QString &name) const
{
    QFile file(dataFolder() + u'/' + name);
    // A file that cannot be opened yields an empty array, so a missing file compares as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace kovra::admin::test
