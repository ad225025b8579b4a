/*
 * Checks how ProgramLocations, given a program folder, a config root and a data root, decides
 * where settings, the database folder and report layouts live. Each case builds a temporary tree
 * with a shipped Ayarlar/Db_Ayar.ini and Rapor/5.fr3 in bin/ or in share/kovra-fatura/, and may
 * add a user's own settings and changed layout. It then checks portability, the settings base, the
 * shipped folder, the data folder written by prepareSettings, and where the shipped layout is read
 * and saved. A second test checks that prepareSettings leaves an existing user settings file byte
 * for byte as it was.
 */
#include "ini/inifile.h"
#include "store/databasesettings.h"
#include "store/programlocations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using kovra::store::ProgramLocations;

// Creates the parent folders first. A failed ASSERT here returns only from this helper, not from
// the calling test.
void write(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// For a portable copy its relative "Veri" is expected to become bin/Veri, and otherwise
// data/kovra-fatura/Veri. The Kullanici key shows whether the rest of the file was copied along.
const QByteArray shippedSettings = "; shipped\n[DB_YOL]\nVeri Tabani Yol=Veri\nKullanici=SYSDBA\n";

// The three layouts differ in where the shipped files sit and whether bin/ can be written.
enum class Program {
    PortableCopy, // bin/ holds Ayarlar/ and Rapor/, writable
    ReadOnlyCopy, // bin/ holds Ayarlar/ and Rapor/, not writable
    Installed,    // bin/ beside share/kovra-fatura/ with Rapor/ and Ayarlar/
};

struct Case
{
    const char *name;
    Program program;
    bool userHasSettings; // the user's Db_Ayar.ini exists already
    // Relative to the temporary root:
    const char *settingsBase;
    const char *dataFolder; // "Veri Tabani Yol" after prepareSettings()
    const char *layoutFor5; // what "5.fr3" of the shipped folder reads
    const char *saveOf5;    // where it is saved
};

TEST(ProgramLocations, DecidesWhereSettingsDataAndLayoutsLive)
{
    // A portable copy keeps everything inside bin/. A read-only copy moves settings and data under
    // config/ and data/, yet reads the shipped layout from bin/ until it is saved. A user's own
    // changed layout is read from where it was saved.
    const Case cases[] = {
        {"writable program folder with Ayarlar/", Program::PortableCopy, false, "bin", "bin/Veri",
         "bin/Rapor/5.fr3", "bin/Rapor/5.fr3"},
        {"read-only program folder with Ayarlar/", Program::ReadOnlyCopy, false,
         "config/kovra-fatura", "data/kovra-fatura/Veri", "bin/Rapor/5.fr3",
         "data/kovra-fatura/Rapor/5.fr3"},
        {"fresh user of an installed program", Program::Installed, false, "config/kovra-fatura",
         "data/kovra-fatura/Veri", "share/kovra-fatura/Rapor/5.fr3",
         "data/kovra-fatura/Rapor/5.fr3"},
        {"user with own settings and a changed layout", Program::Installed, true,
         "config/kovra-fatura", "/srv/kovra", "data/kovra-fatura/Rapor/5.fr3",
         "data/kovra-fatura/Rapor/5.fr3"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        QTemporaryDir root;
        const QDir top(root.path());
        const QString shipped = row.program == Program::Installed
                                    ? top.filePath(QStringLiteral("share/kovra-fatura"))
                                    : top.filePath(QStringLiteral("bin"));
        write(shipped + QStringLiteral("/Ayarlar/Db_Ayar.ini"), shippedSettings);
        write(shipped + QStringLiteral("/Rapor/5.fr3"), "shipped");
        // bin/ always exists, because it is the program folder passed in, even when the shipped
        // files are under share/.
        top.mkpath(QStringLiteral("bin"));
        if (row.userHasSettings) {
            write(top.filePath(QStringLiteral("config/kovra-fatura/Ayarlar/Db_Ayar.ini")),
                  "[DB_YOL]\nVeri Tabani Yol=/srv/kovra\n");
            write(top.filePath(QStringLiteral("data/kovra-fatura/Rapor/5.fr3")), "changed");
        }
        // Takes write permission away from bin/Ayarlar and bin for the read-only copy; read and
        // search stay, so the files can still be read.
        if (row.program == Program::ReadOnlyCopy) {
            for (const QString &folder : {QStringLiteral("bin/Ayarlar"), QStringLiteral("bin")})
                QFile(top.filePath(folder))
                    .setPermissions(QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser |
                                    QFile::ExeUser);
            if (QFileInfo(top.filePath(QStringLiteral("bin"))).isWritable()) {
                // The super-user writes through any mode bits: nothing to tell apart here.
                std::printf("Satır atlandı (yönetici hesabı): %s\n", row.name);
                // Write permission goes back on bin before skipping, so the temporary tree can
                // still be removed.
                QFile(top.filePath(QStringLiteral("bin")))
                    .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                continue;
            }
        }

        const ProgramLocations locations(top.filePath(QStringLiteral("bin")),
                                         top.filePath(QStringLiteral("config")),
                                         top.filePath(QStringLiteral("data")));
        EXPECT_EQ(locations.isPortable(), row.program == Program::PortableCopy);
        EXPECT_EQ(locations.settingsBase(), top.filePath(QString::fromUtf8(row.settingsBase)));
        EXPECT_EQ(locations.shippedFolder(), shipped);

        QString error;
        // An error text is filled in only on failure and is printed with it.
        ASSERT_TRUE(locations.prepareSettings(&error)) << error.toStdString();
        const kovra::store::DatabaseSettings settings =
            kovra::store::DatabaseSettings::read(locations.settingsBase());
        // An absolute folder, as in the user's own settings, is compared as it stands; a relative
        // one is taken under the temporary root.
        const QString expectedData = QString::fromUtf8(row.dataFolder).startsWith(u'/')
                                         ? QString::fromUtf8(row.dataFolder)
                                         : top.filePath(QString::fromUtf8(row.dataFolder));
        EXPECT_EQ(settings.folder(), expectedData);
        // The rest of the shipped file comes along unchanged.
        if (!row.userHasSettings) {
            EXPECT_EQ(kovra::ini::IniFile(
                          kovra::store::DatabaseSettings::filePath(locations.settingsBase()))
                          .value(QStringLiteral("DB_YOL"), QStringLiteral("Kullanici")),
                      QStringLiteral("SYSDBA"));
        }

        const QString shippedLayout = shipped + QStringLiteral("/Rapor/5.fr3");
        // Reading takes the user's changed copy when there is one, and the shipped file otherwise.
        // Saving goes to data/kovra-fatura/Rapor, except for a portable copy, which writes in
        // place.
        EXPECT_EQ(locations.layoutToRead(shippedLayout),
                  top.filePath(QString::fromUtf8(row.layoutFor5)));
        EXPECT_EQ(locations.layoutToWrite(shippedLayout),
                  top.filePath(QString::fromUtf8(row.saveOf5)));
        // A layout anywhere else is read and written where it is.
        const QString elsewhere = top.filePath(QStringLiteral("home/5.fr3"));
        EXPECT_EQ(locations.layoutToRead(elsewhere), elsewhere);
        EXPECT_EQ(locations.layoutToWrite(elsewhere), elsewhere);
        // Write permission is given back at the end of every row; without it the temporary
        // directory could not remove the files under the read-only folders.
        QFile(top.filePath(QStringLiteral("bin")))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile(top.filePath(QStringLiteral("bin/Ayarlar")))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

TEST(ProgramLocations, KeepsTheUsersOwnSettingsFile)
{
    QTemporaryDir root;
    const QDir top(root.path());
    write(top.filePath(QStringLiteral("share/kovra-fatura/Ayarlar/Db_Ayar.ini")), shippedSettings);
    write(top.filePath(QStringLiteral("share/kovra-fatura/Rapor/5.fr3")), "shipped");
    top.mkpath(QStringLiteral("bin"));
    // A value with a host prefix before the path, kept exactly as the user wrote it.
    const QByteArray own = "[DB_YOL]\nVeri Tabani Yol=sunucu:/srv/kovra\n";
    write(top.filePath(QStringLiteral("config/kovra-fatura/Ayarlar/Db_Ayar.ini")), own);
    const ProgramLocations locations(top.filePath(QStringLiteral("bin")),
                                     top.filePath(QStringLiteral("config")),
                                     top.filePath(QStringLiteral("data")));
    // Called with no error pointer, which prepareSettings accepts.
    ASSERT_TRUE(locations.prepareSettings());
    QFile file(top.filePath(QStringLiteral("config/kovra-fatura/Ayarlar/Db_Ayar.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), own);
}

} // namespace
