#include "messages/turkishtranslation.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Kovra Fatura 2.0.8"));
    kovra::messages::installTurkishTranslation(application);
    QMainWindow window;
    window.show();
    return application.exec();
}
