#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One QApplication for every test of this binary, named as the program names itself.
class AppEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
        QApplication::setApplicationName(QStringLiteral("Kovra Fatura 2.0.8"));
    }
    void TearDown() override { m_application.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "test_app";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_application;
};

const testing::Environment *const g_environment =
    testing::AddGlobalTestEnvironment(new AppEnvironment);

} // namespace
