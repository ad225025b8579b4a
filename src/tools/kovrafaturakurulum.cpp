#include "store/databackup.h"
#include "store/databasesettings.h"
#include "store/datafoldersetup.h"
#include "store/programlocations.h"
#include "tools/setuparguments.h"

#include <QCoreApplication>
#include <QDateTime>

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

namespace {

void printError(const QString &message)
{
    std::cerr << "kovra-fatura-kurulum: " << message.toStdString() << std::endl;
}

std::optional<QString> readLine()
{
    std::string line;
    if (!std::getline(std::cin, line))
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

// Asks on the terminal without echoing what is typed.
std::optional<QString> askHidden(const char *prompt)
{
    std::cerr << prompt << std::flush;
    termios saved{};
    tcgetattr(STDIN_FILENO, &saved);
    termios hidden = saved;
    hidden.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
    std::optional<QString> line = readLine();
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::cerr << std::endl;
    return line;
}

std::optional<QString> readPassword()
{
    if (!isatty(STDIN_FILENO))
        return readLine();
    const std::optional<QString> first = askHidden("Parola: ");
    const std::optional<QString> second = askHidden("Parola (tekrar): ");
    if (first != second) {
        printError(QStringLiteral("Girilen parolalar aynı değil."));
        return std::nullopt;
    }
    return first;
}

void showStep(const QString &store, int index, int count)
{
    std::cerr << QStringLiteral("[%1/%2] %3").arg(index + 1).arg(count).arg(store).toStdString()
              << std::endl;
}

int backupOrRestore(const kovra::tools::SetupArguments &arguments)
{
    using kovra::store::DataBackup;
    int shown = -1;
    const auto progress = [&](const QString &store, int index, int count) {
        if (index != shown)
            showStep(store, index, count);
        shown = index;
        return true;
    };
    try {
        if (!arguments.restoreFile.isEmpty()) {
            DataBackup::restore(arguments.restoreFile, arguments.folder, progress);
            std::cout
                << QStringLiteral("Yedek geri yüklendi: %1").arg(arguments.folder).toStdString()
                << std::endl;
            return 0;
        }
        kovra::store::DatabaseSettings settings;
        if (arguments.folder.isEmpty()) {
            const auto locations = kovra::store::ProgramLocations::forRunningProgram();
            settings = kovra::store::DatabaseSettings::read(locations.settingsBase());
        } else {
            settings = kovra::store::DatabaseSettings::forFolder(arguments.folder);
        }
        DataBackup::backup(settings, arguments.backupFile, progress);
        std::cout << QStringLiteral("Yedek alındı: %1").arg(arguments.backupFile).toStdString()
                  << std::endl;
    } catch (const std::exception &error) {
        printError(QString::fromUtf8(error.what()));
        return 1;
    }
    return 0;
}

[[noreturn]] void runBackup(const kovra::tools::SetupArguments &arguments)
{
    const int result = backupOrRestore(arguments);
    // The embedded engine's service threads can still be winding down while the process's
    // static objects are destroyed, which crashes the exit now and then; the work is done and
    // written, so the process ends without running them.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(result);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    kovra::tools::SetupArguments arguments;
    try {
        arguments = kovra::tools::SetupArguments::parse(application.arguments().mid(1));
    } catch (const std::exception &error) {
        printError(QString::fromUtf8(error.what()));
        std::cerr << "Kullanım için: kovra-fatura-kurulum --help" << std::endl;
        return 2;
    }
    if (arguments.helpRequested) {
        std::cout << kovra::tools::SetupArguments::helpText().toStdString();
        return 0;
    }

    if (!arguments.backupFile.isEmpty() || !arguments.restoreFile.isEmpty())
        runBackup(arguments);

    const std::optional<QString> password = readPassword();
    if (!password || password->isEmpty()) {
        printError(QStringLiteral("Parola alınamadı (standart girdi boş); kurulum yapılmadı."));
        return 1;
    }

    try {
        const QString storeName = kovra::store::DataFolderSetup::create(
            {arguments.folder, arguments.companyCode, arguments.companyTitle, arguments.userName,
             *password, QDateTime::currentDateTime()});
        std::cout << QStringLiteral("Veri klasörü hazırlandı: %1 (firma %2, veri tabanı %3.FDB)")
                         .arg(arguments.folder, arguments.companyCode, storeName)
                         .toStdString()
                  << std::endl;
    } catch (const std::exception &error) {
        printError(QString::fromUtf8(error.what()));
        return 1;
    }
    return 0;
}
