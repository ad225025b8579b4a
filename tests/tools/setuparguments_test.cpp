/*
 * Checks how SetupArguments::parse turns a command-line list into a folder, company code, company
 * title and user name, or refuses it by throwing std::invalid_argument. One parameterised suite
 * sends each Command through parse. It then compares either the joined fields or the start of the
 * Turkish error text. A second test gives parse raw bytes to check that it validates UTF-8. A
 * third checks that the help text mentions every option.
 */
#include "tools/setuparguments.h"

#include "support/qstringprinter.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kovra::tools {
namespace {

// One parse case. The gtest case name comes from name, through the lambda at the end of the
// instantiation, so each name must be a unique identifier made of letters, digits and underscores.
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
        // A successful parse is reduced to one string. A help request wins over any fields.
        // Otherwise the four fields are joined by '|', so the joined_values_any_order case must
        // yield "v|K|A=B|" followed by the user name.
        const QString outcome = parsed.helpRequested
                                    ? QStringLiteral("help")
                                    : QStringList({parsed.folder, parsed.companyCode,
                                                   parsed.companyTitle, parsed.userName})
                                          .join(u'|');
        EXPECT_EQ(outcome, command.outcome);
    } catch (const std::invalid_argument &error) {
        // A refusal passes when the message begins with outcome, so a case may give only the first
        // words. If a case meant to succeed throws instead, its joined-field outcome will not
        // prefix the message, and the case fails here.
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(command.outcome)) << error.what();
    }
}

// The cases cover several inputs: separate and '='-joined values in any order, and help given
// anywhere overriding the other options. They also cover a missing option, a missing trailing
// value, an unknown option, control and line-separator characters in values, and a password option
// that is refused. "--unvan=A=B" yielding "A=B" shows that only the first '=' splits the name from
// the value.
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
        Command{"line_break_in_the_company_code",
                {"--veri", "v", "--firma-kodu", "K\nL", "--unvan", "U", "--kullanici", "a"},
                "--firma-kodu değerinde satır sonu ya da başka bir denetim karakteri olamaz."},
        Command{"control_character_in_the_user_name",
                {"--veri", "v", "--firma-kodu", "K", "--unvan", "U", "--kullanici=a\tb"},
                "--kullanici değerinde satır sonu ya da başka bir denetim karakteri olamaz."},
        Command{"unicode_line_separator_in_the_user_name",
                {"--veri", "v", "--firma-kodu", "K", "--unvan", "U", "--kullanici",
                 QString::fromUtf8("a\u2028b")},
                "--kullanici değerinde satır sonu"},
        Command{"delete_character_in_the_company_code",
                {"--veri", "v", "--firma-kodu", "K\x7f", "--unvan", "U", "--kullanici", "a"},
                "--firma-kodu değerinde satır sonu"},
        Command{"password_never_on_the_command_line",
                {"--veri", "v", "--firma-kodu", "K", "--unvan", "U", "--kullanici", "a",
                 "--sifre=gizli"},
                "Parola komut satırında verilmez"}),
    [](const auto &info) { return std::string(info.param.name); });

// The command line's bytes must be UTF-8: an argument that is not is refused, not read with
// replacement characters.
TEST(SetupArguments, ArgumentsThatAreNotUtf8AreRefused)
{
    // A fully valid argument list with non-ASCII letters, given as UTF-8 bytes, must parse. Each
    // bad case below edits this list.
    const QList<QByteArray> valid = {"--veri",  "v",     "--firma-kodu", "ŞUBE",
                                     "--unvan", "Ünvan", "--kullanici",  "Gülşen"};
    const SetupArguments parsed = SetupArguments::parse(valid);
    EXPECT_EQ(parsed.companyCode, QStringLiteral("ŞUBE"));
    EXPECT_EQ(parsed.userName, QStringLiteral("Gülşen"));

    // Each byte string replaces index 7, the value of --kullanici. All other arguments stay valid,
    // so only the UTF-8 check can make parse throw.
    for (const QByteArray &bad : {QByteArray("G\xfcl"), QByteArray("\xc5"),
                                  QByteArray("\xed\xa0\x80"), QByteArray("\xc0\xaf")}) {
        // Adds the offending bytes in hex to any failure message, so it is clear which of the four
        // failed.
        SCOPED_TRACE(bad.toHex().toStdString());
        QList<QByteArray> arguments = valid;
        arguments[7] = bad;
        try {
            SetupArguments::parse(arguments);
            // Reached only when parse returns instead of throwing, which counts as wrongly
            // accepting the bytes.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument &error) {
            EXPECT_TRUE(QString::fromUtf8(error.what())
                            .startsWith("Komut satırında geçerli UTF-8 olmayan bir değer var: "))
                << error.what();
        }
    }
}

TEST(SetupArguments, HelpIsTurkishAndNamesEveryOption)
{
    // The help must open with the usage line and contain each option and the "standart girdi"
    // phrase. Only containment is checked, so the order and layout of the text are free.
    const QString help = SetupArguments::helpText();
    EXPECT_TRUE(help.startsWith("Kullanım: kovra-fatura-kurulum"));
    for (const char *option :
         {"--veri", "--firma-kodu", "--unvan", "--kullanici", "standart girdi"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(option))) << option;
}

} // namespace
} // namespace kovra::tools
