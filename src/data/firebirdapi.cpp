#include "data/firebirdapi.h"

#include "data/databaseerror.h"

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

    const QString message = QString::fromUtf8(text);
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
