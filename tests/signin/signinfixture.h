#pragma once

#include "data/connection.h"
#include "messages/recordingpresenter.h"
#include "signin/openingsettings.h"
#include "signin/signindialog.h"
#include "store/systemstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kovra::signin::test {

// A program folder of its own for every test: Ayarlar/Db_Ayar.ini naming the relative database
// folder "Veri", which holds a prepared data folder (system store, template, one company
// "MERKEZ" and one user "Ayşe"), the system store's data module, the company store connection
// and main window that the sign-in's hooks open and create, and recorded message boxes.
class SignInFixture : public ::testing::Test
{
protected:
    static constexpr const char *company = "MERKEZ";
    static constexpr const char *user = "Ayşe";
    static constexpr const char *password = "Gizli-Şifre1";

    // First, so that it goes last: everything below keeps files open in it.
    QTemporaryDir m_programFolder;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    QString programFolder() const { return m_programFolder.path(); }
    QString dataFolder() const { return m_programFolder.filePath(QStringLiteral("Veri")); }
    QString companyStoreFile() const;

    // A sign-in window, shown and active as at start.
    std::unique_ptr<SignInDialog> openSignIn();
    // Types into the fields as given and presses "&Tamam".
    void signIn(SignInDialog &window, const QString &companyCode, const QString &userName,
                const QString &userPassword, bool remember = false);

    // Runs statements on the system store in a connection of their own, committed.
    void executeOnSystemStore(const QStringList &statements);
    // Every value of every row of a system store table, as text.
    QStringList systemStoreTexts(const QString &table);
    void addUser(const QString &name, const QString &userPassword);
    void addCompany(const QString &code, const QString &storeName);

    bool acilisExists() const;
    OpeningSettings::Values acilis() const;
    QString acilisText() const;

    static QComboBox *companyField(SignInDialog &w) { return find<QComboBox>(w, "Cmb_Firma_Kodu"); }
    static QLineEdit *userField(SignInDialog &w) { return find<QLineEdit>(w, "Edt_Kullanici_Adi"); }
    static QLineEdit *passwordField(SignInDialog &w) { return find<QLineEdit>(w, "Edt_Sifre"); }
    static QCheckBox *rememberBox(SignInDialog &w) { return find<QCheckBox>(w, "Chk_Animsa"); }
    static QPushButton *okButton(SignInDialog &w) { return find<QPushButton>(w, "Btn_Tamam"); }

    template <typename T> static T *find(QWidget &window, const char *name)
    {
        T *child = window.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    store::SystemStore m_systemStore;
    data::Connection m_companyStore;
    std::unique_ptr<QWidget> m_mainWindow;
    messages::RecordingPresenter m_messages;

private:
    static QTemporaryDir *s_preparedData;
    static QString s_companyStoreName;
};

} // namespace kovra::signin::test
