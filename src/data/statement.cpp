/*
 * Wraps one prepared statement. It prepares the positional text from ParsedSql, keeps the engine's
 * input and output message layouts as Field entries, and moves values between QVariant and the raw
 * message buffers. Callers set named parameters; then execute() or executeForRow() writes them
 * into the input buffer and either opens a cursor for a select or runs the statement once. next()
 * fetches into the output buffer, and value() or row() decode it. The statement registers with its
 * connection for its lifetime and tells its transaction when a cursor opens and closes, and every
 * client-library call runs under guarded(), so failures arrive as DatabaseError.
 */
#include "data/statement.h"

#include "data/connection.h"
#include "data/databaseerror.h"
#include "data/fieldvalue.h"
#include "data/firebirdapi.h"
#include "data/transaction.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace kovra::data {

using namespace Firebird;
using firebird::guarded;
using firebird::Status;

namespace {

// Columns in this character set come back as QByteArray and keep their trailing spaces.
constexpr unsigned charSetOctets = 1;
// Blob writes send pieces of at most this many bytes, and blob reads use a buffer of this size.
constexpr unsigned blobSegment = 32768;

// memcpy reads a value at any buffer offset without relying on alignment, unlike a cast pointer.
template <typename T> T load(const unsigned char *at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <typename T> void store(unsigned char *at, T value)
{
    std::memcpy(at, &value, sizeof value);
}

// Carries SQLSTATE 22001 and the truncation GDS codes, so code that checks hasGdsCode treats a
// client-side truncation like one reported by the server.
[[noreturn]] void truncated(qsizetype expected, qsizetype actual)
{
    throw DatabaseError(QStringLiteral("arithmetic exception, numeric overflow, or string "
                                       "truncation\n-string right truncation\n-expected length "
                                       "%1, actual %2")
                            .arg(expected)
                            .arg(actual),
                        QStringLiteral("22001"), {isc_arith_except, isc_string_truncation});
}

[[noreturn]] void notConvertible(const QString &parameter, const QVariant &value)
{
    throw DatabaseError(QStringLiteral("conversion error from string \"%1\" for parameter %2")
                            .arg(fieldvalue::toText(value), parameter),
                        QStringLiteral("22018"), {isc_convert_error});
}

// Example: SQL_SHORT with scale -2 and value 400 gives 40000 units, above the short maximum, so it
// throws. The value 123.45 gives 12345, which fits.
template <typename T> T narrowed(std::int64_t units)
{
    if (units < std::numeric_limits<T>::min() || units > std::numeric_limits<T>::max())
        throw DatabaseError(QStringLiteral("arithmetic exception, numeric overflow, or string "
                                           "truncation\n-numeric value is out of range"),
                            QStringLiteral("22003"), {isc_arith_except, isc_numeric_out_of_range});
    return static_cast<T>(units);
}

ISC_DATE encodeDate(const QDate &date)
{
    return firebird::util()->encodeDate(date.year(), date.month(), date.day());
}

ISC_TIME encodeTime(const QTime &time)
{
    // The engine's time fraction counts ten-thousandths of a second, hence milliseconds times ten.
    // decodeTime divides by ten and drops the extra digit.
    return firebird::util()->encodeTime(time.hour(), time.minute(), time.second(),
                                        time.msec() * 10);
}

QDate decodeDate(ISC_DATE date)
{
    unsigned year, month, day;
    firebird::util()->decodeDate(date, &year, &month, &day);
    return QDate(int(year), int(month), int(day));
}

QTime decodeTime(ISC_TIME time)
{
    unsigned hours, minutes, seconds, fractions;
    firebird::util()->decodeTime(time, &hours, &minutes, &seconds, &fractions);
    return QTime(int(hours), int(minutes), int(seconds), int(fractions / 10));
}

// The parts of a date, time or date-time value, read without time zone conversions.
std::pair<QDate, QTime> dateAndTime(const QString &parameter, const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return {value.toDate(), QTime(0, 0)};
    case QMetaType::QTime:
        // A TIME column uses only the time. The fixed date fills the pair when the value is bound
        // to a TIMESTAMP.
        return {QDate(1899, 12, 30), value.toTime()};
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        return {moment.date(), moment.time()};
    }
    case QMetaType::QString: {
        // Strings are accepted only in ISO 8601 form. Anything else falls through to the
        // conversion error.
        const QDateTime moment = QDateTime::fromString(value.toString(), Qt::ISODate);
        if (moment.isValid())
            return {moment.date(), moment.time()};
        break;
    }
    default:
        break;
    }
    notConvertible(parameter, value);
}

std::int64_t scaledUnits(const QString &parameter, const QVariant &value, int scale)
{
    const auto decimal = fieldvalue::toDecimal(value);
    // scale is zero or negative, so -scale is the number of fraction digits: scale -2 asks for two
    // places, and 12.3 becomes 1230 units.
    const auto rescaled = decimal ? decimal->rescaled(-scale) : std::nullopt;
    if (!rescaled)
        notConvertible(parameter, value);
    return rescaled->units();
}

} // namespace

Statement::Statement(Transaction &transaction, const QString &sql)
    : m_transaction(transaction), m_sql(sql)
{
    // Registering comes before prepare. A failed prepare unregisters again, so the connection
    // keeps no pointer to a half-built statement.
    m_transaction.connection().attach(this);
    try {
        prepare();
    } catch (...) {
        m_transaction.connection().detach(this);
        throw;
    }
}

Statement::~Statement()
{
    try {
        closeCursor();
    } catch (const DatabaseError &) {
        // A destructor cannot report; closeCursor() is the place to see the error.
    }
    // release() runs even when closing failed, and unregistering from the connection comes last.
    release();
    m_transaction.connection().detach(this);
}

void Statement::prepare()
{
    IAttachment *attachment = m_transaction.connection().attachment();
    ITransaction *transaction = m_transaction.handle();
    guarded([&] {
        Status status;
        m_statement =
            attachment->prepare(&status, transaction, 0, m_sql.positional().toUtf8().constData(), 3,
                                IStatement::PREPARE_PREFETCH_METADATA);
        const unsigned type = m_statement->getType(&status);
        // Only select kinds get a cursor in execute(); every other kind runs once.
        m_isSelect = type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
        m_inputMetadata = m_statement->getInputMetadata(&status);
        m_outputMetadata = m_statement->getOutputMetadata(&status);

        auto describe = [&](IMessageMetadata *metadata, unsigned index) {
            Field field;
            field.name = QString::fromUtf8(metadata->getAlias(&status, index)).toUpper();
            // The low bit of a type code marks a nullable column. Clearing it lets the switches
            // compare against the plain SQL_ constants.
            field.type = metadata->getType(&status, index) & ~1u;
            field.subType = metadata->getSubType(&status, index);
            field.scale = metadata->getScale(&status, index);
            field.length = metadata->getLength(&status, index);
            field.charSet = metadata->getCharSet(&status, index);
            field.offset = metadata->getOffset(&status, index);
            field.nullOffset = metadata->getNullOffset(&status, index);
            return field;
        };
        m_input.clear();
        for (unsigned i = 0, n = m_inputMetadata->getCount(&status); i < n; ++i)
            m_input.push_back(describe(m_inputMetadata, i));
        m_output.clear();
        m_columnIndex.clear();
        for (unsigned i = 0, n = m_outputMetadata->getCount(&status); i < n; ++i) {
            m_output.append(describe(m_outputMetadata, i));
            // Alias names are upper-cased. With a repeated alias, the later column replaces the
            // earlier one in this map, unlike ColumnLayout.
            m_columnIndex.insert(m_output.last().name, int(i));
        }
        m_inputBuffer.assign(m_inputMetadata->getMessageLength(&status), 0);
        m_outputBuffer.assign(m_outputMetadata->getMessageLength(&status), 0);
        // Clearing the converted buffer gives row() a size mismatch, so it rebuilds every value
        // after a new prepare.
        m_convertedBuffer.clear();
        m_convertedRow.clear();
        m_values.resize(m_sql.names().size());
        // Every slot starts unwritten, so the first execution writes each parameter.
        m_written.assign(m_sql.names().size(), std::nullopt);
    });
    // A mismatch means the engine counted placeholders the parser did not produce, such as a
    // literal ? in the text, so named values could not line up with positions.
    if (int(m_input.size()) != m_sql.positionCount())
        throw DatabaseError(QStringLiteral("Parametre sayısı uyuşmuyor: %1").arg(sql()));
}

void Statement::release()
{
    // An open cursor is released here without being closed, and the transaction is still told that
    // it is gone.
    if (m_cursor) {
        m_cursor->release();
        m_cursor = nullptr;
        m_transaction.cursorClosed(this);
    }
    for (auto *metadata : {m_inputMetadata, m_outputMetadata}) {
        if (metadata)
            metadata->release();
    }
    m_inputMetadata = m_outputMetadata = nullptr;
    // With m_statement null, writeParameters() and plan() prepare the statement again.
    if (m_statement)
        m_statement->release();
    m_statement = nullptr;
    m_hasRow = false;
}

void Statement::setParameter(const QString &name, const QVariant &value)
{
    const int index = m_sql.indexOf(name);
    if (index < 0)
        throw DatabaseError(QStringLiteral("%1 parametresi bulunamadı").arg(name));
    // The value is only stored, and conversion waits for writeParameters(), so setting a name
    // twice keeps the last value.
    m_values[index] = value;
}

void Statement::writeParameters()
{
    // Any cursor from an earlier execution is closed before the input buffer is rewritten.
    closeCursor();
    if (!m_statement)
        prepare();

    for (int index = 0; index < m_values.size(); ++index) {
        const QVariant &value = m_values[index];
        const std::optional<QVariant> &written = m_written[index];
        // A value already in the buffer is not converted again; a blob always is, since each
        // execution needs a blob of its own.
        if (written && written->metaType() == value.metaType() &&
            written->isNull() == value.isNull() && *written == value &&
            m_input[m_sql.positions(index).first()].type != SQL_BLOB)
            continue;
        // The slot is cleared before writing, so if a conversion throws part-way the next call
        // rewrites the value instead of skipping it.
        m_written[index].reset();
        // A name used several times is written into each of its positions, each with that
        // position's own type.
        for (int position : m_sql.positions(index))
            write(m_input[position], value);
        m_written[index] = value;
    }
    Connection &connection = m_transaction.connection();
    // The trace entry records the values as they were set, not the converted buffer contents.
    if (m_traced && connection.isTracing()) {
        TraceEntry entry{sql(), {}};
        for (int index = 0; index < m_values.size(); ++index)
            entry.parameters.append({m_sql.names()[index], m_values[index]});
        connection.addTrace(std::move(entry));
    }
}

void Statement::execute()
{
    writeParameters();
    if (m_isSelect)
        openCursor();
    else
        runToEnd();
}

quint64 Statement::affectedRows() const
{
    return guarded([&] {
        Status status;
        return quint64(m_statement->getAffectedRecords(&status));
    });
}

void Statement::openCursor()
{
    ITransaction *transaction = m_transaction.handle();
    m_hasRow = false;
    guarded([&] {
        Status status;
        m_cursor = m_statement->openCursor(&status, transaction, m_inputMetadata,
                                           m_inputBuffer.data(), m_outputMetadata, 0);
    });
    m_transaction.cursorOpened(this);
}

void Statement::runToEnd()
{
    ITransaction *transaction = m_transaction.handle();
    m_hasRow = false;
    guarded([&] {
        Status status;
        m_statement->execute(&status, transaction, m_inputMetadata, m_inputBuffer.data(),
                             m_outputMetadata, m_outputBuffer.data());
    });
    // A non-select with output columns, such as RETURNING or a procedure's outputs, leaves its one
    // result row in the output buffer, where value() can read it.
    m_hasRow = !m_output.isEmpty();
}

QString Statement::plan()
{
    if (!m_statement)
        prepare();
    return guarded([&] {
        Status status;
        return QString::fromUtf8(m_statement->getPlan(&status, false)).trimmed();
    });
}

bool Statement::executeForRow()
{
    writeParameters();
    if (!m_isSelect) {
        runToEnd();
        // For a non-select, a row exists exactly when the statement has output columns.
        return m_hasRow;
    }
    // In this process a cursor costs less than the engine's check for a second row.
    if (!m_transaction.connection().isRemote()) {
        openCursor();
        const bool found = next();
        closeCursor();
        return found;
    }
    // On a remote connection the select runs as a singleton. isc_stream_eof means no row;
    // isc_sing_select_err means more than one row and falls back to a cursor.
    try {
        runToEnd();
        return true;
    } catch (const DatabaseError &error) {
        if (error.hasGdsCode(isc_stream_eof))
            return false;
        if (!error.hasGdsCode(isc_sing_select_err))
            throw;
    }
    // More than one row: the first one, as a cursor gives it.
    openCursor();
    const bool found = next();
    closeCursor();
    return found;
}

bool Statement::next()
{
    if (!m_cursor)
        return false;
    const bool fetched = guarded([&] {
        Status status;
        return m_cursor->fetchNext(&status, m_outputBuffer.data()) == IStatus::RESULT_OK;
    });
    // Reaching the end closes the cursor, so the transaction stops counting it.
    m_hasRow = fetched;
    if (!fetched)
        closeCursor();
    return fetched;
}

void Statement::closeCursor()
{
    if (!m_cursor)
        return;
    // The pointer is taken and the transaction told before closing, so even a failed close leaves
    // the statement with no cursor.
    IResultSet *cursor = std::exchange(m_cursor, nullptr);
    m_transaction.cursorClosed(this);
    try {
        guarded([&] {
            Status status;
            cursor->close(&status);
        });
    } catch (const DatabaseError &) {
        // A successful close already frees the cursor interface. On failure it is released here so
        // it is not leaked.
        cursor->release();
        throw;
    }
}

QStringList Statement::columnNames() const
{
    QStringList names;
    for (const Field &field : m_output)
        names << field.name;
    return names;
}

int Statement::columnIndex(const QString &name) const
{
    // Unlike ParsedSql and ColumnLayout there is no exact-case lookup first; the name is always
    // upper-cased.
    return m_columnIndex.value(name.toUpper(), -1);
}

QVariant Statement::value(int column) const
{
    if (!m_hasRow || column < 0 || column >= m_output.size())
        throw DatabaseError(QStringLiteral("Okunacak satır yok: %1").arg(sql()));
    return read(m_output[column]);
}

QVariant Statement::value(const QString &name) const
{
    const int column = columnIndex(name);
    if (column < 0)
        throw DatabaseError(QStringLiteral("%1 alanı bulunamadı").arg(name));
    return value(column);
}

QVector<QVariant> Statement::row() const
{
    if (!m_hasRow)
        throw DatabaseError(QStringLiteral("Okunacak satır yok: %1").arg(sql()));
    // row() keeps the previously decoded row and re-reads only the columns whose bytes changed.
    // Equal sizes mean a row was converted since the last prepare. Example: when a fetch changes
    // only the third column, one value is decoded and the others are reused.
    const bool comparable = m_convertedBuffer.size() == m_outputBuffer.size();
    if (!comparable)
        m_convertedRow = QVector<QVariant>(m_output.size());
    for (int column = 0; column < m_output.size(); ++column) {
        if (!comparable || !sameAsConverted(m_output[column]))
            m_convertedRow[column] = read(m_output[column]);
    }
    // The bytes just decoded are kept for the comparison on the next call.
    m_convertedBuffer = m_outputBuffer;
    return m_convertedRow;
}

bool Statement::sameAsConverted(const Field &field) const
{
    const unsigned char *now = m_outputBuffer.data();
    const unsigned char *before = m_convertedBuffer.data();
    // Null flags are compared first, since a column that became null or non-null must be read
    // again.
    if (std::memcmp(now + field.nullOffset, before + field.nullOffset, sizeof(short)) != 0)
        return false;
    unsigned size = field.length;
    if (field.type == SQL_VARYING) {
        if (std::memcmp(now + field.offset, before + field.offset, 2) != 0)
            return false;
        // For VARCHAR only the two-byte length and the used bytes count. The lengths already
        // matched, so taking the size from the current buffer covers both.
        size = 2 + load<unsigned short>(now + field.offset);
    }
    // A blob column compares only its id, so an unchanged id keeps the text already read without
    // opening the blob again.
    return std::memcmp(now + field.offset, before + field.offset, size) == 0;
}

void Statement::write(const Field &field, const QVariant &value)
{
    unsigned char *data = m_inputBuffer.data() + field.offset;
    const bool isNull = value.isNull() ||
                        (value.metaType().id() == QMetaType::QString && value.toString().isEmpty());
    store<short>(m_inputBuffer.data() + field.nullOffset, isNull ? -1 : 0);
    if (isNull)
        return;

    switch (field.type) {
    case SQL_TEXT:
    case SQL_VARYING: {
        const QByteArray bytes = value.metaType().id() == QMetaType::QByteArray
                                     ? value.toByteArray()
                                     : fieldvalue::toText(value).toUtf8();
        // Length is checked in UTF-8 bytes: a 10-byte CHAR takes ten ASCII letters but only five
        // two-byte letters.
        if (bytes.size() > qsizetype(field.length))
            truncated(field.length, bytes.size());
        if (field.type == SQL_VARYING) {
            store<unsigned short>(data, static_cast<unsigned short>(bytes.size()));
            std::memcpy(data + 2, bytes.constData(), bytes.size());
        } else {
            // CHAR values are padded with spaces to the full declared length.
            std::memset(data, ' ', field.length);
            std::memcpy(data, bytes.constData(), bytes.size());
        }
        break;
    }
    case SQL_SHORT:
        store<short>(data, narrowed<short>(scaledUnits(field.name, value, field.scale)));
        break;
    case SQL_LONG:
        store<int>(data, narrowed<int>(scaledUnits(field.name, value, field.scale)));
        break;
    case SQL_INT64:
        store<std::int64_t>(data, scaledUnits(field.name, value, field.scale));
        break;
    case SQL_FLOAT:
        store<float>(data, static_cast<float>(fieldvalue::toDouble(value)));
        break;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        store<double>(data, fieldvalue::toDouble(value));
        break;
    case SQL_BOOLEAN:
        store<unsigned char>(data, value.toBool() ? 1 : 0);
        break;
    case SQL_TYPE_DATE:
        store<ISC_DATE>(data, encodeDate(dateAndTime(field.name, value).first));
        break;
    case SQL_TYPE_TIME:
        store<ISC_TIME>(data, encodeTime(dateAndTime(field.name, value).second));
        break;
    case SQL_TIMESTAMP: {
        const auto [date, time] = dateAndTime(field.name, value);
        store<ISC_TIMESTAMP>(data, {encodeDate(date), encodeTime(time)});
        break;
    }
    case SQL_BLOB: {
        const QByteArray bytes = value.metaType().id() == QMetaType::QByteArray
                                     ? value.toByteArray()
                                     : fieldvalue::toText(value).toUtf8();
        IAttachment *attachment = m_transaction.connection().attachment();
        ITransaction *transaction = m_transaction.handle();
        ISC_QUAD id;
        guarded([&] {
            Status status;
            // Each write creates a new blob in the current transaction and stores only its id in
            // the message. The blob is closed before the statement runs.
            IBlob *blob = attachment->createBlob(&status, transaction, &id, 0, nullptr);
            try {
                // Example: 70000 bytes go as pieces of 32768, 32768 and 4464.
                for (qsizetype at = 0; at < bytes.size(); at += blobSegment) {
                    const auto size = std::min<qsizetype>(blobSegment, bytes.size() - at);
                    blob->putSegment(&status, unsigned(size), bytes.constData() + at);
                }
                blob->close(&status);
            } catch (...) {
                blob->release();
                throw;
            }
        });
        store<ISC_QUAD>(data, id);
        break;
    }
    case SQL_NULL:
        // "? IS NULL" and the like: only the null flag counts.
        break;
    default:
        notConvertible(field.name, value);
    }
}

QVariant Statement::read(const Field &field) const
{
    const unsigned char *data = m_outputBuffer.data() + field.offset;
    // A non-zero null flag yields an invalid QVariant, whatever the column type.
    if (load<short>(m_outputBuffer.data() + field.nullOffset) != 0)
        return {};

    auto number = [&](std::int64_t units) {
        // Scaled integers come back as Decimal, so units 1234 with scale -2 give Decimal(1234, 2).
        // Unscaled INT64 gives qint64, and smaller integers give int.
        if (field.scale < 0)
            return QVariant::fromValue(Decimal(units, -field.scale));
        if (field.type == SQL_INT64)
            return QVariant::fromValue(qint64(units));
        return QVariant::fromValue(int(units));
    };
    auto text = [&](const char *bytes, qsizetype size) {
        if (field.charSet == charSetOctets)
            return QVariant(QByteArray(bytes, size));
        return QVariant(QString::fromUtf8(bytes, size));
    };

    switch (field.type) {
    case SQL_TEXT: {
        qsizetype size = field.length;
        const char *bytes = reinterpret_cast<const char *>(data);
        if (field.charSet != charSetOctets) {
            // CHAR padding is stripped except in the octets character set, whose trailing bytes
            // are data.
            while (size > 0 && bytes[size - 1] == ' ')
                --size;
        }
        return text(bytes, size);
    }
    case SQL_VARYING:
        return text(reinterpret_cast<const char *>(data) + 2, load<unsigned short>(data));
    case SQL_SHORT:
        return number(load<short>(data));
    case SQL_LONG:
        return number(load<int>(data));
    case SQL_INT64:
        return number(load<std::int64_t>(data));
    case SQL_FLOAT:
        return double(load<float>(data));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return load<double>(data);
    case SQL_BOOLEAN:
        return bool(load<unsigned char>(data));
    case SQL_TYPE_DATE:
        return decodeDate(load<ISC_DATE>(data));
    case SQL_TYPE_TIME:
        return decodeTime(load<ISC_TIME>(data));
    case SQL_TIMESTAMP: {
        const auto stamp = load<ISC_TIMESTAMP>(data);
        return QDateTime(decodeDate(stamp.timestamp_date), decodeTime(stamp.timestamp_time));
    }
    case SQL_BLOB: {
        QByteArray binary;
        // The blob is read whole into memory. A text subtype is returned as QString, and any other
        // subtype as bytes.
        const QString content = readBlob(field, &binary);
        if (field.subType == isc_blob_text)
            return content;
        return binary;
    }
    default:
        throw DatabaseError(
            QStringLiteral("%1 alanının türü desteklenmiyor (%2)").arg(field.name).arg(field.type));
    }
}

QString Statement::readBlob(const Field &field, QByteArray *binary) const
{
    ISC_QUAD id = load<ISC_QUAD>(m_outputBuffer.data() + field.offset);
    IAttachment *attachment = m_transaction.connection().attachment();
    ITransaction *transaction = m_transaction.handle();
    guarded([&] {
        Status status;
        IBlob *blob = attachment->openBlob(&status, transaction, &id, 0, nullptr);
        try {
            char buffer[blobSegment];
            for (;;) {
                unsigned length = 0;
                const int result = blob->getSegment(&status, sizeof buffer, buffer, &length);
                // RESULT_SEGMENT means the buffer filled in the middle of a segment, so reading
                // continues. Any other result, including the end of the data, ends the loop.
                if (result != IStatus::RESULT_OK && result != IStatus::RESULT_SEGMENT)
                    break;
                binary->append(buffer, length);
            }
            blob->close(&status);
        } catch (...) {
            blob->release();
            throw;
        }
    });
    // For a non-text blob the result is an empty string, and the bytes are left in *binary.
    return field.subType == isc_blob_text ? QString::fromUtf8(*binary) : QString();
}

} // namespace kovra::data
