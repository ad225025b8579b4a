/*
 * Builds (code, caption) pairs from the shipped withholding, exemption and levy tables, in each
 * table's own order. Captions join the code and name with " - "; withholding captions add the
 * tenths.
 */
#include "edocument/codecaptions.h"

#include "edocument/exemptioncodes.h"
#include "edocument/levytypes.h"
#include "edocument/withholdingcodes.h"

namespace kovra::edocument {

CodeCaptions::Choices CodeCaptions::withholdingCodes()
{
    Choices choices;
    // The first arg call fills %1 and %2; the second fills %3 with the tenths.
    for (const WithholdingCodes::Code &code : WithholdingCodes::shipped().codes())
        choices.append(
            {code.code,
             QStringLiteral("%1 - %2 (%3/10)").arg(code.code, code.name).arg(code.tenths)});
    return choices;
}

CodeCaptions::Choices CodeCaptions::exemptionCodes()
{
    Choices choices;
    for (const ExemptionCodes::Code &code : ExemptionCodes::shipped().codes())
        choices.append({code.code, QStringLiteral("%1 - %2").arg(code.code, code.name)});
    return choices;
}

CodeCaptions::Choices CodeCaptions::levyTypes()
{
    Choices choices;
    for (const LevyTypes::Type &type : LevyTypes::shipped().types())
        choices.append({type.code, QStringLiteral("%1 - %2").arg(type.code, type.name)});
    return choices;
}

} // namespace kovra::edocument
