/*
 * Runs sodium_init a single time through a function-local static and throws on every call when
 * that one setup failed.
 */
#include "store/sodium.h"

#include <sodium.h>

#include <stdexcept>

namespace kovra::store {

void Sodium::initialise()
{
    static const int result = sodium_init();
    if (result < 0)
        throw std::runtime_error("Şifreleme kitaplığı (libsodium) başlatılamadı.");
}

} // namespace kovra::store
