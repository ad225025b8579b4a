#include "data/firebirdapi.h"

#include "data/databaseerror.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace kovra::data::firebird {

using namespace Firebird;

IMaster *master()
{
    static IMaster *instance = fb_get_master_interface();
    return instance;
}

IUtil *util()
{
    static IUtil *instance = master()->getUtilInterface();
    return instance;
}

Status::Status() : m_status(master()->getStatus()), m_wrapper(m_status) {}

Status::~Status()
{
    m_status->dispose();
}

namespace {

// An exception the database's own rules raise (EXCEPTION in a trigger or procedure) carries,
// after its number, its name behind isc_random and then the text its rule wrote for the user,
// behind isc_random (a fixed text) or isc_formatted_exception (one given with USING): that text is
// the message. Empty for any other error.
QString ruleMessage(const intptr_t *vector)
{
    if (vector[0] != isc_arg_gds || vector[1] != isc_except)
        return {};
    int codes = 0;
    for (const intptr_t *item = vector + 2; *item != isc_arg_end;
         item += item[0] == isc_arg_cstring ? 3 : 2) {
        if (item[0] != isc_arg_gds)
            continue;
        ++codes;
        if (codes == 2 && (item[1] == isc_random || item[1] == isc_formatted_exception) &&
            item[2] == isc_arg_string)
            return QString::fromUtf8(reinterpret_cast<const char *>(item[3]));
        if (codes == 2)
            return {};
    }
    return {};
}

} // namespace

void raise(const IStatus *status)
{
    char text[2048];
    util()->formatStatus(text, sizeof text, const_cast<IStatus *>(status));

    const intptr_t *vector = status->getErrors();
    char sqlState[6] = {};
    fb_sqlstate(sqlState, vector);

    std::vector<long> codes;
    int systemError = 0;
    for (const intptr_t *item = vector; *item != isc_arg_end;) {
        const intptr_t kind = item[0];
        if (kind == isc_arg_gds)
            codes.push_back(static_cast<long>(item[1]));
        else if (kind == isc_arg_unix && systemError == 0)
            systemError = static_cast<int>(item[1]);
        item += kind == isc_arg_cstring ? 3 : 2;
    }

    const QString ownMessage = ruleMessage(vector);
    const QString message = ownMessage.isEmpty() ? QString::fromUtf8(text) : ownMessage;
    const QString state = QString::fromLatin1(sqlState);
    const bool conflict =
        state == QLatin1String("40001") ||
        std::find(codes.begin(), codes.end(), isc_update_conflict) != codes.end() ||
        std::find(codes.begin(), codes.end(), isc_lock_conflict) != codes.end() ||
        std::find(codes.begin(), codes.end(), isc_deadlock) != codes.end();
    if (conflict)
        throw UpdateConflictError(message, state, std::move(codes), systemError);
    throw DatabaseError(message, state, std::move(codes), systemError);
}

} // namespace kovra::data::firebird
