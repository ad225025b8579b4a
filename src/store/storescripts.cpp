/*
 * Reads the store scripts from the embedded Qt resources under :/kovra/db/, registering those
 * resources on the first read. For the company store it joins the base script and its later steps
 * with newlines.
 */
#include "store/storescripts.h"

#include <QFile>

// Resources of a static library are registered by hand, outside any namespace.
static void registerStoreScripts()
{
    Q_INIT_RESOURCE(store);
}

namespace kovra::store {

namespace {

QString readScript(const QString &name)
{
    // The comma expression in a static initialiser runs the registration once per process, on the
    // first script read.
    static const bool registered = (registerStoreScripts(), true);
    Q_UNUSED(registered);
    QFile file(QStringLiteral(":/kovra/db/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Gömülü betik okunamadı: %s", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString StoreScripts::systemStore()
{
    return readScript(QStringLiteral("firma.sql"));
}

QString StoreScripts::companyStore()
{
    // The newlines keep the last line of one file apart from the first line of the next.
    return readScript(QStringLiteral("data.sql")) + u'\n' + edocumentStep() + u'\n' +
           edocumentCodesStep();
}

QString StoreScripts::edocumentStep()
{
    return readScript(QStringLiteral("edocumentcolumns.sql"));
}

QString StoreScripts::edocumentCodesStep()
{
    return readScript(QStringLiteral("edocumentcodes.sql"));
}

} // namespace kovra::store
