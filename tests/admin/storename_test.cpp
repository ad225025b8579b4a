#include "adminfixture.h"

#include "store/companystorecreator.h"

#include <QFile>

namespace kovra::admin::test {
namespace {

using StoreNameTest = AdminFixture;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The store of a new company takes the name of the moment, or the first suffix that neither a
// listed company nor a file in the folder holds (in any letter case, as the sign-in finds files).
// What is there stays as it was.
TEST_F(StoreNameTest, NewStoreTakesTheFirstFreeName)
{
    const struct
    {
        const char *what;
        QStringList files;
        QStringList listed;
        const char *expected;
    } cases[] = {
        {"nothing taken", {}, {}, "2024_09_07_03"},
        {"file of that name", {"2024_09_07_03.FDB"}, {}, "2024_09_07_03_2"},
        {"file in other case", {"2024_09_07_03.fdb"}, {}, "2024_09_07_03_2"},
        {"listed company without file", {}, {"2024_09_07_03"}, "2024_09_07_03_2"},
        {"file and listed suffix", {"2024_09_07_03.FDB"}, {"2024_09_07_03_2"}, "2024_09_07_03_3"},
        {"other names only", {"2024_09_07_04.FDB"}, {"2023_09_07_03"}, "2024_09_07_03"},
    };
    const store::CompanyStoreCreator creator(settings());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &file : c.files)
            writeFile(dataFolder() + u'/' + file, "kept as it was");
        const QString name = creator.create(moment(), c.listed);
        EXPECT_EQ(name, QString::fromLatin1(c.expected));
        EXPECT_EQ(creator.storePath(name), dataFolder() + u'/' + name + QStringLiteral(".FDB"));
        EXPECT_EQ(storeRows(creator.storePath(name), QStringLiteral("SELECT SERI FROM TANIMLAR")),
                  (QList<QStringList>{{"A"}}));
        for (const QString &file : c.files)
            EXPECT_EQ(fileBytes(file), QByteArray("kept as it was"));
        creator.discard(name);
        for (const QString &file : c.files)
            QFile::remove(dataFolder() + u'/' + file);
        EXPECT_EQ(dataFiles(), (QStringList{"2024_14_05_09.FDB", "FIRMA.FDB"}));
    }
}

} // namespace
} // namespace kovra::admin::test
