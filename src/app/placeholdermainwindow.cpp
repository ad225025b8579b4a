/*
 * Creates a fixed-size main window. Caps Lock is switched on first, then the company store's four
 * datasets are opened through runCommand in the order given. The window then shows a centred label
 * and is centred on its screen.
 */
#include "app/placeholdermainwindow.h"

#include "app/capslock.h"
#include "messages/messages.h"
#include "store/frm_datamodule.h"

#include <QLabel>
#include <QScreen>

namespace kovra::app {

PlaceholderMainWindow::PlaceholderMainWindow(store::Frm_DataModule &dataModule, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint)
{
    switchCapsLockOn();
    messages::Messages::runCommand(this, [&] {
        dataModule.Tbl_Fatura_Ust().open();
        dataModule.Tbl_Fatura_Alt().open();
        dataModule.Tbl_Tanimlar().open();
        dataModule.Tbl_Kdv_Toplam().open();
    });
    setWindowTitle(QStringLiteral("Kovra Yazılım - Fatura Yazdırma Programı Sürüm : 2.0.8"));
    auto *text = new QLabel(QStringLiteral("Firma veri tabanı açıldı."));
    text->setAlignment(Qt::AlignCenter);
    setCentralWidget(text);
    setFixedSize(918, 591);
    // The window's centre is moved onto the centre of the screen's available area, which relies on
    // the fixed size set just before.
    move(screen()->availableGeometry().center() - rect().center());
}

} // namespace kovra::app
