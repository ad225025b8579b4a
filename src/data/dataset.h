#pragma once

#include "data/columndefaults.h"
#include "data/record.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kovra::data {

class Statement;
class Transaction;

// The rows of a select with one current row, edited and written back through its own insert,
// update, delete and refresh statements, in the order of effects the windows rely on:
// - post runs the insert or update statement at once, then re-reads the row with the refresh
//   statement; nothing is committed; an update that changes no row throws RowConflictError (see
//   below) and the edit stays;
// - insert and append draw the key from the generator at once, put the store's declared column
//   defaults into the record, then run the new-record handler;
// - a move, a refresh or an insert finishes a pending edit: posted when it changed something,
//   cancelled otherwise; close drops it;
// - with a master, select parameters named like a master column take its current value and the
//   dataset re-opens when the master moves.
//
// A post whose update statement writes no row throws RowConflictError (the row was deleted, or
// changed since it was read where the statement's condition checks a version) and leaves the
// edit as it was.
//
// Parameters of the write statements: "OLD_X" is column X as it was read, "X" its current
// value, then a master column of that name, then a value given with setParameter, else NULL.
// The refresh statement takes "OLD_X" from the record and other names from the master first.
//
// Rows are fetched on demand: opening, locating by key and a full refresh read only the rows
// they need, so a select over 100,000 rows costs about what one over 100 does. The item model
// sees only the rows fetched so far (fetchedRowCount) and asks for more (fetchMore); fetching
// only ever adds rows after them.
class Dataset : public QObject
{
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Handler = std::function<void(Dataset &)>;

    explicit Dataset(Transaction &transaction, QObject *parent = nullptr);
    ~Dataset() override;

    // Settings; the statement texts take effect at the next open (select) or use.
    void setSelectSql(const QString &sql);
    void setInsertSql(const QString &sql);
    void setUpdateSql(const QString &sql);
    void setDeleteSql(const QString &sql);
    void setRefreshSql(const QString &sql);
    void setGenerator(const QString &name);
    // The key column, "ID" unless told otherwise.
    void setKeyColumn(const QString &name);
    void setMaster(Dataset *master);
    void setRereadMasterAfterPost(bool reread) { m_rereadMaster = reread; }
    void setBeforeEdit(Handler handler) { m_beforeEdit = std::move(handler); }
    void setOnNewRecord(Handler handler) { m_onNewRecord = std::move(handler); }
    void setAfterScroll(Handler handler) { m_afterScroll = std::move(handler); }
    // What one row is called in messages ("fatura", "müşteri kartı"); "kayıt" unless told.
    void setRowName(const QString &name) { m_rowName = name; }
    // Hides the rows for which `filter` is false from first, next, last, the end test, record
    // count, locate and the item model. An empty function shows every row. A row being inserted
    // stays shown until it is posted; a post that takes a row in or out of the filter is
    // reported as rowsReset.
    void setFilter(std::function<bool(const Record &)> filter);
    // A value for a parameter of the select (or of a write statement) that no column fills.
    void setParameter(const QString &name, const QVariant &value);
    // Closes the dataset, replaces the select text and prepares it at once.
    void prepareSelect(const QString &sql);

    Transaction &transaction() const { return m_transaction; }
    const QString &selectSql() const { return m_selectSql; }
    Dataset *master() const { return m_master; }

    // Operations.
    State state() const { return m_state; }
    bool isOpen() const { return m_state != State::Inactive; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }
    bool isModified() const { return m_modified; }
    void open();
    void close();
    void first();
    void next();
    void last();
    // Past the last row (after next() on the last row, after last(), or when empty).
    bool eof() const { return m_eof; }
    bool isEmpty();
    // Both read every row up to the one they count (once): isEmpty() is the cheap test.
    int recordCount();
    // 1-based position of the current row; 0 when there is none.
    int recNo();
    // Exact, case-sensitive; the current row stays when nothing matches.
    bool locate(const QString &column, const QVariant &value);
    // A new row before the current one, or after the last.
    void insert();
    void append();
    // Nothing when already editing; on an empty dataset it inserts.
    void edit();
    void post();
    void cancel();
    // Deletes the current row (a new one is cancelled); the next row becomes current.
    void remove();
    // Finishes a pending edit, then re-reads the current row.
    void refreshRecord();
    // Runs the select again; the current row stays current when it still exists.
    void fullRefresh();
    void applyUpdates();
    void cancelUpdates();
    // Finishes a pending edit as a move does: posted when it changed something, else cancelled.
    void endEdit();
    // Appends a new record and copies every column of `source` but the key into it.
    void cloneRecord(const Record &source);

    // Fields of the current row (the edit buffer while editing), by name, case-insensitive.
    Record record() const;
    QStringList columnNames() const;
    QVariant value(const QString &name) const;
    bool isNull(const QString &name) const;
    int asInt(const QString &name) const;
    qint64 asInt64(const QString &name) const;
    double asDouble(const QString &name) const;
    QString asText(const QString &name) const;
    QDateTime asDateTime(const QString &name) const;
    // Only while editing; an empty text is stored as NULL.
    void setValue(const QString &name, const QVariant &value);

    // Row access by visible position (0-based) among the rows fetched so far, for the item model;
    // none of these reads further rows.
    int fetchedRowCount();
    QVariant valueAt(int row, int column);
    void moveTo(int row);
    // The visible position of the current row; -1 when there is none or it is not fetched yet.
    int currentRow();
    bool canFetchMore() const;
    // Reads up to `count` more rows of the select.
    void fetchMore(int count);

signals:
    // The rows changed as a whole: opened, closed, re-selected, a row inserted or removed.
    void rowsReset();
    // The current row moved to another row.
    void currentMoved();
    // The values of the current row changed (edit, post, re-read).
    void currentValuesChanged();

private:
    enum class Place { None, Row, Tail, Detached };

    // Where each parameter of a statement takes its value from, worked out once per statement.
    enum class Use { Select, Write, Refresh };
    struct Binding
    {
        enum class Source { Original, Current, MasterThenCurrent, MasterThenGiven };
        Source source;
        int column;
        QString name;
    };

    Statement &statement(std::unique_ptr<Statement> &slot, const QString &sql);
    const std::vector<Binding> &bindings(const Statement &statement, Use use);
    void bind(Statement &statement, Use use, const QVector<QVariant> &current = {},
              const QVector<QVariant> &original = {});
    std::optional<QVariant> masterValue(const QString &name) const;
    std::optional<QVector<QVariant>> reread(const QVector<QVariant> &current);

    void requireOpen() const;
    void requireEditing() const;
    void requireWritable(const QString &sql) const;
    void checkBrowseMode();
    void execute();
    bool fetchOne();
    void resumeCursor();
    void fetchAll();
    void placeDetached();
    bool findByKey(const QVariant &key);
    void settleAt(Place place, int index);
    void eraseCurrentRow();
    bool passes(const QVector<QVariant> &values) const;
    bool isShown(int index) const;
    int nextVisible(int from);
    void resetVisible();
    // The row (index into m_rows) at a visible position among the fetched rows, and back; -1
    // when there is none.
    int rowAt(int position);
    int positionOf(int index);
    // Keep the visible positions in step with a row put into or taken out of m_rows.
    void rowInserted(int index);
    void rowErased(int index);
    QString keyOf(const QVector<QVariant> &values) const;
    const QVector<QVariant> &currentValues() const;
    // True when the row thereby went into or out of the filter.
    bool storeCurrent(const QVector<QVariant> &values);
    void setCurrentRow(int index);
    void beginNewRecord(bool atEnd);
    QVector<QVariant> newRecordValues();
    void moved();
    void masterMoved();

    Transaction &m_transaction;
    QString m_selectSql, m_insertSql, m_updateSql, m_deleteSql, m_refreshSql;
    QString m_generator;
    QString m_keyColumn = QStringLiteral("ID");
    std::unique_ptr<Statement> m_select, m_insert, m_update, m_delete, m_refresh, m_generate;
    std::optional<ColumnDefaults> m_defaults;
    std::unordered_map<const Statement *, std::vector<Binding>> m_bindings;
    QHash<QString, QVariant> m_parameters;
    Dataset *m_master = nullptr;
    std::vector<Dataset *> m_details;
    bool m_rereadMaster = false;
    Handler m_beforeEdit, m_onNewRecord, m_afterScroll;
    QString m_rowName = QStringLiteral("kayıt");
    std::function<bool(const Record &)> m_filter;

    std::shared_ptr<const ColumnLayout> m_layout;
    int m_keyIndex = -1;
    // Rows in select order; while the cursor still has rows, rows appended meanwhile wait in
    // m_tail and join at the end once the cursor is finished.
    std::vector<QVector<QVariant>> m_rows;
    std::vector<QVector<QVariant>> m_tail;
    QSet<QString> m_keys;
    bool m_cursorDone = true;
    // With a filter: the indexes of the shown rows among the first m_visibleScanned of m_rows.
    std::vector<int> m_visible;
    int m_visibleScanned = 0;

    State m_state = State::Inactive;
    Place m_place = Place::None;
    // Index into m_rows (Place::Row) or m_tail (Place::Tail).
    int m_index = -1;
    int m_fetchedFromCursor = 0;
    const Statement *m_refreshMappedFor = nullptr;
    std::vector<int> m_refreshColumns;
    // The current row when it was found by key before the cursor reached it.
    QVector<QVariant> m_detached;
    bool m_eof = true;
    QVector<QVariant> m_buffer;
    QVector<QVariant> m_original;
    bool m_modified = false;
    // Where the current row was before an insert, for cancel.
    Place m_placeBeforeInsert = Place::None;
    int m_indexBeforeInsert = -1;
    bool m_eofBeforeInsert = true;
};

} // namespace kovra::data
