/*
 * Command-line set-up: with a backup or restore file given it copies a company's data to or from
 * that file, printing each step once, and otherwise it reads a password and creates a data folder
 * with a company and a user through DataFolderSetup. Arguments are parsed from the raw argv bytes;
 * the exit code is 0 on success, 2 for bad arguments and 1 for other failures. Folder creation
 * polls the termination signals, which are watched from the start.
 */
#include "data/terminationsignals.h"
#include "store/databackup.h"
#include "store/databasesettings.h"
#include "store/datafoldersetup.h"
#include "store/programlocations.h"
#include "tools/setuparguments.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringDecoder>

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

// One line of standard input; empty at its end.
std::string readLine()
{
    std::string line;
    // End of input and a stream error both give an empty line, which main then refuses as no
    // password.
    if (!std::getline(std::cin, line))
        return {};
    // Dropped so a password piped from a file with CRLF line ends equals the one typed.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// Asks on the terminal without echoing what is typed.
std::string askHidden(const char *prompt)
{
    std::cerr << prompt << std::flush;
    termios saved{};
    tcgetattr(STDIN_FILENO, &saved);
    termios hidden = saved;
    // Only ECHO is cleared, so the terminal still reads a whole line with its usual editing.
    hidden.c_lflag &= ~tcflag_t(ECHO);
    // TCSAFLUSH also discards input typed before the prompt, so early keystrokes are not taken as
    // the password.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
    std::string line = readLine();
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // The Enter that ended the line was not echoed, so the newline is written here.
    std::cerr << std::endl;
    return line;
}

// The password, empty when none was given; nothing, with the reason printed, when it is refused.
std::optional<QString> readPassword()
{
    std::string line;
    // Piped input gives one line with no confirmation; on a terminal the password is asked twice
    // and must match byte for byte.
    if (!isatty(STDIN_FILENO)) {
        line = readLine();
    } else {
        line = askHidden("Parola: ");
        if (askHidden("Parola (tekrar): ") != line) {
            printError(QStringLiteral("Girilen parolalar aynı değil; kurulum yapılmadı."));
            return std::nullopt;
        }
    }
    // A stateless decoder flags an invalid byte sequence through hasError() after the single call,
    // so such a password is refused rather than kept with replacement characters.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString password = decoder.decode(QByteArrayView(line.data(), qsizetype(line.size())));
    if (decoder.hasError()) {
        printError(QStringLiteral("Parola geçerli UTF-8 değil; kurulum yapılmadı."));
        return std::nullopt;
    }
    return password;
}

void showStep(const QString &store, int index, int count)
{
    std::cerr << QStringLiteral("[%1/%2] %3").arg(index + 1).arg(count).arg(store).toStdString()
              << std::endl;
}

int backupOrRestore(const kovra::tools::SetupArguments &arguments)
{
    using kovra::store::DataBackup;
    // Progress can come several times for one step; shown keeps the last index printed, so calls
    // with 0, 0, 1 print [1/n] once and [2/n] once.
    int shown = -1;
    const auto progress = [&](const QString &store, int index, int count) {
        if (index != shown)
            showStep(store, index, count);
        shown = index;
        return true;
    };
    try {
        // A restore file is checked first, so it wins when both files are named; it is restored
        // into arguments.folder.
        if (!arguments.restoreFile.isEmpty()) {
            DataBackup::restore(arguments.restoreFile, arguments.folder, progress);
            std::cout
                << QStringLiteral("Yedek geri yüklendi: %1").arg(arguments.folder).toStdString()
                << std::endl;
            return 0;
        }
        kovra::store::DatabaseSettings settings;
        // Without a folder the settings are those the installed program reads; with one, those of
        // that folder.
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
    // _Exit flushes nothing, so the C++ streams and then all C streams are flushed by hand or the
    // last messages could be lost.
    std::fflush(nullptr);
    std::_Exit(result);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // A request to end (`kill`, Ctrl+C) stops the set-up before anything is moved into place.
    const kovra::data::TerminationSignals termination;
    kovra::tools::SetupArguments arguments;
    try {
        // The bytes as given: QCoreApplication::arguments() would hide invalid UTF-8.
        QList<QByteArray> given;
        for (int i = 1; i < argc; ++i)
            given.append(QByteArray(argv[i]));
        // Bad arguments throw here and end with exit code 2.
        arguments = kovra::tools::SetupArguments::parse(given);
    } catch (const std::exception &error) {
        printError(QString::fromUtf8(error.what()));
        std::cerr << "Kullanım için: kovra-fatura-kurulum --help" << std::endl;
        return 2;
    }
    if (arguments.helpRequested) {
        std::cout << kovra::tools::SetupArguments::helpText().toStdString();
        return 0;
    }

    // Backup and restore need no password; runBackup never returns.
    if (!arguments.backupFile.isEmpty() || !arguments.restoreFile.isEmpty())
        runBackup(arguments);

    const std::optional<QString> password = readPassword();
    if (!password)
        return 1;
    // Both an empty piped line and an empty typed pair end here.
    if (password->isEmpty()) {
        printError(QStringLiteral("Parola alınamadı (standart girdi boş); kurulum yapılmadı."));
        return 1;
    }

    try {
        // The last member is polled during creation and reports true once a termination signal has
        // been caught.
        const QString storeName = kovra::store::DataFolderSetup::create(
            {arguments.folder,
             arguments.companyCode,
             arguments.companyTitle,
             arguments.userName,
             *password,
             QDateTime::currentDateTime(),
             {},
             [] { return kovra::data::TerminationSignals::caught() != 0; }});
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
