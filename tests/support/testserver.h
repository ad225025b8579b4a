#pragma once

#include <QString>

#include <optional>

namespace kovra::testsupport {

// The Firebird server that ./test starts for the tests labelled "server": its host and port
// ("127.0.0.1/41234") in KOVRA_TEST_SERVER and SYSDBA's password in KOVRA_TEST_SERVER_PASSWORD.
// Nothing when they are not set; such tests then skip:
//     const auto server = testServer();
//     if (!server)
//         GTEST_SKIP() << "no test server";
struct TestServer
{
    QString host;
    QString password;
};

std::optional<TestServer> testServer();

} // namespace kovra::testsupport
