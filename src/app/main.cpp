/*
 * Starts the invoicing program. It sets up the application, its settings folder and termination
 * handling, then creates the long-lived stores and previews and runs the sign-in dialog. The
 * sign-in calls back into hooks defined here: they open the company store, set the print data's
 * company and create the main window, whose openers build each tool window on demand over the same
 * stores. When the sign-in is not accepted, main returns 0 before the event loop; otherwise the
 * chosen database settings are kept and the event loop runs.
 */
#include "admin/aboutdialog.h"
#include "admin/backupcommands.h"
#include "admin/companyadmindialog.h"
#include "admin/useradmindialog.h"
#include "cards/customercardswindow.h"
#include "cards/productcardswindow.h"
#include "data/terminationsignals.h"
#include "designer/designlayoutsdialog.h"
#include "designer/layoutrunner.h"
#include "edocument/storedinvoice.h"
#include "history/issuedinvoiceswindow.h"
#include "history/listprintpreview.h"
#include "invoice/edocumentcommand.h"
#include "invoice/fixedlayoutpreview.h"
#include "invoice/mainwindow.h"
#include "messages/messages.h"
#include "messages/turkishtranslation.h"
#include "printing/printdata.h"
#include "signin/signindialog.h"
#include "store/companystore.h"
#include "store/databasesettings.h"
#include "store/programlocations.h"
#include "store/systemstore.h"
#include "templates/templatewindow.h"
#include "version.h"
#include "widgets/programend.h"

#include <QApplication>
#include <QFileInfo>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // The caption of the plain message boxes. Set as the application's name rather than its
    // display name, which X11 would append to every window title.
    QApplication::setApplicationName(QStringLiteral("Kovra Fatura ") + kovra::programVersion());
    kovra::messages::installTurkishTranslation(application);
    const auto locations = kovra::store::ProgramLocations::forRunningProgram();
    QString settingsError;
    // A settings folder that cannot be prepared is reported but does not stop the start.
    if (!locations.prepareSettings(&settingsError))
        kovra::messages::Messages::showError(nullptr, settingsError);
    // Logout and `kill` end the program as its close box does, before any database is opened.
    kovra::data::TerminationSignals termination;
    QObject::connect(&termination, &kovra::data::TerminationSignals::received, &application,
                     [] { kovra::widgets::ProgramEnd::request(); });

    // The data modules, in their order, live until the end; destroying them closes their
    // connections, which commits whatever is still pending. The main window goes first.
    kovra::store::SystemStore systemStore;
    kovra::store::CompanyStore companyStore;
    kovra::printing::PrintData printData(companyStore);
    kovra::invoice::FixedLayoutPreview layoutPreview(printData);
    kovra::history::ListPrintPreview listPreview(printData);
    kovra::designer::LayoutRunner layoutRunner(printData);
    std::unique_ptr<QWidget> mainWindow;
    // The database folder the sign-in opened the system store in.
    kovra::store::DatabaseSettings databaseSettings;
    // The signed-in company's store; its file name without ".FDB" is the company's DATA_YOL.
    QString companyStorePath;
    // The seller is looked up through a lambda, so companyStorePath is read when an e-document is
    // made, after the sign-in has set it, and not here while it is still empty.
    kovra::invoice::EDocumentCommand eDocument(
        companyStore, locations.shippedFolder() + QStringLiteral("/ubl-tr"), [&] {
            return kovra::edocument::StoredInvoice::seller(
                systemStore.transaction(), QStringLiteral("DATA_YOL"),
                QFileInfo(companyStorePath).completeBaseName());
        });

    {
        kovra::signin::SignInHooks hooks;
        // The company store is closed before each open, so a second open does not leave the
        // earlier store open; the path is recorded only once open has returned.
        hooks.openCompanyStore = [&](const QString &database, const QString &user,
                                     const QString &password) {
            companyStore.close();
            companyStore.open(database, user, password);
            companyStorePath = database;
        };
        hooks.companySignedIn = [&](int companyId) {
            printData.setCompany(systemStore, companyId);
        };
        // The window is kept in mainWindow, which is declared outside this block, so it outlives
        // the sign-in dialog that runs this hook.
        hooks.createMainWindow = [&] {
            kovra::invoice::WindowOpeners openers;
            // Each opener builds its window on the stack and runs it modally, so the window exists
            // only for that one run.
            openers.customerCards = [&](QWidget *parent) {
                kovra::cards::CustomerCardsWindow window(companyStore, parent);
                window.exec();
            };
            openers.productCards = [&](QWidget *parent) {
                kovra::cards::ProductCardsWindow window(companyStore, parent);
                window.exec();
            };
            openers.issuedInvoices = [&](QWidget *parent) {
                kovra::history::IssuedInvoicesWindow::Options options;
                options.layoutFile = locations.settingsBase() + QStringLiteral("/Ayarlar/Fatura");
                // The list printing and e-document creation reach the preview and the e-document
                // command created once in main, so every window shares them.
                options.printList = [&](QWidget *window) { listPreview.run(window); };
                options.createEDocuments = [&](QWidget *window, const QList<int> &ids) {
                    eDocument.runFor(window, ids);
                };
                kovra::history::IssuedInvoicesWindow window(companyStore, std::move(options),
                                                            parent);
                window.exec();
            };
            openers.fixedLayout = [&](QWidget *parent, const QString &fileName) {
                layoutPreview.run(parent, fileName);
            };
            openers.eDocument = [&](QWidget *parent) { eDocument.run(parent); };
            openers.templatePrint = [&](QWidget *parent) {
                kovra::templates::TemplateWindow window(
                    companyStore, layoutRunner, kovra::templates::TemplateRegister::invoicePrinting,
                    parent);
                window.exec();
            };
            openers.layoutDesigner = [&](QWidget *parent) {
                kovra::designer::DesignLayoutsDialog window(layoutRunner, parent);
                window.exec();
            };
            openers.companyAdmin = [&](QWidget *parent) {
                // databaseSettings is captured by reference, so the window sees the value copied
                // from the sign-in once the dialog has been accepted.
                kovra::admin::CompanyAdminDialog window(systemStore, databaseSettings, parent);
                window.exec();
            };
            openers.userAdmin = [&](QWidget *parent) {
                kovra::admin::UserAdminDialog window(systemStore, parent);
                window.exec();
            };
            openers.backup = [&](QWidget *parent) {
                // BackupCommands is built anew for each use, over the current database settings
                // and program locations.
                kovra::admin::BackupCommands(databaseSettings, locations).backup(parent);
            };
            openers.restore = [&](QWidget *parent) {
                kovra::admin::BackupCommands(databaseSettings, locations).restore(parent);
            };
            openers.about = [](QWidget *parent) {
                kovra::admin::AboutDialog window(parent);
                window.exec();
            };
            mainWindow =
                std::make_unique<kovra::invoice::MainWindow>(companyStore, std::move(openers));
            mainWindow->show();
        };
        kovra::signin::SignInDialog signIn(systemStore, locations.settingsBase(), std::move(hooks));
        // A declined sign-in ends the program with 0; the stores declared above are then closed by
        // their destructors.
        if (signIn.exec() != QDialog::Accepted)
            return 0;
        // Copied before the block ends, because the dialog is destroyed there.
        databaseSettings = signIn.databaseSettings();
    }
    return application.exec();
}
