/*
 * Makes tr_TR the default QLocale first, then loads Qt's "qtbase" Turkish catalogue from Qt's
 * translations folder and installs it. The result is true only when both the load and the install
 * succeed.
 */
#include "messages/turkishtranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kovra::messages {

bool installTurkishTranslation(QCoreApplication &application)
{
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    QLocale::setDefault(turkish);
    // The application is the parent, so an installed translator lives as long as the application;
    // a failed load deletes it at once.
    auto *translator = new QTranslator(&application);
    if (!translator->load(turkish, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return application.installTranslator(translator);
}

} // namespace kovra::messages
