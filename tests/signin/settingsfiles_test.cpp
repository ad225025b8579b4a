/*
 * Tests how DatabaseSettings reads the Db_Ayar.ini under Ayarlar, how StoreFile::find matches
 * store file names without regard to case, and how OpeningSettings reads and writes its file under
 * Ayarlar. Each test uses the fixture's temporary directory as the program folder. writeDbAyar
 * replaces the file's contents, so a table-driven loop can reuse that one folder for every case.
 * The OpeningSettings tests check the exact bytes written, that other lines in the file are kept,
 * the file's permissions, and what happens when the write fails.
 */
#include "signin/openingsettings.h"
#include "store/databasesettings.h"
#include "store/storefile.h"
#include "support/fulldisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kovra::signin {
namespace {

using store::DatabaseSettings;
using store::StoreFile;

// gtest builds a new fixture for each TEST_F, so every test starts with its own empty program
// folder.
class SettingsFiles : public ::testing::Test
{
protected:
    // Every DatabaseSettings and OpeningSettings call in these tests is given this path as the
    // program folder.
    QString program() const { return m_folder.path(); }

    // Overwrites the settings file with the given bytes. Because of Truncate, each loop case
    // replaces the previous case's text rather than adding to it.
    void writeDbAyar(const QByteArray &text)
    {
        // mkpath comes first because QFile does not create missing parent folders.
        QDir(program()).mkpath(QStringLiteral("Ayarlar"));
        QFile file(DatabaseSettings::filePath(program()));
        // A failing ASSERT inside this void helper returns only from the helper. The calling test
        // then goes on and fails on its own checks.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // QTemporaryDir deletes the folder and everything in it when the fixture is destroyed.
    QTemporaryDir m_folder;
};

// Cases where the key or section is missing, or the value is empty, all fall back to "@/Veri".
// None of the cases sets a password.
TEST_F(SettingsFiles, DatabaseFolderAndAccount)
{
    const struct
    {
        const char *name;
        const char *file;
        // For example, "@/Veri/Firmalar" becomes program() + "/Veri/Firmalar" through the replace
        // on the expected value.
        const char *folder; // "@" stands for the program folder
        const char *user;
        bool server;
    } cases[] = {
        {"relative_to_program_folder", "[DB_YOL]\nVeri Tabani Yol=Veri/Firmalar\n",
         "@/Veri/Firmalar", "SYSDBA", false},
        {"absolute", "[DB_YOL]\nVeri Tabani Yol=/srv/kovra\n", "/srv/kovra", "SYSDBA", false},
        {"trailing_separator", "[DB_YOL]\nVeri Tabani Yol=/srv/kovra/\n", "/srv/kovra", "SYSDBA",
         false},
        {"names_in_any_case", "[db_yol]\nVERI TABANI YOL=/srv/kovra\nkullanici=KOVRA\n",
         "/srv/kovra", "KOVRA", false},
        {"server", "[DB_YOL]\nVeri Tabani Yol=sunucu:/var/lib/kovra\n", "sunucu:/var/lib/kovra",
         "SYSDBA", true},
        {"server_with_port", "[DB_YOL]\nVeri Tabani Yol=sunucu/3051:/var/lib/kovra\n",
         "sunucu/3051:/var/lib/kovra", "SYSDBA", true},
        {"key_missing", "[DB_YOL]\nVeriTabaniYol=/srv\n", "@/Veri", "SYSDBA", false},
        {"section_missing", "[DB]\nVeri Tabani Yol=/srv\n", "@/Veri", "SYSDBA", false},
        {"folder_empty", "[DB_YOL]\nVeri Tabani Yol=\n", "@/Veri", "SYSDBA", false},
    };
    // All cases write to the same file in the same program folder, and writeDbAyar overwrites it
    // each time.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeDbAyar(c.file);
        const DatabaseSettings settings = DatabaseSettings::read(program());
        // A trailing separator is dropped, so "/srv/kovra/" reads as "/srv/kovra". Server paths
        // such as "sunucu/3051:/var/lib/kovra" are kept exactly as written.
        EXPECT_EQ(settings.folder(), QString::fromUtf8(c.folder).replace(u'@', program()));
        EXPECT_EQ(settings.user(), QString::fromUtf8(c.user));
        // No case sets a password, so this only checks that read supplies a non-empty one.
        EXPECT_FALSE(settings.password().isEmpty());
        EXPECT_EQ(settings.isServer(), c.server);
    }
}

// Without a Db_Ayar.ini that can be read, the data folder is "Veri" beside the program, never
// the file-system root.
TEST_F(SettingsFiles, MissingOrUnreadableDbAyarNamesVeriBesideTheProgram)
{
    // The missing case has to run first. Once the directory exists at the file's path, nothing
    // removes it.
    for (const bool unreadable : {false, true}) {
        SCOPED_TRACE(unreadable ? "unreadable" : "missing");
        if (unreadable) {
            // A directory at the file's own path gives a settings file that exists but cannot be
            // read as a file.
            ASSERT_TRUE(QDir(program()).mkpath(DatabaseSettings::filePath(program())));
        }
        const DatabaseSettings settings = DatabaseSettings::read(program());
        EXPECT_EQ(settings.folder(), program() + QStringLiteral("/Veri"));
        // The system store is the folder followed by "/FIRMA.FDB".
        EXPECT_EQ(settings.systemStore(), program() + QStringLiteral("/Veri/FIRMA.FDB"));
        EXPECT_FALSE(settings.isServer());
    }
}

// The shipped file goes beside the program only where there is none; one that is there, even one
// that cannot be read, stays as it is.
TEST_F(SettingsFiles, ShippedDbAyarIsWrittenOnlyWhereThereIsNone)
{
    // The steps run in order: create the file, leave an existing file alone, leave a directory
    // alone, then fail where Ayarlar cannot be made.
    const QString path = DatabaseSettings::filePath(program());
    QString error;
    ASSERT_TRUE(DatabaseSettings::writeShippedIfMissing(program(), &error)) << error.toStdString();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("[DB_YOL]\nVeri Tabani Yol=Veri\n"));
    EXPECT_EQ(DatabaseSettings::read(program()).folder(), program() + QStringLiteral("/Veri"));

    // After the file is replaced with an absolute folder, a second call must keep that folder.
    writeDbAyar("[DB_YOL]\nVeri Tabani Yol=/srv/kovra\n");
    EXPECT_TRUE(DatabaseSettings::writeShippedIfMissing(program(), &error));
    EXPECT_EQ(DatabaseSettings::read(program()).folder(), QStringLiteral("/srv/kovra"));

    QTemporaryDir other;
    // A directory at the file's path counts as present. The call succeeds and leaves the directory
    // in place.
    ASSERT_TRUE(QDir(other.path()).mkpath(DatabaseSettings::filePath(other.path())));
    EXPECT_TRUE(DatabaseSettings::writeShippedIfMissing(other.path(), &error));
    EXPECT_TRUE(QFileInfo(DatabaseSettings::filePath(other.path())).isDir());

    QFile blocker(other.filePath(QStringLiteral("engel")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A plain file's path is passed as the program folder, so no Ayarlar folder can be made
    // beneath it. This is the only case that returns false.
    EXPECT_FALSE(DatabaseSettings::writeShippedIfMissing(blocker.fileName(), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Ayar dosyası yazılamadı: ")));
}

TEST_F(SettingsFiles, RelativeFolderDoesNotDependOnTheWorkingFolder)
{
    writeDbAyar("[DB_YOL]\nVeri Tabani Yol=Veri\n");
    const QString before = QDir::currentPath();
    // Reading runs with a different working folder. The old one is restored before any check, so
    // later tests in the process are not affected.
    QDir::setCurrent(QDir::tempPath());
    const DatabaseSettings settings = DatabaseSettings::read(program());
    QDir::setCurrent(before);
    EXPECT_EQ(settings.systemStore(), program() + QStringLiteral("/Veri/FIRMA.FDB"));
}

// A file that is on disk is returned with its on-disk spelling. When nothing matches, the
// asked-for name is joined to the folder unchanged.
TEST_F(SettingsFiles, StoreFilesFoundWithoutRegardToCase)
{
    const struct
    {
        const char *onDisk; // "" for no file
        const char *asked;
        const char *found;
    } cases[] = {
        {"2024_14_05_09.FDB", "2024_14_05_09.Fdb", "2024_14_05_09.FDB"},
        {"firma.fdb", "FIRMA.FDB", "firma.fdb"},
        {"Magaza.Fdb", "Magaza.Fdb", "Magaza.Fdb"},
        {"", "yok.Fdb", "yok.Fdb"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.asked);
        // Each case gets a fresh folder, so files from earlier cases cannot match.
        QTemporaryDir folder;
        // This tests the first character, so an empty onDisk name creates no file.
        if (*c.onDisk) {
            QFile file(folder.filePath(QString::fromUtf8(c.onDisk)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(StoreFile::find(folder.path(), QString::fromUtf8(c.asked)),
                  folder.filePath(QString::fromUtf8(c.found)));
    }
}

// For a server folder, companyStore appends the code and ".FDB" without looking on disk, and the
// "sunucu:" prefix is kept.
TEST_F(SettingsFiles, CompanyStoreThroughAServerIsNotSearched)
{
    writeDbAyar("[DB_YOL]\nVeri Tabani Yol=sunucu:/var/lib/kovra\n");
    EXPECT_EQ(DatabaseSettings::read(program()).companyStore(QStringLiteral("2024_14_05_09")),
              QStringLiteral("sunucu:/var/lib/kovra/2024_14_05_09.FDB"));
}

// Values with non-ASCII characters must read back exactly as written.
TEST_F(SettingsFiles, AcilisIniRoundTripAndEmptyValuesKept)
{
    const OpeningSettings::Values values{QStringLiteral("True"), QStringLiteral("ŞUBE-1"),
                                         QStringLiteral("Gülşen"), QStringLiteral("h0zL")};
    ASSERT_TRUE(OpeningSettings::write(program(), values));
    const OpeningSettings::Values read = OpeningSettings::read(program());
    EXPECT_EQ(read.rememberFlag, values.rememberFlag);
    EXPECT_EQ(read.companyCode, values.companyCode);
    EXPECT_EQ(read.userName, values.userName);
    EXPECT_EQ(read.encodedToken, values.encodedToken);

    // Empty values are still written as keys with nothing after "=". They appear in the order
    // ANIMSA, FIRMA, KULLANICI, SIFRE under [ACILIS].
    ASSERT_TRUE(OpeningSettings::write(program(), {QStringLiteral("False"), {}, {}, {}}));
    QFile file(OpeningSettings::filePath(program()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[ACILIS]\nANIMSA=False\nFIRMA=\nKULLANICI=\nSIFRE=\n"));
}

// Existing keys are matched without regard to case and updated in place, keeping their spelling
// and order. FIRMA and KULLANICI are missing, so they are appended at the end of that section,
// before [BASKA]. The comment line and the other section stay as they were.
TEST_F(SettingsFiles, AcilisIniKeepsWhatElseTheFileHolds)
{
    QDir(program()).mkpath(QStringLiteral("Ayarlar"));
    QFile file(OpeningSettings::filePath(program()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("; not\n[acilis]\nsifre=eski\nanimsa=True\n[BASKA]\nA=1\n");
    file.close();

    ASSERT_TRUE(OpeningSettings::write(program(), {QStringLiteral("False"), {}, {}, {}}));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        file.readAll(),
        QByteArray("; not\n[acilis]\nsifre=\nanimsa=False\nFIRMA=\nKULLANICI=\n[BASKA]\nA=1\n"));
}

// write has to create Ayarlar itself. The first check confirms the folder is not there beforehand.
TEST_F(SettingsFiles, AcilisIniCreatesTheMissingAyarlarFolder)
{
    ASSERT_FALSE(QFileInfo::exists(program() + QStringLiteral("/Ayarlar")));
    EXPECT_TRUE(OpeningSettings::write(program(), {QStringLiteral("False"), {}, {}, {}}));
    EXPECT_EQ(OpeningSettings::read(program()).rememberFlag, QStringLiteral("False"));
}

// The remember token signs in without the password: only the file's owner may read it, whether
// the file is new or was left readable by others before.
TEST_F(SettingsFiles, AcilisIniIsReadableByItsOwnerOnly)
{
    // Only the bits kept by ownerGroupOther are compared, so other permission flags do not affect
    // the result.
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions ownerGroupOther(0x7077);
    const OpeningSettings::Values remembered{QStringLiteral("True"), QStringLiteral("F1"),
                                             QStringLiteral("ali"), QStringLiteral("belirteç")};
    ASSERT_TRUE(OpeningSettings::write(program(), remembered));
    const QString path = OpeningSettings::filePath(program());
    EXPECT_EQ(QFile::permissions(path) & ownerGroupOther, ownerOnly);

    // The file is widened to be readable by group and others. Writing again must narrow it back,
    // and the token must still read back.
    ASSERT_TRUE(
        QFile::setPermissions(path, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(OpeningSettings::write(program(), remembered));
    EXPECT_EQ(QFile::permissions(path) & ownerGroupOther, ownerOnly);
    EXPECT_EQ(OpeningSettings::read(program()).encodedToken, QStringLiteral("belirteç"));
}

// On a full disk the remembered sign-in is not written, and the file keeps every line it had.
TEST_F(SettingsFiles, AcilisIniOnAFullDiskIsLeftWhole)
{
    // Without a disk that can be filled, the test is skipped instead of failing.
    testsupport::FullDisk disk(false);
    if (!disk.isReady())
        GTEST_SKIP() << disk.skipReason().toStdString();
    const QByteArray before = "; şube bilgisayarı\n[ACILIS]\nANIMSA=True\nFIRMA=F1\nKULLANICI=ali\n"
                              "SIFRE=eski\n";
    QDir(disk.path()).mkpath(QStringLiteral("Ayarlar"));
    {
        QFile file(OpeningSettings::filePath(disk.path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    disk.fill();

    QString reason;
    // The 400-character token makes the new contents much longer than the old "SIFRE=eski" line.
    EXPECT_FALSE(OpeningSettings::write(disk.path(),
                                        {QStringLiteral("True"), QStringLiteral("F2"),
                                         QStringLiteral("veli"), QString(400, QChar(u'y'))},
                                        &reason));
    // The reason has to name the settings file's path.
    EXPECT_TRUE(reason.contains(OpeningSettings::filePath(disk.path()))) << reason.toStdString();
    QFile file(OpeningSettings::filePath(disk.path()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file must be byte for byte what it was before the failed write.
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(SettingsFiles, AcilisIniThatCannotBeWrittenSaysWhy)
{
    // A directory at the file's path makes the write fail. The reason returned must not be empty.
    QDir(program()).mkpath(QStringLiteral("Ayarlar/Acilis.ini"));
    QString reason;
    EXPECT_FALSE(OpeningSettings::write(program(), {QStringLiteral("False"), {}, {}, {}}, &reason));
    EXPECT_FALSE(reason.isEmpty());
}

} // namespace
} // namespace kovra::signin
