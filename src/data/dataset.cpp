/*
 * Holds the rows of one select and lets a form browse, insert, edit and delete them, writing
 * through separately set insert, update, delete and refresh statements. Rows live in three places.
 * m_rows holds rows fetched from the cursor in order (64 at first, more on demand) plus rows
 * inserted among them. m_tail holds rows appended before the cursor finished, which join m_rows
 * when it does. m_detached holds a current row found by key through the refresh statement before
 * the cursor reached it. m_keys holds the key text of each row present so the cursor skips copies,
 * and a filter narrows the rows to a lazily built, sorted list of shown indexes.
 */
#include "data/dataset.h"

#include "data/databaseerror.h"
#include "data/fieldvalue.h"
#include "data/statement.h"
#include "data/transaction.h"

#include <QRegularExpression>

#include <algorithm>

namespace kovra::data {

namespace {

// Rows read at once when a select runs. A small result is then complete and its cursor closed,
// so that it never stands in the way of a real commit; the current row is looked for among them
// after a full refresh before it is asked for by key.
constexpr int firstRows = 64;

// In a write, a parameter named OLD_<column> takes the column's value as it was read (m_original);
// in a refresh it takes the current value.
const QString oldPrefix = QStringLiteral("OLD_");

// Finds the table for loading column defaults. For example, "insert into stok (...)" gives STOK,
// while a quoted name keeps its case; text that does not match gives an empty name, and then no
// defaults.
QString tableOfInsert(const QString &sql)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*insert\\s+into\\s+(\"?)([^\\s(\"]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(sql);
    if (!match.hasMatch())
        return {};
    return match.captured(1).isEmpty() ? match.captured(2).toUpper() : match.captured(2);
}

} // namespace

Dataset::Dataset(Transaction &transaction, QObject *parent)
    : QObject(parent), m_transaction(transaction)
{}

Dataset::~Dataset()
{
    setMaster(nullptr);
    for (Dataset *detail : m_details)
        detail->m_master = nullptr;
}

void Dataset::setSelectSql(const QString &sql)
{
    m_selectSql = sql;
}

void Dataset::setInsertSql(const QString &sql)
{
    m_insertSql = sql;
    // The cached defaults are dropped, so the next new record loads them for the table this text
    // names.
    m_defaults.reset();
}

void Dataset::setUpdateSql(const QString &sql)
{
    m_updateSql = sql;
}

void Dataset::setDeleteSql(const QString &sql)
{
    m_deleteSql = sql;
}

void Dataset::setRefreshSql(const QString &sql)
{
    m_refreshSql = sql;
    // Makes reread() map the refresh statement's columns again.
    m_refreshMappedFor = nullptr;
}

void Dataset::setGenerator(const QString &name)
{
    // The name is later placed between double quotes in the gen_id select, so only a plain
    // identifier is accepted. It is stored upper-cased; an empty name switches key generation off.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!name.isEmpty() && !identifier.match(name).hasMatch())
        throw DatabaseError(QStringLiteral("Geçersiz üreteç adı: %1").arg(name));
    m_generator = name.toUpper();
    // The cached gen_id statement named the old generator, so it is dropped.
    m_generate.reset();
}

void Dataset::setKeyColumn(const QString &name)
{
    // Takes effect only at the next open(), where m_keyIndex is looked up from the select's
    // columns.
    m_keyColumn = name;
}

void Dataset::setMaster(Dataset *master)
{
    // Leaves the old master's detail list first, so a dataset is a detail of at most one master;
    // passing nullptr only detaches it.
    if (m_master) {
        auto &siblings = m_master->m_details;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_master = master;
    if (m_master)
        m_master->m_details.push_back(this);
}

void Dataset::setFilter(std::function<bool(const Record &)> filter)
{
    m_filter = std::move(filter);
    // The list of shown rows is rebuilt lazily. When the dataset is open, views are told to reload
    // and the position goes to the first shown row, which first settles any edit in progress.
    resetVisible();
    if (isOpen()) {
        emit rowsReset();
        first();
    }
}

void Dataset::setParameter(const QString &name, const QVariant &value)
{
    // Stored under the upper-cased name; bind() looks it up when the master has no column of that
    // name.
    m_parameters.insert(name.toUpper(), value);
}

void Dataset::prepareSelect(const QString &sql)
{
    // Closes the dataset, then builds the select statement ahead of open(), which reuses it while
    // the text is unchanged.
    close();
    m_selectSql = sql;
    statement(m_select, m_selectSql);
}

// Statements -------------------------------------------------------------------------------

Statement &Dataset::statement(std::unique_ptr<Statement> &slot, const QString &sql)
{
    // A missing text for an operation ends it here, before any statement is built.
    if (sql.trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("Bu işlem için SQL cümlesi tanımlı değil."));
    // A statement is rebuilt only when its text changed. Binding plans are keyed by statement
    // address, so the old statement's plan is forgotten.
    if (!slot || slot->sql() != sql) {
        if (slot)
            m_bindings.erase(slot.get());
        slot = std::make_unique<Statement>(m_transaction, sql);
        // A stale plan stored under the new statement's address would otherwise be taken as its
        // own.
        m_bindings.erase(slot.get());
    }
    return *slot;
}

std::optional<QVariant> Dataset::masterValue(const QString &name) const
{
    // Returns nullopt when there is no master, the master is closed, or the master lacks the
    // column; the caller then falls back to another source.
    if (!m_master || !m_master->isOpen())
        return std::nullopt;
    const int column = m_master->m_layout->indexOf(name);
    if (column < 0)
        return std::nullopt;
    const QVector<QVariant> &values = m_master->currentValues();
    // A master positioned on no row has empty current values, so this gives a null value rather
    // than nullopt.
    return column < values.size() ? values[column] : QVariant();
}

// A plan is built once per statement and then reused. In a select, every parameter comes from the
// master, else from setParameter. In a write, OLD_x comes from the read values and x from the
// buffer. In a refresh, both come from the current row, but x is looked up in the master first.
const std::vector<Dataset::Binding> &Dataset::bindings(const Statement &statement, Use use)
{
    auto found = m_bindings.find(&statement);
    if (found != m_bindings.end())
        return found->second;
    using Source = Binding::Source;
    std::vector<Binding> plan;
    for (const QString &name : statement.parameterNames()) {
        // A select never binds from its own row.
        const int column = use == Use::Select ? -1 : m_layout->indexOf(name);
        // For example, an update with parameters PRICE and OLD_ID takes PRICE from the buffer's
        // PRICE column and OLD_ID from the read value of ID.
        const int oldColumn = use != Use::Select && name.startsWith(oldPrefix)
                                  ? m_layout->indexOf(name.mid(oldPrefix.size()))
                                  : -1;
        if (oldColumn >= 0)
            plan.push_back(
                {use == Use::Write ? Source::Original : Source::Current, oldColumn, name});
        else if (column >= 0)
            // The refresh text repeats the select's conditions, whose names belong to the master.
            plan.push_back(
                {use == Use::Write ? Source::Current : Source::MasterThenCurrent, column, name});
        else
            plan.push_back({Source::MasterThenGiven, -1, name});
    }
    return m_bindings.emplace(&statement, std::move(plan)).first->second;
}

void Dataset::bind(Statement &statement, Use use, const QVector<QVariant> &current,
                   const QVector<QVariant> &original)
{
    const std::vector<Binding> &plan = bindings(statement, use);
    for (int index = 0; index < int(plan.size()); ++index) {
        const Binding &binding = plan[index];
        switch (binding.source) {
        case Binding::Source::Original:
            // The plan index is the parameter's position in parameterNames(), so the plan must
            // keep that order.
            statement.setParameter(index, original[binding.column]);
            break;
        case Binding::Source::Current:
            statement.setParameter(index, current[binding.column]);
            break;
        case Binding::Source::MasterThenCurrent: {
            const auto fromMaster = masterValue(binding.name);
            statement.setParameter(index, fromMaster ? *fromMaster : current[binding.column]);
            break;
        }
        case Binding::Source::MasterThenGiven: {
            const auto fromMaster = masterValue(binding.name);
            statement.setParameter(index,
                                   fromMaster ? *fromMaster : m_parameters.value(binding.name));
            break;
        }
        }
    }
}

// Runs the refresh statement for one row and lays its columns over a copy of current. Refresh
// columns the select lacks are ignored, and select columns the refresh lacks keep their values.
// Returns nullopt when there is no refresh text or the refresh finds no row.
std::optional<QVector<QVariant>> Dataset::reread(const QVector<QVariant> &current)
{
    if (m_refreshSql.trimmed().isEmpty())
        return std::nullopt;
    Statement &refresh = statement(m_refresh, m_refreshSql);
    // The column map belongs to one statement object and is rebuilt when setRefreshSql() or open()
    // resets it.
    if (m_refreshMappedFor != &refresh) {
        m_refreshColumns.clear();
        for (int i = 0; i < refresh.columnCount(); ++i)
            m_refreshColumns.push_back(m_layout->indexOf(refresh.columnName(i)));
        m_refreshMappedFor = &refresh;
    }
    bind(refresh, Use::Refresh, current);
    // No row means the row is gone or no longer meets the refresh statement's conditions.
    if (!refresh.executeForRow())
        return std::nullopt;
    const QVector<QVariant> row = refresh.row();
    QVector<QVariant> values = current;
    for (int i = 0; i < int(m_refreshColumns.size()); ++i) {
        if (m_refreshColumns[i] >= 0)
            values[m_refreshColumns[i]] = row[i];
    }
    return values;
}

// Rows -------------------------------------------------------------------------------------

void Dataset::execute()
{
    // m_cursorDone stays true until the select has run, so a select that throws leaves fetchOne()
    // with nothing to read.
    m_rows.clear();
    m_tail.clear();
    m_keys.clear();
    resetVisible();
    m_detached.clear();
    m_place = Place::None;
    m_index = -1;
    m_fetchedFromCursor = 0;
    m_cursorDone = true;
    bind(*m_select, Use::Select);
    m_select->execute();
    m_cursorDone = false;
    for (int fetched = 0; fetched < firstRows && fetchOne(); ++fetched) {
    }
}

void Dataset::resumeCursor()
{
    // The transaction closed the cursor at a commit point. Rows already here are skipped by
    // key as the new cursor meets them; without a key, by count.
    m_select->execute();
    // With a key, rows already here are skipped in fetchOne() through m_keys. Without one, the
    // first m_fetchedFromCursor rows are skipped, which counts on the new cursor returning them
    // again in the same order.
    if (m_keyIndex < 0) {
        for (int skipped = 0; skipped < m_fetchedFromCursor && m_select->next(); ++skipped) {
        }
    }
}

bool Dataset::fetchOne()
{
    if (m_cursorDone)
        return false;
    if (!m_select->isCursorOpen())
        resumeCursor();
    // The loop repeats only to pass over rows whose key is already present.
    while (m_select->next()) {
        QVector<QVariant> row = m_select->row();
        ++m_fetchedFromCursor;
        if (m_keyIndex >= 0) {
            const QString key = keyOf(row);
            // Inserted and appended rows register their key, so the cursor's own copy of such a
            // row is dropped here.
            if (m_keys.contains(key))
                continue;
            m_keys.insert(key);
            // The detached current row takes this place in cursor order. Its held values are kept
            // over the fetched ones, and the position becomes this index.
            if (m_place == Place::Detached && key == keyOf(m_detached)) {
                row = std::move(m_detached);
                m_detached.clear();
                m_place = Place::Row;
                m_index = int(m_rows.size());
            }
        }
        m_rows.push_back(std::move(row));
        return true;
    }

    // The cursor is finished: a current row found by key that it never met, then the rows
    // appended meanwhile, join the end.
    m_cursorDone = true;
    // The cursor never met the detached row, so it goes after all fetched rows.
    if (m_place == Place::Detached) {
        m_keys.insert(keyOf(m_detached));
        m_place = Place::Row;
        m_index = int(m_rows.size());
        m_rows.push_back(std::move(m_detached));
        m_detached.clear();
    }
    // Tail rows follow the fetched ones, so a tail index shifts by their count. For example, 70
    // rows in m_rows and a current tail index of 1 give row 71. The position remembered for
    // cancelling an insert shifts the same way.
    const int tailStart = int(m_rows.size());
    if (m_place == Place::Tail) {
        m_place = Place::Row;
        m_index += tailStart;
    }
    if (m_placeBeforeInsert == Place::Tail) {
        m_placeBeforeInsert = Place::Row;
        m_indexBeforeInsert += tailStart;
    }
    for (auto &row : m_tail)
        m_rows.push_back(std::move(row));
    m_tail.clear();
    return false;
}

void Dataset::fetchAll()
{
    while (fetchOne()) {
    }
}

void Dataset::placeDetached()
{
    // Fetches until the cursor meets the detached row or ends; either way the current row ends up
    // as a Row.
    while (m_place == Place::Detached && fetchOne()) {
    }
}

bool Dataset::passes(const QVector<QVariant> &values) const
{
    // Without a filter every row passes.
    return !m_filter || m_filter(Record(m_layout, values));
}

int Dataset::nextVisible(int from)
{
    // Fetches as it goes, so a search past the fetched rows reads more from the cursor; it returns
    // -1 only once the cursor is done.
    for (int i = from;; ++i) {
        while (i >= int(m_rows.size()) && fetchOne()) {
        }
        if (i >= int(m_rows.size()))
            return -1;
        if (passes(m_rows[i]))
            return i;
    }
}

bool Dataset::isShown(int index) const
{
    // A row being inserted stays in sight until it is posted, whatever the filter says of it.
    const bool inserting = m_state == State::Insert && m_place == Place::Row && m_index == index;
    return inserting || passes(m_rows[index]);
}

void Dataset::resetVisible()
{
    m_visible.clear();
    m_visibleScanned = 0;
}

// Counts the shown rows among those fetched. With a filter it first extends m_visible over rows
// not yet scanned; the scan runs in index order, so the list stays sorted.
int Dataset::fetchedRowCount()
{
    if (!m_filter)
        return int(m_rows.size());
    for (; m_visibleScanned < int(m_rows.size()); ++m_visibleScanned) {
        if (isShown(m_visibleScanned))
            m_visible.push_back(m_visibleScanned);
    }
    return int(m_visible.size());
}

int Dataset::rowAt(int position)
{
    if (position < 0 || position >= fetchedRowCount())
        return -1;
    return m_filter ? m_visible[position] : position;
}

int Dataset::positionOf(int index)
{
    if (index < 0 || index >= int(m_rows.size()))
        return -1;
    if (!m_filter)
        return index;
    fetchedRowCount();
    // m_visible is sorted, so a binary search finds the position; a hidden row has none and gives
    // -1.
    const auto found = std::lower_bound(m_visible.begin(), m_visible.end(), index);
    return found != m_visible.end() && *found == index ? int(found - m_visible.begin()) : -1;
}

// Keeps m_visible right after a row goes into m_rows at index. Later indexes move up by one, and
// the new row is added when shown. For example, {0,3,5} with a shown row inserted at 3 becomes
// {0,3,4,6}. Rows past m_visibleScanned are left to the lazy scan.
void Dataset::rowInserted(int index)
{
    if (!m_filter || index >= m_visibleScanned)
        return;
    auto at = std::lower_bound(m_visible.begin(), m_visible.end(), index);
    for (auto it = at; it != m_visible.end(); ++it)
        ++*it;
    if (isShown(index))
        m_visible.insert(at, index);
    ++m_visibleScanned;
}

// The reverse of rowInserted(). For example, {0,3,4,6} with row 3 erased becomes {0,3,5}, and
// m_visibleScanned drops by one.
void Dataset::rowErased(int index)
{
    if (!m_filter || index >= m_visibleScanned)
        return;
    auto at = std::lower_bound(m_visible.begin(), m_visible.end(), index);
    if (at != m_visible.end() && *at == index)
        at = m_visible.erase(at);
    for (auto it = at; it != m_visible.end(); ++it)
        --*it;
    --m_visibleScanned;
}

QString Dataset::keyOf(const QVector<QVariant> &values) const
{
    // Keys are compared as text, one string per row in m_keys; with no key column every row gives
    // an empty string.
    return m_keyIndex < 0 || m_keyIndex >= values.size() ? QString()
                                                         : fieldvalue::toText(values[m_keyIndex]);
}

const QVector<QVariant> &Dataset::currentValues() const
{
    // Returned when the dataset is positioned on no row, so callers get an empty vector instead of
    // an invalid index.
    static const QVector<QVariant> none;
    // While editing, the buffer stands for the current row wherever it lies.
    if (isEditing())
        return m_buffer;
    switch (m_place) {
    case Place::Row:
        return m_rows[m_index];
    case Place::Tail:
        return m_tail[m_index];
    case Place::Detached:
        return m_detached;
    case Place::None:
        break;
    }
    return none;
}

// Writes values back to the current row's place. It returns true when a filtered, already scanned
// row switched between shown and hidden. The shown list is then dropped to be rebuilt, and the
// caller has views reload.
bool Dataset::storeCurrent(const QVector<QVariant> &values)
{
    bool shownChanged = false;
    switch (m_place) {
    case Place::Row:
        if (m_filter && m_index < m_visibleScanned) {
            const bool wasShown = std::binary_search(m_visible.begin(), m_visible.end(), m_index);
            shownChanged = wasShown != passes(values);
        }
        m_rows[m_index] = values;
        break;
    case Place::Tail:
        m_tail[m_index] = values;
        break;
    case Place::Detached:
        m_detached = values;
        break;
    case Place::None:
        break;
    }
    if (shownChanged)
        resetVisible();
    return shownChanged;
}

void Dataset::setCurrentRow(int index)
{
    m_place = Place::Row;
    m_index = index;
    m_eof = false;
}

// Looks in m_rows, then in the tail, then asks the refresh statement before reading on through the
// cursor. A row that is found but hidden by the filter gives false.
bool Dataset::findByKey(const QVariant &key)
{
    auto isKey = [&](const QVector<QVariant> &row) {
        return fieldvalue::equal(row[m_keyIndex], key);
    };
    for (int i = 0; i < int(m_rows.size()); ++i) {
        if (isKey(m_rows[i])) {
            if (!passes(m_rows[i]))
                return false;
            setCurrentRow(i);
            return true;
        }
    }
    for (int i = 0; i < int(m_tail.size()); ++i) {
        if (isKey(m_tail[i])) {
            if (!passes(m_tail[i]))
                return false;
            m_place = Place::Tail;
            m_index = i;
            m_eof = false;
            return true;
        }
    }
    // The cursor has delivered everything, so a key not found yet is not in the dataset.
    if (m_cursorDone)
        return false;
    // Instead of reading the whole cursor, the row is read alone by key and held detached until
    // the cursor meets it. The probe has only the key column set, so only the key can identify the
    // row.
    if (!m_refreshSql.trimmed().isEmpty()) {
        QVector<QVariant> probe(m_layout->size());
        probe[m_keyIndex] = key;
        const auto row = reread(probe);
        if (!row || !passes(*row))
            return false;
        m_detached = *row;
        m_place = Place::Detached;
        m_index = -1;
        m_eof = false;
        return true;
    }
    // Without a refresh statement the cursor is read on. The loop continues after fetchOne()
    // returns false while unchecked rows remain, because the final fetch moves the tail into
    // m_rows.
    for (int checked = int(m_rows.size()); fetchOne() || checked < int(m_rows.size());) {
        for (; checked < int(m_rows.size()); ++checked) {
            if (isKey(m_rows[checked])) {
                if (!passes(m_rows[checked]))
                    return false;
                setCurrentRow(checked);
                return true;
            }
        }
    }
    return false;
}

// Operations -------------------------------------------------------------------------------

void Dataset::requireOpen() const
{
    if (!isOpen())
        throw DatabaseError(QStringLiteral("Veri kümesi kapalı: %1").arg(m_selectSql));
}

void Dataset::requireWritable(const QString &sql) const
{
    if (sql.trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("Veri kümesi salt okunur: %1").arg(m_selectSql));
}

void Dataset::requireEditing() const
{
    if (!isEditing())
        throw DatabaseError(QStringLiteral("Veri kümesi düzenleme kipinde değil."));
}

void Dataset::endEdit()
{
    checkBrowseMode();
}

// Leaves editing: posts when any field was set, otherwise cancels, which also removes a new row
// that was never touched.
void Dataset::checkBrowseMode()
{
    if (!isEditing())
        return;
    if (m_modified)
        post();
    else
        cancel();
}

void Dataset::moved()
{
    emit currentMoved();
    // Iterates over a copy, because code run for a detail may change the detail list.
    for (Dataset *detail : std::vector<Dataset *>(m_details))
        detail->masterMoved();
    if (m_afterScroll)
        m_afterScroll(*this);
}

// A detail settles its own edit, then runs its select again with the master's new current row as
// the source of its parameters.
void Dataset::masterMoved()
{
    if (!isOpen())
        return;
    checkBrowseMode();
    execute();
    const int first = nextVisible(0);
    if (first >= 0)
        setCurrentRow(first);
    m_eof = first < 0;
    emit rowsReset();
    moved();
}

void Dataset::open()
{
    if (isOpen())
        return;
    Statement &select = statement(m_select, m_selectSql);
    // The layout, the key index and the binding plans are fixed here from the select's columns; a
    // new key column or select text counts from the next open().
    m_layout = std::make_shared<ColumnLayout>(select.columnNames());
    m_keyIndex = m_layout->indexOf(m_keyColumn);
    m_refreshMappedFor = nullptr;
    m_bindings.clear();
    select.setResumable(true);
    execute();
    m_state = State::Browse;
    const int first = nextVisible(0);
    if (first >= 0)
        setCurrentRow(first);
    m_eof = first < 0;
    emit rowsReset();
    moved();
}

void Dataset::close()
{
    if (!isOpen())
        return;
    m_state = State::Inactive;
    m_buffer.clear();
    m_original.clear();
    m_modified = false;
    m_select->closeCursor();
    m_rows.clear();
    m_tail.clear();
    m_keys.clear();
    resetVisible();
    m_detached.clear();
    m_place = Place::None;
    m_index = -1;
    m_cursorDone = true;
    m_eof = true;
    emit rowsReset();
    // Open details run their select again. With the master closed, masterValue() gives nothing, so
    // their parameters fall back to the values given by setParameter.
    for (Dataset *detail : std::vector<Dataset *>(m_details))
        detail->masterMoved();
}

void Dataset::first()
{
    requireOpen();
    checkBrowseMode();
    const int first = nextVisible(0);
    // When no row is shown, the position stays as it was and only m_eof is set.
    if (first < 0) {
        m_eof = true;
        return;
    }
    setCurrentRow(first);
    moved();
}

void Dataset::next()
{
    requireOpen();
    checkBrowseMode();
    // A detached current row is placed first, so that next() walks on from its place in cursor
    // order.
    placeDetached();
    if (m_place == Place::Row) {
        const int following = nextVisible(m_index + 1);
        if (following >= 0) {
            setCurrentRow(following);
            moved();
            return;
        }
    } else if (m_place == Place::Tail) {
        // Tail rows are walked without fetching; the cursor's remaining rows belong before the
        // tail, not after it.
        for (int i = m_index + 1; i < int(m_tail.size()); ++i) {
            if (passes(m_tail[i])) {
                m_index = i;
                moved();
                return;
            }
        }
    }
    // With no following shown row, the position is kept and only m_eof is set.
    m_eof = true;
}

void Dataset::last()
{
    requireOpen();
    checkBrowseMode();
    fetchAll();
    // The index of the last shown row; when nothing is shown, rowAt(-1) gives -1.
    const int lastIndex = rowAt(fetchedRowCount() - 1);
    if (lastIndex >= 0 && !(m_place == Place::Row && m_index == lastIndex)) {
        setCurrentRow(lastIndex);
        m_eof = true;
        moved();
    }
    m_eof = true;
}

bool Dataset::isEmpty()
{
    // Fetches only when there is no current row.
    return !isOpen() || (m_place == Place::None && nextVisible(0) < 0);
}

int Dataset::recordCount()
{
    requireOpen();
    fetchAll();
    return fetchedRowCount();
}

// Gives the 1-based position among shown rows. The current row is counted even when the filter
// hides it, as with a new row. A tail row is first brought into m_rows by fetching everything, and
// any other place gives 0.
int Dataset::recNo()
{
    requireOpen();
    placeDetached();
    if (m_place == Place::Tail)
        fetchAll();
    if (m_place != Place::Row)
        return 0;
    int position = 0;
    for (int i = 0; i <= m_index; ++i) {
        if (i == m_index || passes(m_rows[i]))
            ++position;
    }
    return position;
}

bool Dataset::locate(const QString &column, const QVariant &value)
{
    requireOpen();
    checkBrowseMode();
    const int index = m_layout->indexOf(column);
    if (index < 0)
        throw DatabaseError(QStringLiteral("%1 alanı bulunamadı").arg(column));

    bool found = false;
    // On the key column the search goes through findByKey(). Reading the cursor there can move the
    // position, so a failed search puts back the old place, index and detached row.
    if (index == m_keyIndex) {
        const Place place = m_place;
        const int at = m_index;
        const QVector<QVariant> detached = m_detached;
        found = findByKey(value);
        if (!found) {
            m_place = place;
            m_index = at;
            m_detached = detached;
        }
    } else {
        // Other columns are searched in m_rows only, fetching as needed; tail rows and a detached
        // row are not looked at.
        auto matches = [&](const QVector<QVariant> &row) {
            return fieldvalue::equal(row[index], value) && passes(row);
        };
        for (int i = 0; !found; ++i) {
            while (i >= int(m_rows.size()) && fetchOne()) {
            }
            if (i >= int(m_rows.size()))
                break;
            if (matches(m_rows[i])) {
                setCurrentRow(i);
                found = true;
            }
        }
    }
    if (found)
        moved();
    return found;
}

QVector<QVariant> Dataset::newRecordValues()
{
    Record record(m_layout, QVector<QVariant>(m_layout->size()));
    QVariant key;
    // The generator is stepped once for each new record, so a cancelled record still uses up its
    // number.
    if (!m_generator.isEmpty()) {
        Statement &generate = statement(
            m_generate,
            QStringLiteral("select gen_id(\"%1\", 1) from rdb$database").arg(m_generator));
        generate.executeForRow();
        key = generate.value(0);
    }
    // Defaults are loaded once per insert text and then cached. An insert whose table name the
    // pattern cannot read gets empty defaults and is not asked again.
    if (!m_defaults && !m_insertSql.isEmpty()) {
        const QString table = tableOfInsert(m_insertSql);
        m_defaults =
            table.isEmpty() ? ColumnDefaults() : ColumnDefaults::load(m_transaction, table);
    }
    if (m_defaults)
        m_defaults->apply(record);
    // The generated key is set after the defaults, so it wins over any default of the key column.
    if (key.isValid() && m_keyIndex >= 0)
        record.setValue(m_keyColumn, key);
    return record.values();
}

void Dataset::beginNewRecord(bool atEnd)
{
    requireOpen();
    requireWritable(m_insertSql);
    checkBrowseMode();
    // Inserting before a detached row first fetches until that row has its place.
    if (!atEnd && m_place == Place::Detached)
        placeDetached();
    QVector<QVariant> values = newRecordValues();

    // Remembered so that cancel() can put the position back.
    m_placeBeforeInsert = m_place;
    m_indexBeforeInsert = m_index;
    m_eofBeforeInsert = m_eof;
    // insert() puts the new row at the current index, pushing the current row one place on.
    // append() adds it to m_rows when the cursor is done; otherwise it goes to the tail, so the
    // rows still to be fetched come before it.
    if (!atEnd && m_place == Place::Row) {
        m_rows.insert(m_rows.begin() + m_index, values);
    } else if (!atEnd && m_place == Place::Tail) {
        m_tail.insert(m_tail.begin() + m_index, values);
    } else if (m_cursorDone) {
        m_rows.push_back(values);
        m_place = Place::Row;
        m_index = int(m_rows.size()) - 1;
    } else {
        m_tail.push_back(values);
        m_place = Place::Tail;
        m_index = int(m_tail.size()) - 1;
    }
    if (m_keyIndex >= 0)
        m_keys.insert(keyOf(values));
    m_eof = false;
    m_state = State::Insert;
    if (m_place == Place::Row)
        rowInserted(m_index);
    m_buffer = values;
    m_original = values;
    m_modified = false;

    if (m_onNewRecord)
        m_onNewRecord(*this);
    // setValue() calls made by the new-record callback set m_modified. It is cleared again, so an
    // untouched new row is cancelled rather than posted when editing ends.
    m_modified = false;
    emit rowsReset();
    moved();
}

void Dataset::insert()
{
    beginNewRecord(false);
}

void Dataset::append()
{
    beginNewRecord(true);
}

void Dataset::edit()
{
    requireOpen();
    if (isEditing())
        return;
    // With no current row, edit() starts an insert instead.
    if (m_place == Place::None) {
        insert();
        return;
    }
    requireWritable(m_updateSql);
    if (m_beforeEdit)
        m_beforeEdit(*this);
    m_buffer = currentValues();
    m_original = m_buffer;
    m_state = State::Edit;
    m_modified = false;
}

void Dataset::post()
{
    if (!isEditing())
        return;
    const bool inserting = m_state == State::Insert;
    Statement &write =
        inserting ? statement(m_insert, m_insertSql) : statement(m_update, m_updateSql);
    bind(write, Use::Write, m_buffer, m_original);
    write.execute();
    // An update that changed no row means the row was changed or deleted since it was read.
    // Rereading by the read values tells the two apart. The state stays Edit and the buffer is
    // kept, so the user's input remains.
    if (!inserting && write.affectedRows() == 0)
        throw RowConflictError(!reread(m_original).has_value(), m_rowName);

    QVector<QVariant> values = m_buffer;
    // The posted row is reread so that values set by the database show up; without a refresh
    // statement the buffer is stored as it is.
    if (auto fresh = reread(values))
        values = std::move(*fresh);
    // A changed key moves its entry in m_keys, so the cursor skips the right row.
    if (m_keyIndex >= 0 && !fieldvalue::equal(m_original[m_keyIndex], values[m_keyIndex])) {
        m_keys.remove(keyOf(m_original));
        m_keys.insert(keyOf(values));
    }
    m_state = State::Browse;
    const bool shownChanged = storeCurrent(values);
    m_buffer.clear();
    m_original.clear();
    m_modified = false;
    emit currentValuesChanged();
    if (shownChanged)
        emit rowsReset();
    // With m_rereadMaster set, each write here rereads the master's current row.
    if (m_rereadMaster && m_master && m_master->isOpen())
        m_master->refreshRecord();
}

void Dataset::eraseCurrentRow()
{
    if (m_keyIndex >= 0)
        m_keys.remove(keyOf(m_place == Place::Detached ? m_detached : currentValues()));
    if (m_place == Place::Row) {
        m_rows.erase(m_rows.begin() + m_index);
        rowErased(m_index);
    } else if (m_place == Place::Tail) {
        m_tail.erase(m_tail.begin() + m_index);
    } else {
        m_detached.clear();
    }
}

// In the tail, settleAt() looks forward and then back. Failing that, it fetches everything and
// takes the last shown row of m_rows. For a Row, the next shown row from the same index is taken,
// since that index now holds the following row; failing that, the last shown row before it.
void Dataset::settleAt(Place place, int index)
{
    // After a row went away: the row that took its place, else the one before it.
    if (place == Place::Tail) {
        for (int i = index; i < int(m_tail.size()); ++i) {
            if (passes(m_tail[i])) {
                m_place = Place::Tail;
                m_index = i;
                m_eof = false;
                return;
            }
        }
        for (int i = index - 1; i >= 0; --i) {
            if (passes(m_tail[i])) {
                m_place = Place::Tail;
                m_index = i;
                m_eof = false;
                return;
            }
        }
        fetchAll();
        index = int(m_rows.size());
    } else if (place == Place::Row) {
        const int following = nextVisible(index);
        if (following >= 0) {
            setCurrentRow(following);
            return;
        }
        index = int(m_rows.size());
    }
    for (int i = std::min(index, int(m_rows.size())) - 1; i >= 0; --i) {
        if (passes(m_rows[i])) {
            setCurrentRow(i);
            return;
        }
    }
    m_place = Place::None;
    m_index = -1;
    m_eof = true;
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    const bool inserting = m_state == State::Insert;
    m_state = State::Browse;
    m_buffer.clear();
    m_original.clear();
    m_modified = false;
    if (!inserting) {
        emit currentValuesChanged();
        return;
    }
    eraseCurrentRow();
    // Goes back to the place held before the insert. For example, with the current row at 5,
    // insert() put the new row at 5 and the old one at 6; erasing the new row brings the old one
    // back to 5.
    m_place = m_placeBeforeInsert;
    m_index = m_indexBeforeInsert;
    m_eof = m_eofBeforeInsert;
    if (m_place == Place::Detached && m_keys.contains(keyOf(m_detached))) {
        // The cursor met the row meanwhile: it is an ordinary row now.
        const QVariant key = m_detached[m_keyIndex];
        m_detached.clear();
        m_place = Place::None;
        findByKey(key);
    }
    emit rowsReset();
    moved();
}

void Dataset::remove()
{
    requireOpen();
    // A new row that is still unposted is only cancelled; nothing is deleted in the database.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    placeDetached();
    if (m_place == Place::None)
        throw DatabaseError(QStringLiteral("Silinecek kayıt yok."));
    // While editing, the row is deleted by its values as read, not by the unsaved buffer.
    const QVector<QVariant> values = m_state == State::Edit ? m_original : currentValues();
    Statement &erase = statement(m_delete, m_deleteSql);
    // The same values go in as current and original, so OLD_ parameters and plain ones agree.
    bind(erase, Use::Write, values, values);
    erase.execute();

    m_state = State::Browse;
    m_buffer.clear();
    m_original.clear();
    m_modified = false;
    const Place place = m_place;
    const int index = m_index;
    eraseCurrentRow();
    settleAt(place, index);
    emit rowsReset();
    if (m_rereadMaster && m_master && m_master->isOpen())
        m_master->refreshRecord();
    moved();
}

void Dataset::refreshRecord()
{
    requireOpen();
    // Pending edits are settled first: posted when changed, cancelled otherwise.
    if (isEditing()) {
        if (m_modified)
            post();
        else
            cancel();
    }
    if (m_place == Place::None || m_refreshSql.trimmed().isEmpty())
        return;
    if (const auto fresh = reread(currentValues())) {
        const bool shownChanged = storeCurrent(*fresh);
        emit currentValuesChanged();
        if (shownChanged)
            emit rowsReset();
        return;
    }
    // Gone from the store (or no longer selected): it leaves the dataset too.
    const Place place = m_place;
    const int index = m_index;
    eraseCurrentRow();
    // A detached row has no index, so settling starts at row 0 and takes the first shown row.
    settleAt(place == Place::Detached ? Place::Row : place, place == Place::Detached ? 0 : index);
    emit rowsReset();
    moved();
}

void Dataset::fullRefresh()
{
    requireOpen();
    checkBrowseMode();
    // The current key is kept across the new run. findByKey() looks first among the rows fetched
    // at once, then asks the refresh statement or the cursor.
    const QVariant key =
        m_place != Place::None && m_keyIndex >= 0 ? currentValues()[m_keyIndex] : QVariant();
    execute();

    bool found = false;
    // A null key, as on a new row without a key, falls back to the first shown row.
    if (!key.isNull()) {
        found = findByKey(key);
    }
    if (!found) {
        const int first = nextVisible(0);
        if (first >= 0)
            setCurrentRow(first);
        m_eof = first < 0;
    }
    emit rowsReset();
    moved();
}

void Dataset::applyUpdates()
{
    if (isEditing())
        post();
}

void Dataset::cancelUpdates()
{
    cancel();
}

void Dataset::cloneRecord(const Record &source)
{
    // The copy is taken before append(), which moves the current row and starts a new buffer.
    const Record copy = source;
    append();
    for (int i = 0; i < m_layout->size(); ++i) {
        const QString &name = m_layout->names()[i];
        // The key keeps its generated value, and columns the source lacks keep their defaults.
        if (i != m_keyIndex && copy.hasField(name))
            m_buffer[i] = copy.value(name);
    }
    // Marked as modified, so that the copy is posted rather than cancelled when editing ends.
    m_modified = true;
    emit currentValuesChanged();
}

// Fields -----------------------------------------------------------------------------------

Record Dataset::record() const
{
    if (!m_layout)
        return {};
    const QVector<QVariant> &values = currentValues();
    // With no current row, this gives an all-null record of the layout's width.
    return Record(m_layout, values.isEmpty() ? QVector<QVariant>(m_layout->size()) : values);
}

QStringList Dataset::columnNames() const
{
    return m_layout ? m_layout->names() : QStringList();
}

QVariant Dataset::value(const QString &name) const
{
    return record().value(name);
}

bool Dataset::isNull(const QString &name) const
{
    return record().isNull(name);
}

int Dataset::asInt(const QString &name) const
{
    return record().asInt(name);
}

qint64 Dataset::asInt64(const QString &name) const
{
    return record().asInt64(name);
}

double Dataset::asDouble(const QString &name) const
{
    return record().asDouble(name);
}

QString Dataset::asText(const QString &name) const
{
    return record().asText(name);
}

QDateTime Dataset::asDateTime(const QString &name) const
{
    return record().asDateTime(name);
}

void Dataset::setValue(const QString &name, const QVariant &value)
{
    requireEditing();
    const int column = m_layout->indexOf(name);
    if (column < 0)
        throw DatabaseError(QStringLiteral("%1 alanı bulunamadı").arg(name));
    // An empty string is stored as null, so a text field the user clears is written as NULL.
    const bool empty = value.metaType().id() == QMetaType::QString && value.toString().isEmpty();
    m_buffer[column] = empty ? QVariant() : value;
    m_modified = true;
    emit currentValuesChanged();
}

// Item model access --------------------------------------------------------------------------

QVariant Dataset::valueAt(int row, int column)
{
    const int index = rowAt(row);
    if (index < 0 || column < 0 || column >= m_layout->size())
        return {};
    // The current row is read through currentValues(), so the grid shows the edit buffer while
    // editing.
    if (m_place == Place::Row && m_index == index)
        return currentValues()[column];
    return m_rows[index][column];
}

void Dataset::moveTo(int row)
{
    requireOpen();
    checkBrowseMode();
    const int index = rowAt(row);
    // Moving to the row that is already current does nothing and emits no move.
    if (index < 0 || (m_place == Place::Row && m_index == index))
        return;
    setCurrentRow(index);
    moved();
}

int Dataset::currentRow()
{
    if (!isOpen() || m_place != Place::Row)
        return -1;
    return positionOf(m_index);
}

bool Dataset::canFetchMore() const
{
    // Grids keep asking for more rows as they scroll until the cursor is done.
    return isOpen() && !m_cursorDone;
}

void Dataset::fetchMore(int count)
{
    if (!isOpen())
        return;
    for (int fetched = 0; fetched < count && fetchOne(); ++fetched) {
    }
}

} // namespace kovra::data
