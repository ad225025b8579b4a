/*
 * Reads the test server's host and password from the environment; if either is unset or empty, the
 * result is empty.
 */
#include "support/testserver.h"

#include <QtGlobal>

namespace kovra::testsupport {

std::optional<TestServer> testServer()
{
    const QString host = qEnvironmentVariable("KOVRA_TEST_SERVER");
    const QString password = qEnvironmentVariable("KOVRA_TEST_SERVER_PASSWORD");
    if (host.isEmpty() || password.isEmpty())
        return std::nullopt;
    return TestServer{host, password};
}

} // namespace kovra::testsupport
