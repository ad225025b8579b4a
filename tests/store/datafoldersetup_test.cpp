/*
 * Tests DataFolderSetup::create and the command-line set-up tool. Every request carries one fixed
 * moment, so the company store's name is the same in every test. entries() lists a whole folder
 * tree, so a test can assert exactly what exists afterwards. select() reads rows inside a
 * transaction it rolls back, so checking a store never changes it. The cases cover a new folder
 * with its parents, a folder that already has files, cleanup after a killed run, refusals that
 * must leave the folder untouched, empty inputs, and the tool's exit codes, messages and password
 * reading from standard input.
 */
#include "store/datafoldersetup.h"

#include "data/connection.h"
#include "data/fieldvalue.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "store/passwordhash.h"

#include "support/qstringprinter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <stdexcept>

namespace kovra::store {
namespace {

// Fixed, so the company store name that create returns and the file names it makes can be written
// into the expectations.
const QDateTime moment(QDate(2024, 3, 3), QTime(14, 5, 9));

// Every file and folder below `folder`, hidden ones too, relative to it.
QStringList entries(const QString &folder)
{
    QStringList found;
    // Subdirectories makes the walk cover the whole tree, and Hidden includes files that start
    // with a dot, such as a staging folder or lock.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(QDir(folder).relativeFilePath(it.next()));
    // Sorting makes the result independent of the order the file system returns entries in.
    found.sort();
    return found;
}

// Rows of `sql`, after `first` ran in the same transaction (which is then rolled back).
QList<QStringList> select(const QString &database, const QString &sql, const QString &first = {})
{
    data::Connection connection;
    connection.open(database, QStringLiteral("SYSDBA"), QString());
    data::Transaction transaction(connection);
    // `first` runs in the same transaction before `sql`, so `sql` sees its effects; the rollback
    // at the end then discards them.
    if (!first.isEmpty())
        data::Statement(transaction, first).execute();
    data::Statement statement(transaction, sql);
    statement.execute();
    QList<QStringList> rows;
    while (statement.next()) {
        QStringList row;
        for (const QVariant &value : statement.row())
            row.append(data::fieldvalue::toText(value));
        rows.append(row);
    }
    transaction.rollback();
    return rows;
}

// What create adds to a folder, in the sorted order entries() returns.
const QStringList madeEntries = {"2024_14_05_09.FDB", "Bos_Data", "Bos_Data/DATA.FDB", "FIRMA.FDB"};

// The fields in order are folder, company code, title, user name, password and moment; the title
// and user name hold Turkish letters.
DataFolderSetup::Request request(const QString &folder)
{
    return {folder, "MRK", "Merkez Ticaret Ltd. Şti.", "yönetici", "gizli parola", moment};
}

// The sign-in finds the company and the user in the system store, checks the password against
// its hash and opens the company's store, which is a working copy of the template.
void expectUsableFolder(const QString &folder)
{
    const QList<QStringList> companies =
        select(folder + "/FIRMA.FDB", "select FIRMA_KODU, UNVANI, DATA_YOL from FIRMA_TANIM");
    // Exactly one company is registered, and its data path holds the company store's name without
    // the extension.
    ASSERT_EQ(companies.size(), 1);
    EXPECT_EQ(companies[0], QStringList({"MRK", "Merkez Ticaret Ltd. Şti.", "2024_14_05_09"}));
    const QList<QStringList> users =
        select(folder + "/FIRMA.FDB", "select KULLANICI_ADI, SIFRE from KULLANICI");
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users[0][0], "yönetici");
    // The stored value is a hash: it must accept the full password and reject a shorter prefix of
    // it.
    EXPECT_TRUE(PasswordHash::verify(users[0][1], "gizli parola"));
    EXPECT_FALSE(PasswordHash::verify(users[0][1], "gizli"));

    // Both the company store and the template store must carry the settings row and the rules that
    // fill a new invoice header.
    for (const QString &store : {folder + "/2024_14_05_09.FDB", folder + "/Bos_Data/DATA.FDB"}) {
        // Inserting only ID 1 yields series "A", number "000001" and total "0.00", all filled in
        // by the store; the rollback in select() then removes the row.
        EXPECT_EQ(select(store, "select SERI, FATURA_NO, VARSAYILAN_KDV from TANIMLAR"),
                  QList<QStringList>({{"A", "1", "20"}}));
        // The computing rules came with the copy.
        EXPECT_EQ(select(store, "select SERI, EVRAK_NO, GENEL_TOPLAM from SATIS_FATURASI_UST",
                         "insert into SATIS_FATURASI_UST (ID) values (1)"),
                  QList<QStringList>({{"A", "000001", "0.00"}}));
    }
}

TEST(DataFolderSetup, MakesANewFolderWithItsParentsThatTheSignInCanUse)
{
    QTemporaryDir root;
    // None of the three folders exists yet, so create must make the parents as well.
    const QString folder = root.filePath("bir/iki/veri");
    EXPECT_EQ(DataFolderSetup::create(request(folder)), "2024_14_05_09");
    EXPECT_EQ(entries(root.path()),
              QStringList({"bir", "bir/iki", "bir/iki/veri", "bir/iki/veri/2024_14_05_09.FDB",
                           "bir/iki/veri/Bos_Data", "bir/iki/veri/Bos_Data/DATA.FDB",
                           "bir/iki/veri/FIRMA.FDB"}));
    expectUsableFolder(folder);
}

TEST(DataFolderSetup, FillsAnExistingFolderAndKeepsWhatIsInIt)
{
    QTemporaryDir folder;
    QFile other(folder.filePath("Acilis.ini"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("[x]\n");
    other.close();
    DataFolderSetup::create(request(folder.path()));
    // The file that was already there is kept next to the new entries; the list is sorted to match
    // entries().
    QStringList expected = QStringList({"Acilis.ini"}) + madeEntries;
    expected.sort();
    EXPECT_EQ(entries(folder.path()), expected);
    expectUsableFolder(folder.path());
}

// A run killed half-way left its staging folder, with a system store holding a password hash,
// and its lock: the next run takes the lock over and removes the folder.
TEST(DataFolderSetup, StagingFoldersOfAKilledRunAreRemoved)
{
    QTemporaryDir root;
    // A staging folder as a killed run leaves it: a dot-prefixed name with a suffix, placed beside
    // the target folder.
    const QString left = root.filePath(".kovra-kurulum-Ab12Cd");
    ASSERT_TRUE(QDir().mkpath(left));
    QFile store(left + "/FIRMA.FDB");
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    store.write("parola özeti");
    store.close();
    // The lock of a process that is gone: its number is beyond any the system hands out.
    QFile lock(root.filePath(".kovra-kurulum.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The lock holds three lines: a process number, the tool's name and this machine's host name.
    lock.write("2147483646\nkovra-fatura-kurulum\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();

    // Afterwards only "veri" and its contents remain under root: the old staging folder and the
    // lock are both gone.
    DataFolderSetup::create(request(root.filePath("veri")));
    EXPECT_EQ(entries(root.path()), QStringList({"veri", "veri/2024_14_05_09.FDB", "veri/Bos_Data",
                                                 "veri/Bos_Data/DATA.FDB", "veri/FIRMA.FDB"}));
}

// One way set-up must refuse to run. `name` also names the test instance, and the test body checks
// it to change the request for three of the cases.
struct Refusal
{
    const char *name;
    // A file or folder there before the set-up runs.
    const char *existing;
    bool existingIsFolder;
    // Text that the error message must contain.
    const char *message;
};

class Refusals : public ::testing::TestWithParam<Refusal>
{};

TEST_P(Refusals, NothingIsOverwrittenAndNothingIsLeftBehind)
{
    const Refusal &refusal = GetParam();
    QTemporaryDir folder;
    const QString existing = folder.filePath(QString::fromUtf8(refusal.existing));
    if (refusal.existingIsFolder) {
        ASSERT_TRUE(QDir().mkpath(existing));
    } else {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("eski veri");
    }
    // Taken before the call, so it can be compared afterwards to show that nothing was added or
    // removed.
    const QStringList before = entries(folder.path());

    DataFolderSetup::Request wanted = request(folder.path());
    // The folder itself is the existing file, a path below that file, or the default folder with a
    // 200-character company code that the store rejects.
    if (QString::fromUtf8(refusal.name) == u"file_where_the_folder_goes")
        wanted.folder = existing;
    if (QString::fromUtf8(refusal.name) == u"folder_below_a_file")
        wanted.folder = existing + "/veri";
    if (QString::fromUtf8(refusal.name) == u"code_too_long_for_the_store")
        wanted.companyCode = QString(200, u'K');
    try {
        DataFolderSetup::create(wanted);
        // Reaching this line means create returned without throwing, which ends the test as a
        // failure.
        FAIL() << "set-up went through";
    } catch (const std::runtime_error &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QString::fromUtf8(refusal.message)))
            << error.what();
    }
    EXPECT_EQ(entries(folder.path()), before);
    // An existing file must also keep its bytes, not just its name.
    if (!refusal.existingIsFolder) {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "eski veri");
    }
}

// gtest names each instance by the `name` field, so every name must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Setup, Refusals,
    ::testing::Values(
        Refusal{"system_store_exists", "FIRMA.FDB", false, "üzerine yazılmaz"},
        Refusal{"template_folder_exists", "Bos_Data", true, "üzerine yazılmaz"},
        Refusal{"company_store_exists", "2024_14_05_09.FDB", false, "üzerine yazılmaz"},
        Refusal{"file_where_the_folder_goes", "veri", false, "bir klasör değil"},
        Refusal{"folder_below_a_file", "dosya", false, "Klasör oluşturulamadı"},
        Refusal{"code_too_long_for_the_store", "baska.txt", false, "Veri tabanı hatası"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DataFolderSetup, EmptyInputsAreRefusedBeforeAnythingIsMade)
{
    QTemporaryDir root;
    const QString folder = root.filePath("veri");
    for (int field = 0; field < 4; ++field) {
        DataFolderSetup::Request wanted = request(folder);
        QString *const fields[] = {&wanted.companyCode, &wanted.companyTitle, &wanted.userName,
                                   &wanted.password};
        *fields[field] = field == 3 ? QString() : QStringLiteral("  ");
        EXPECT_THROW(DataFolderSetup::create(wanted), std::runtime_error) << field;
    }
    // The refusals happen before anything is made, so the "veri" folder is never created.
    EXPECT_EQ(entries(root.path()), QStringList());
}

// One run of the set-up tool. "DIR" in `arguments` stands for the target folder, `input` is sent
// to its standard input, `output` must appear in its combined output, and `folderMade` says
// whether the folder must exist afterwards.
struct ToolRun
{
    const char *name;
    QStringList arguments;
    QByteArray input;
    int exitCode;
    const char *output;
    bool folderMade;
};

class ToolRuns : public ::testing::TestWithParam<ToolRun>
{};

TEST_P(ToolRuns, ExitCodeOutputAndFolder)
{
    const ToolRun &run = GetParam();
    QTemporaryDir root;
    const QString folder = root.filePath("veri");
    QStringList arguments;
    for (const QString &argument : run.arguments)
        arguments.append(argument == u"DIR" ? folder : argument);

    QProcess tool;
    tool.start(QStringLiteral(KOVRA_SETUP_TOOL), arguments);
    ASSERT_TRUE(tool.waitForStarted());
    tool.write(run.input);
    // Closing the channel gives the tool end of input, which is the only thing that ends the
    // password in the case without a line end.
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(120000));
    // Standard output and standard error are joined, so the expected text may come from either
    // one.
    const QString output = QString::fromUtf8(tool.readAllStandardOutput()) +
                           QString::fromUtf8(tool.readAllStandardError());
    EXPECT_EQ(tool.exitCode(), run.exitCode) << output.toStdString();
    EXPECT_TRUE(output.contains(QString::fromUtf8(run.output))) << output.toStdString();
    EXPECT_EQ(QFileInfo::exists(folder), run.folderMade);
    if (run.folderMade) {
        const QList<QStringList> users =
            select(folder + "/FIRMA.FDB", "select KULLANICI_ADI, SIFRE from KULLANICI");
        ASSERT_EQ(users.size(), 1);
        // The hash matches the password both with and without a trailing line end, so a line end
        // read from input is not part of the password.
        EXPECT_TRUE(PasswordHash::verify(users[0][1], "gizli parola"));
    }
}

// Has every required option except the password, which the tool reads from standard input.
const QStringList fullCommand = {"--veri",         "DIR",         "--firma-kodu", "MRK", "--unvan",
                                 "Merkez Ticaret", "--kullanici", "yönetici"};

// Exit 0 means done, including --help; 1 means the password from input was missing or not UTF-8; 2
// means the command line was refused, including a password given as an option.
INSTANTIATE_TEST_SUITE_P(
    Setup, ToolRuns,
    ::testing::Values(
        ToolRun{"password_from_standard_input", fullCommand, "gizli parola\n", 0,
                "Veri klasörü hazırlandı", true},
        ToolRun{"password_without_line_end", fullCommand, "gizli parola", 0,
                "Veri klasörü hazırlandı", true},
        ToolRun{"no_password", fullCommand, "", 1, "Parola", false},
        ToolRun{"help", {"--help"}, "", 0, "Kullanım: kovra-fatura-kurulum", false},
        ToolRun{"password_option", fullCommand + QStringList({"--parola", "x"}), "", 2,
                "Parola komut satırında verilmez", false},
        ToolRun{"missing_option", {"--veri", "DIR"}, "gizli parola\n", 2, "gerekli", false},
        ToolRun{
            "line_break_in_the_user_name",
            {"--veri", "DIR", "--firma-kodu", "MRK", "--unvan", "U", "--kullanici", "yön\netici"},
            "gizli parola\n",
            2,
            "--kullanici değerinde satır sonu",
            false},
        ToolRun{"password_not_utf8", fullCommand, "gizli \xff\n", 1, "Parola geçerli UTF-8 değil",
                false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kovra::store
