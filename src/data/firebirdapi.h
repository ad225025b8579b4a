#pragma once

// Private to the data layer: the process-wide entry points of the Firebird client library and
// the translation of its status vectors into DatabaseError.

#include <firebird/Interface.h>

#include <QString>

namespace kovra::data::firebird {

Firebird::IMaster *master();
Firebird::IUtil *util();

// A status object for one call sequence; its wrapper throws Firebird::FbException on error.
class Status
{
public:
    Status();
    ~Status();
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    Firebird::ThrowStatusWrapper *operator&() { return &m_wrapper; }

private:
    Firebird::IStatus *m_status;
    Firebird::ThrowStatusWrapper m_wrapper;
};

// Throws DatabaseError (or UpdateConflictError) built from the status vector.
[[noreturn]] void raise(const Firebird::IStatus *status);

// Runs a sequence of API calls, translating the client library's exception.
template <typename Calls> auto guarded(Calls calls)
{
    try {
        return calls();
    } catch (const Firebird::FbException &error) {
        raise(error.getStatus());
    }
}

} // namespace kovra::data::firebird
