#pragma once

#include <QString>

namespace kovra::edocument {

// The ETTN (evrensel tekil tanımlama numarası), the UUID that names one e-document for good.
class Ettn
{
public:
    // A new random (version 4) UUID in upper case, as the administration's samples write it:
    // "F47AC10B-58CC-4372-A567-0E02B2C3D479".
    static QString create();
    // Whether `text` is 8-4-4-4-12 hexadecimal digits, either case (the rules' UUIDCheck).
    static bool isValid(const QString &text);
};

} // namespace kovra::edocument
