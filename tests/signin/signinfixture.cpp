/*
 * Builds each sign-in test's own program folder and drives the sign-in dialog. One data folder is
 * created per suite inside a temporary directory. Every test copies it into its own folder and
 * adds a settings file that names it by the relative path Veri. openSignIn wires the dialog's
 * hooks to the fixture's company connection and main window, and signIn fills the dialog's fields,
 * found by object name, before pressing OK. executeOnSystemStore and systemStoreTexts open
 * connections of their own to FIRMA.FDB, so tests can seed or inspect the system store apart from
 * the dialog's data module.
 */
#include "signinfixture.h"

#include "data/statement.h"
#include "data/transaction.h"
#include "store/datafoldersetup.h"
#include "store/passwordhash.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

namespace kovra::signin::test {

// Owned by the suite: made in SetUpTestSuite, deleted and set back to null in TearDownTestSuite;
// tests copy from it rather than use it directly.
QTemporaryDir *SignInFixture::s_preparedData = nullptr;
QString SignInFixture::s_companyStoreName;

namespace {

void copyFolder(const QString &from, const QString &to)
{
    // Lists files, hidden ones included, through every subdirectory but not the directories
    // themselves, so each target's parent is made with mkpath before copying.
    QDirIterator entries(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString source = entries.next();
        // Keeps the path below from, e.g. from/a/b.fdb is copied to to/a/b.fdb.
        const QString target = to + u'/' + QDir(from).relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy does not overwrite, so an existing target fails here too; the failure names
        // the target path.
        ASSERT_TRUE(QFile::copy(source, target)) << target.toStdString();
    }
}

} // namespace

void SignInFixture::SetUpTestSuite()
{
    s_preparedData = new QTemporaryDir;
    const QString folder = s_preparedData->filePath(QStringLiteral("Veri"));
    // Fixed company code, user, password and time, so every test starts from identical prepared
    // data.
    s_companyStoreName = store::DataFolderSetup::create(
        {folder, QString::fromUtf8(company), QStringLiteral("Merkez Ticaret"),
         QString::fromUtf8(user), QString::fromUtf8(password),
         QDateTime(QDate(2024, 3, 3), QTime(14, 5, 9))});
}

void SignInFixture::TearDownTestSuite()
{
    delete s_preparedData;
    s_preparedData = nullptr;
}

void SignInFixture::SetUp()
{
    // Stops the test before copying when the temporary folder could not be made.
    ASSERT_TRUE(m_programFolder.isValid());
    copyFolder(s_preparedData->filePath(QStringLiteral("Veri")), dataFolder());
    // The relative Veri path written below resolves against the program folder, where the copy was
    // just placed.
    QDir(programFolder()).mkdir(QStringLiteral("Ayarlar"));
    QFile settings(m_programFolder.filePath(QStringLiteral("Ayarlar/Db_Ayar.ini")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[DB_YOL]\nVeri Tabani Yol=Veri\n");
}

void SignInFixture::TearDown()
{
    // The window and both store connections are released here, before m_programFolder is destroyed
    // with the fixture.
    m_mainWindow.reset();
    m_companyStore.close();
    m_systemStore.close();
}

QString SignInFixture::companyStoreFile() const
{
    return dataFolder() + u'/' + s_companyStoreName + QStringLiteral(".FDB");
}

std::unique_ptr<SignInDialog> SignInFixture::openSignIn()
{
    SignInHooks hooks;
    hooks.openCompanyStore = [this](const QString &database, const QString &userName,
                                    const QString &userPassword) {
        // Closing first lets a test sign in more than once with the same m_companyStore.
        m_companyStore.close();
        m_companyStore.open(database, userName, userPassword);
    };
    hooks.createMainWindow = [this] {
        m_mainWindow = std::make_unique<QWidget>();
        m_mainWindow->show();
    };
    // The dialog works on the fixture's own m_systemStore, so tests can inspect it after a
    // sign-in.
    auto window = std::make_unique<SignInDialog>(m_systemStore, programFolder(), std::move(hooks));
    window->show();
    QApplication::setActiveWindow(window.get());
    // An EXPECT, not an ASSERT, so a window that never becomes active is reported while the test
    // goes on.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return window;
}

void SignInFixture::signIn(SignInDialog &window, const QString &companyCode,
                           const QString &userName, const QString &userPassword, bool remember)
{
    // Sets the edit text instead of picking an item, so codes that are not in the list can be
    // tried.
    companyField(window)->setEditText(companyCode);
    userField(window)->setText(userName);
    passwordField(window)->setText(userPassword);
    rememberBox(window)->setChecked(remember);
    okButton(window)->click();
}

void SignInFixture::executeOnSystemStore(const QStringList &statements)
{
    // SYSDBA with an empty password, on a connection separate from m_systemStore.
    data::Connection connection;
    connection.open(dataFolder() + QStringLiteral("/FIRMA.FDB"), QStringLiteral("SYSDBA"),
                    QString());
    data::Transaction transaction(connection);
    // All statements share one transaction, committed only after the last one has run.
    for (const QString &statement : statements)
        connection.executeImmediate(transaction, statement);
    transaction.commit();
}

QStringList SignInFixture::systemStoreTexts(const QString &table)
{
    data::Connection connection;
    connection.open(dataFolder() + QStringLiteral("/FIRMA.FDB"), QStringLiteral("SYSDBA"),
                    QString());
    data::Transaction transaction(connection);
    data::Statement select(transaction, QStringLiteral("SELECT * FROM ") + table);
    select.execute();
    QStringList texts;
    // Rows are flattened into one list, so callers test for a value without knowing its column.
    while (select.next()) {
        for (const QVariant &value : select.row())
            texts << value.toString();
    }
    return texts;
}

void SignInFixture::addUser(const QString &name, const QString &userPassword)
{
    // Stores the hash of the password, as a user created by the program would have it.
    executeOnSystemStore({QStringLiteral("INSERT INTO KULLANICI (KULLANICI_ADI, SIFRE) "
                                         "VALUES ('%1', '%2')")
                              .arg(name, store::PasswordHash::hash(userPassword))});
}

void SignInFixture::addCompany(const QString &code, const QString &storeName)
{
    // The title is always 'Ek Firma'; DATA_YOL takes the given store name.
    executeOnSystemStore({QStringLiteral("INSERT INTO FIRMA_TANIM (FIRMA_KODU, UNVANI, DATA_YOL) "
                                         "VALUES ('%1', 'Ek Firma', '%2')")
                              .arg(code, storeName)});
}

bool SignInFixture::acilisExists() const
{
    return QFileInfo::exists(OpeningSettings::filePath(programFolder()));
}

OpeningSettings::Values SignInFixture::acilis() const
{
    return OpeningSettings::read(programFolder());
}

QString SignInFixture::acilisText() const
{
    QFile file(OpeningSettings::filePath(programFolder()));
    // A file that cannot be opened gives an empty string, just like an empty file.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace kovra::signin::test
