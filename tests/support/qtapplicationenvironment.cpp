// One QApplication for every test of a binary, set up as the program sets itself up: its name
// (the caption of plain message boxes) and Turkish number and date conventions.
#include "format/numberpattern.h"
#include "version.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <memory>

namespace {

class QtApplicationEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        QLocale::setDefault(kovra::format::turkishLocale());
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
        QApplication::setApplicationName(QStringLiteral("Kovra Fatura ") + kovra::programVersion());
    }
    void TearDown() override { m_application.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "kovra-test";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_application;
};

const testing::Environment *const g_environment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace
