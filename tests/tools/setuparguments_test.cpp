#include "tools/setuparguments.h"

#include "support/qstringprinter.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kovra::tools {
namespace {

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
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(command.outcome)) << error.what();
    }
}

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

TEST(SetupArguments, HelpIsTurkishAndNamesEveryOption)
{
    const QString help = SetupArguments::helpText();
    EXPECT_TRUE(help.startsWith("Kullanım: kovra-fatura-kurulum"));
    for (const char *option :
         {"--veri", "--firma-kodu", "--unvan", "--kullanici", "standart girdi"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(option))) << option;
}

} // namespace
} // namespace kovra::tools
