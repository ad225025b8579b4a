#pragma once

namespace kovra::store {

// libsodium must be set up once before its first use; every caller asks here first.
class Sodium
{
public:
    // Throws std::runtime_error when the library cannot be set up.
    static void initialise();
};

} // namespace kovra::store
