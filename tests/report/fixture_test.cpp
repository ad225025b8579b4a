// Each folder under fixtures/ holds a layout and its data, and either the expected pages (kind,
// position and size in mm, text of every placed object) or the expected error message.
#include "report/jsonreportdata.h"
#include "report/layoutreader.h"
#include "report/reportengine.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kovra::report;

namespace {

// Fixtures are found through KOVRA_SOURCE_DIR, so the test depends on that variable pointing at
// the source tree.
QString fixtureFolder(const std::string &name)
{
    return qEnvironmentVariable("KOVRA_SOURCE_DIR") + QStringLiteral("/tests/report/fixtures/") +
           QString::fromStdString(name);
}

// A file that cannot be opened reads as empty text, so a folder without expected-error.txt is
// treated as a case that must prepare pages.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class LayoutFixture : public ::testing::TestWithParam<std::string>
{};

// When the layout must fail, the reader's message is compared with the trimmed file, and no data
// is loaded. Otherwise the layout, then data.json, must load, and the prepared pages' description
// is compared with expected.txt.
TEST_P(LayoutFixture, PreparesTheExpectedPages)
{
    const QString folder = fixtureFolder(GetParam());
    LayoutReader reader;
    const auto layout = reader.readFile(folder + QStringLiteral("/layout.fr3"));
    const QString expectedError = readText(folder + QStringLiteral("/expected-error.txt"));
    if (!expectedError.isEmpty()) {
        EXPECT_FALSE(layout);
        EXPECT_EQ(reader.errorMessage(), expectedError.trimmed());
        return;
    }
    ASSERT_TRUE(layout) << reader.errorMessage().toStdString();
    JsonReportData data;
    QString error;
    ASSERT_TRUE(data.loadFile(folder + QStringLiteral("/data.json"), &error))
        << error.toStdString();
    ReportEngine engine(*layout);
    data.attach(engine);
    const QString actual = engine.prepare().describe();
    const QString expectedPath = folder + QStringLiteral("/expected.txt");
    // Setting KOVRA_WRITE_FIXTURES rewrites expected.txt from the actual output before the
    // comparison, so that run passes and the diff must be checked by hand.
    if (qEnvironmentVariableIsSet("KOVRA_WRITE_FIXTURES")) {
        QFile out(expectedPath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(actual.toUtf8());
    }
    // The comparison is done as std::string so that a failure prints both texts in readable form.
    EXPECT_EQ(actual.toStdString(), readText(expectedPath).toStdString());
}

// Test names may contain only letters, digits and underscores, so the generator turns each "-" of
// a folder name into "_".
INSTANTIATE_TEST_SUITE_P(Fixtures, LayoutFixture,
                         ::testing::Values("page-breaking", "print-at-bottom", "keep-together",
                                           "group-totals", "carried-forward", "total-pages",
                                           "missing-field", "malformed-layout", "master-detail",
                                           "reprinted-group-header", "nan-length",
                                           "long-text-over-pages", "stacked-growth",
                                           "bottom-block"),
                         [](const auto &info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
