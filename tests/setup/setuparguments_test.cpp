/*
 * Tests how the setup tool reads its command line and how store names are made from a moment in
 * time. Each Command case is parsed. A successful parse is turned into "folder|code|title|user",
 * or "help" when help was asked for, and compared exactly. When parsing throws
 * std::invalid_argument, only the start of the message is compared with the expected outcome. That
 * lets an error case pin its Turkish wording without fixing the rest of the text.
 */
#include "setup/setuparguments.h"
#include "setup/storename.h"

#include "support/qstringprinter.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kovra::setup {
namespace {

// One table row. name becomes the generated test name.
struct Command
{
    const char *name;
    QStringList arguments;
    // folder|code|title|user, "help", or the start of the error text.
    QString outcome;
};

class Commands : public ::testing::TestWithParam<Command>
{};

TEST_P(Commands, AreReadOrRefusedInTurkish)
{
    const Command &command = GetParam();
    try {
        const SetupArguments parsed = SetupArguments::parse(command.arguments);
        const QString outcome = parsed.helpRequested
                                    ? QStringLiteral("help")
                                    : QStringList({parsed.folder, parsed.companyCode,
                                                   parsed.companyTitle, parsed.userName})
                                          .join(u'|');
        EXPECT_EQ(outcome, command.outcome);
    } catch (const std::invalid_argument &error) {
        // A success case that throws fails here, because its joined outcome is not the start of
        // the error text.
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(command.outcome)) << error.what();
    }
}

// "--unvan=A=B" shows a joined value is split at the first '=' only, giving the title "A=B". The
// "-h" case shows help wins even when required options are missing.
INSTANTIATE_TEST_SUITE_P(
    Setup, Commands,
    ::testing::Values(
        Command{"separate_values",
                {"--veri", "/srv/kovra", "--firma-kodu", "MRK", "--unvan",
                 "Merkez Ticaret Ltd. Şti.", "--kullanici", "yönetici"},
                "/srv/kovra|MRK|Merkez Ticaret Ltd. Şti.|yönetici"},
        Command{"joined_values_any_order",
                {"--kullanici=ali", "--unvan=A=B", "--veri=v", "--firma-kodu=K"},
                "v|K|A=B|ali"},
        Command{"help", {"--help"}, "help"},
        Command{"short_help_among_others", {"--veri", "v", "-h"}, "help"},
        Command{"missing_option",
                {"--veri", "v", "--firma-kodu", "K", "--unvan", "U"},
                "--kullanici seçeneği gerekli."},
        Command{
            "missing_value", {"--firma-kodu", "K", "--veri"}, "--veri seçeneğinin değeri eksik."},
        Command{"unknown_option", {"--veri", "v", "--zorla"}, "Bilinmeyen seçenek: --zorla"},
        Command{"password_never_on_the_command_line",
                {"--veri", "v", "--firma-kodu", "K", "--unvan", "U", "--kullanici", "a",
                 "--sifre=gizli"},
                "Parola komut satırında verilmez"}),
    [](const auto &info) { return std::string(info.param.name); });

// The help text must begin with the usage line and mention every option, along with reading from
// standard input.
TEST(SetupArguments, HelpIsTurkishAndNamesEveryOption)
{
    const QString help = SetupArguments::helpText();
    EXPECT_TRUE(help.startsWith("Kullanım: kovra-fatura-kurulum"));
    for (const char *option :
         {"--veri", "--firma-kodu", "--unvan", "--kullanici", "standart girdi"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(option))) << option;
}

struct Moment
{
    QDateTime at;
    const char *storeName;
};

class StoreNames : public ::testing::TestWithParam<Moment>
{};

// The name is the year followed by the hour, minute and second, each two digits, joined by
// underscores. The month and day are not included. For example, 3 March 2024 at 14:05:09 gives
// "2024_14_05_09", and fileName adds ".FDB".
TEST_P(StoreNames, AreTheYearAndTheTimeOfDayWithUnderscores)
{
    EXPECT_EQ(StoreName::at(GetParam().at), GetParam().storeName);
    EXPECT_EQ(StoreName::fileName(StoreName::at(GetParam().at)),
              QString::fromLatin1(GetParam().storeName) + ".FDB");
}

INSTANTIATE_TEST_SUITE_P(
    Setup, StoreNames,
    ::testing::Values(Moment{QDateTime(QDate(2024, 3, 3), QTime(14, 5, 9)), "2024_14_05_09"},
                      Moment{QDateTime(QDate(2031, 12, 31), QTime(9, 7, 3)), "2031_09_07_03"},
                      Moment{QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0)), "2025_00_00_00"}));

} // namespace
} // namespace kovra::setup
