#pragma once

#include "messages/recordingpresenter.h"
#include "store/databasesettings.h"
#include "store/systemstore.h"

#include "support/qstringprinter.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kovra::admin::test {

// A program folder of its own for every test: Ayarlar/Db_Ayar.ini naming the database folder
// "Veri", which holds a prepared data folder (system store, template Bos_Data/DATA.FDB, one
// company "MERKEZ" whose store is 2024_14_05_09.FDB, one user "Ayşe"), the system store's data
// module opened on it as the sign-in opens it, and recorded message boxes.
class AdminFixture : public ::testing::Test
{
protected:
    static constexpr const char *company = "MERKEZ";
    static constexpr const char *user = "Ayşe";
    static constexpr const char *password = "Gizli-Şifre1";
    static constexpr const char *companyStoreName = "2024_14_05_09";
    // The moment of the companies added in the tests, and the store name it gives.
    static QDateTime moment() { return QDateTime(QDate(2024, 5, 20), QTime(9, 7, 3)); }
    static constexpr const char *newStoreName = "2024_09_07_03";

    // First, so that it goes last: everything below keeps files open in it.
    QTemporaryDir m_programFolder;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    QString programFolder() const { return m_programFolder.path(); }
    QString dataFolder() const { return m_programFolder.filePath(QStringLiteral("Veri")); }
    const store::DatabaseSettings &settings() const { return m_settings; }

    // Runs statements on the system store in a connection of their own, committed.
    void executeOnSystemStore(const QStringList &statements);
    // The rows of `sql` as another connection sees them (committed work only), as texts.
    QList<QStringList> committed(const QString &sql);
    // The rows of `sql` in a company store, as texts.
    static QList<QStringList> storeRows(const QString &database, const QString &sql);
    // The files of the database folder, in name order.
    QStringList dataFiles() const;
    QByteArray fileBytes(const QString &name) const;

    store::SystemStore m_systemStore;
    store::DatabaseSettings m_settings;
    messages::RecordingPresenter m_messages;

private:
    static QTemporaryDir *s_preparedData;
};

} // namespace kovra::admin::test
