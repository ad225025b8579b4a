#include "format/numberpattern.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One QApplication for every test of this binary, with Turkish number and date conventions as on
// the users' machines.
class WindowEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        QLocale::setDefault(kovra::format::turkishLocale());
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_application.reset(); }

private:
    int m_argc = 1;
    char m_name[24] = "test_invoicewindow";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_application;
};

const testing::Environment *const g_environment =
    testing::AddGlobalTestEnvironment(new WindowEnvironment);

} // namespace
