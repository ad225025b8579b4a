#include "app/placeholdermainwindow.h"

#include "app/capslock.h"

#include <QLabel>
#include <QScreen>

namespace kovra::app {

PlaceholderMainWindow::PlaceholderMainWindow(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint)
{
    switchCapsLockOn();
    setWindowTitle(QStringLiteral("Kovra Yazılım - Fatura Yazdırma Programı Sürüm : 2.0.8"));
    auto *text = new QLabel(QStringLiteral("Firma veri tabanı açıldı."));
    text->setAlignment(Qt::AlignCenter);
    setCentralWidget(text);
    setFixedSize(918, 591);
    move(screen()->availableGeometry().center() - rect().center());
}

} // namespace kovra::app
