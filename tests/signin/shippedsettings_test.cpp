/*
 * Runs copyifmissing.cmake in CMake script mode, the way the build places the shipped Db_Ayar.ini
 * beside the program. The test checks that the file is copied into a fresh folder, including
 * creating its Ayarlar parent, and that a file already there is not replaced. The source tree
 * comes from the KOVRA_SOURCE_DIR environment variable. The cmake executable comes from the
 * KOVRA_CMAKE_COMMAND macro.
 */
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The build's step that puts Ayarlar/Db_Ayar.ini beside the program.
bool copyIfMissing(const QString &destination)
{
    const QString source = qEnvironmentVariable("KOVRA_SOURCE_DIR");
    QProcess cmake;
    cmake.start(QStringLiteral(KOVRA_CMAKE_COMMAND),
                {QStringLiteral("-DSOURCE=") + source + QStringLiteral("/Ayarlar/Db_Ayar.ini"),
                 QStringLiteral("-DDESTINATION=") + destination, QStringLiteral("-P"),
                 source + QStringLiteral("/src/app/copyifmissing.cmake")});
    // Success requires cmake to finish within waitForFinished's default wait and to exit with code
    // 0.
    return cmake.waitForFinished() && cmake.exitCode() == 0;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty array, so the comparisons fail instead of
    // reading garbage.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ShippedSettings, DbAyarIsPutBesideTheProgramOnlyWhenMissing)
{
    QTemporaryDir program;
    // In a new temporary folder Ayarlar does not exist yet, so the first run must create it.
    const QString destination = program.filePath(QStringLiteral("Ayarlar/Db_Ayar.ini"));
    ASSERT_TRUE(copyIfMissing(destination));
    const QByteArray shipped = contents(destination);
    EXPECT_TRUE(shipped.contains("[DB_YOL]\nVeri Tabani Yol=Veri\n"));

    // The file is replaced with different text, so a second copy would show up as a change.
    QFile own(destination);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
    own.write("[DB_YOL]\nVeri Tabani Yol=/srv/kovra\n");
    own.close();
    ASSERT_TRUE(copyIfMissing(destination));
    EXPECT_EQ(contents(destination), QByteArray("[DB_YOL]\nVeri Tabani Yol=/srv/kovra\n"));
}

} // namespace
