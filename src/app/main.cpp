#include "app/frm_datamodule_firma.h"
#include "app/frm_giris.h"
#include "invoice/fixedlayoutpreview.h"
#include "invoice/frmanaform.h"
#include "messages/turkishtranslation.h"
#include "printing/frm_datamodule_rapor.h"
#include "store/frm_datamodule.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // The caption of the plain message boxes. Set as the application's name rather than its
    // display name, which X11 would append to every window title.
    QApplication::setApplicationName(QStringLiteral("Kovra Fatura 2.0.8"));
    kovra::messages::installTurkishTranslation(application);

    // The data modules, in their order, live until the end; destroying them closes their
    // connections, which commits whatever is still pending. The main window goes first.
    kovra::app::Frm_DataModule_Firma systemStore;
    kovra::store::Frm_DataModule companyStore;
    kovra::printing::Frm_DataModule_Rapor printData(companyStore);
    kovra::invoice::FixedLayoutPreview layoutPreview(printData);
    std::unique_ptr<QWidget> mainWindow;

    {
        kovra::app::SignInHooks hooks;
        hooks.openCompanyStore = [&](const QString &database, const QString &user,
                                     const QString &password) {
            companyStore.close();
            companyStore.open(database, user, password);
        };
        hooks.createMainWindow = [&] {
            kovra::invoice::WindowOpeners openers;
            openers.fixedLayout = [&](QWidget *parent, const QString &fileName) {
                layoutPreview.run(parent, fileName);
            };
            mainWindow =
                std::make_unique<kovra::invoice::FRMANAFORM>(companyStore, std::move(openers));
            mainWindow->show();
        };
        kovra::app::Frm_Giris signIn(systemStore, QApplication::applicationDirPath(),
                                     std::move(hooks));
        if (signIn.exec() != QDialog::Accepted)
            return 0;
    }
    return application.exec();
}
