#pragma once
// A client-side row set: all rows are read when it opens, so RecordCount is exact at once.
// Rows are written back to the base table of the query (the first table after FROM) by its
// primary key: AddNew/Update insert, editing a field then Update (or moving on) updates,
// Delete deletes. Columns that are not columns of the base table (expressions, joined columns)
// are kept in memory only.

#include <QBitArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>
#include <utility>
#include "platform/db/unprepared.h"
#include "platform/sys/vb_error.h"

class DbTool;

// ADO type numbers, as the rest of the program classifies fields by them.
namespace AdoType {
enum : int {
    SmallInt = 2, Integer = 3, Single = 4, Double = 5, Currency = 6, Boolean = 11, BigInt = 20,
    Numeric = 131, Date = 133, Time = 134, DateTime = 135, VarChar = 200, VarWChar = 202,
    LongVarWChar = 203, LongVarBinary = 205
};
bool IsNumeric(int type);
bool IsDate(int type);
bool IsText(int type); // a column of texts of any length
}

// A data-layer error with the number its callers test for (3265: no such column,
// 3021: no current row, 3251: the operation is not allowed on this row set).
struct DbError : VbError {
    DbError(int number, const QString &text) : VbError(number, text) {}
};

class Recordset
{
public:
    struct FieldInfo {
        QString Name;
        int Type = AdoType::VarWChar;
        bool InBaseTable = false;
    };

    Recordset(DbTool *db, QString baseTable, QString keyColumn, QVector<FieldInfo> fields,
              QList<QVector<QVariant>> rows);
    ~Recordset();

    int RecordCount() const { return int(mRows.size()); }
    bool IsEOF() const { return mPos >= mRows.size() || mRows.isEmpty(); }
    bool IsBOF() const { return mPos < 0 || mRows.isEmpty(); }
    int AbsolutePosition() const { return mPos + 1; } // 1-based; 0 outside the rows

    // Moving on while a row is being edited writes it first: no edit is lost by a move.
    bool MoveFirst();
    bool MoveLast();
    bool MoveNext();
    bool MovePrevious();
    bool Move(int n);

    int FieldCount() const { return int(mFields.size()); }
    const FieldInfo &FieldAt(int i) const { return mFields.at(i); }
    QString FieldName(int i) const { return mFields.at(i).Name; }
    int FieldType(int i) const { return mFields.at(i).Type; }
    int FieldIndex(const QString &name) const; // -1 when missing; case-insensitive
    // Sets with the same layout number have the same fields in the same order (a set and its
    // copies; the empty sets of one table that DbTool::OpenEmptyRows hands out): a caller that
    // matches fields to its own columns by name can do it once per number. Never 0.
    quint64 LayoutId() const;
    bool HasField(const QString &name) const { return FieldIndex(name) >= 0; }

    // Strict read: throws DbError 3265 for a missing column, 3021 without a current row.
    QVariant Field(const QString &name) const;
    QVariant Field(int index) const;
    // Tolerant reads: a missing column or no current row gives a null value / "" / 0.
    QVariant Value(const QString &name) const;
    QString Text(const QString &name) const;
    QString Text(int index) const; // the same by the column's position
    double Number(const QString &name) const;

    // Writes a field of the current (or new) row; false for a missing column.
    bool SetValue(const QString &name, const QVariant &value);
    bool SetValue(int index, const QVariant &value);
    // Writes a value that is already in its column's form (what SqlTypes::ForColumn gives for the
    // field's type): Update stores it without converting it again.
    bool SetColumnValue(int index, QVariant &&value)
    {
        // A new row's field is set in place: every column of every line of a save passes here.
        if (mMode == Mode::Adding && index >= 0 && index < mBuffer.size()) {
            mBuffer[index].swap(value);
            mDirty[index] = kInColumnForm;
            return true;
        }
        return setValue(index, std::move(value), kInColumnForm);
    }
    // The same for a whole number, a floating-point number and a text in a field of that kind. On
    // a row being added by a write-only set (SetKeepAdded(false)) the field's part in the insert
    // is decided as the value is given, as Update would decide it, without a value being made of
    // a column left to its default or written as an empty text: a bill line has some ninety
    // columns, most of them holding their defaults or empty.
    bool SetColumnWhole(int index, int value);
    bool SetColumnReal(int index, double value);
    bool SetColumnText(int index, const QString &value);
    // Appends bytes to a binary field of the current (or new) row.
    bool AppendChunk(const QString &name, const QByteArray &bytes);

    void AddNew();
    bool Update();
    void CancelUpdate();
    bool Delete();
    bool IsEditing() const { return mMode != Mode::None; }

    // Batched adding: with it on, a row added by Update is kept in the set at once, in the form
    // the engine stores it, but written later by FlushInserts, together with the rows added after
    // it, in a few multi-row statements instead of one per row. A row the engine must number
    // (a generated key it does not give) is written at once, after the rows held back before it.
    // Changing or deleting a stored row, disconnecting and destroying the set write the held-back
    // rows first. The caller flushes before anything reads the table.
    void SetBatchInserts(bool on) { mBatch = on; }
    // Write-only adding: with it off, a row added by Update is written (or held back) as above but
    // not kept in the set, which then spends nothing on the form a read would give it. For a
    // caller that only writes rows and reads none of them back from the set.
    void SetKeepAdded(bool on) { mKeepAdded = on; }
    // A held change: the next Update of a stored row appends its statement to `into` instead of
    // running it, for a caller that sends it with others in one round trip and so answers for its
    // being stored (the row must be there: read under a lock that keeps it). Null runs it.
    void HoldUpdate(QList<DbUnprepared::Statement> *into) { mHeldUpdate = into; }
    // Writes the held-back rows, all or none; on failure (LastError set) they are taken out of
    // the set again, as none of them is stored.
    bool FlushInserts();
    int PendingInserts() const { return int(mPending.size()); }
    // The held-back rows as the statements FlushInserts would run, appended to `statements`, for a
    // caller that sends them itself with others in one round trip (DbUnprepared::RunTogether,
    // DbTool::CommitTrans with statements) and so answers for their being stored. The set holds
    // nothing back any more.
    void TakeInserts(QList<DbUnprepared::Statement> &statements);

    // Paging: pages are 1-based; AbsolutePage moves to the first row of the page.
    int PageSize() const { return mPageSize; }
    void SetPageSize(int n) { mPageSize = n > 0 ? n : 10; }
    int PageCount() const;
    int AbsolutePage() const;
    bool SetAbsolutePage(int page);

    // A copy of the rows and position that writes back to the same table.
    std::unique_ptr<Recordset> Clone() const;
    // Cuts the tie to the database: later edits stay in memory.
    void Disconnect();
    bool IsConnected() const;

    const QString &BaseTable() const { return mBaseTable; }
    const QString &KeyColumn() const { return mKey; }

    // Access to the current row values (for copy loops and grids).
    const QVector<QVariant> &CurrentRow() const;

private:
    enum class Mode { None, Editing, Adding };
    // One INSERT per set of given columns (as PendingRow::given marks them), built once: the
    // statement, the fields whose values it binds, the fields the engine fills that it returns,
    // and the statements that write several rows at once, by their number of rows.
    struct InsertShape {
        QString sql;
        QString head; // "INSERT INTO t (a,b,c) VALUES "
        QString marks; // "(?,?,'')": a bound value, or an empty text written as a constant
        QVector<int> bound;
        QVector<int> returned;
        QHash<int, QString> multi;
    };
    // What the rows of this set are to the engine, learnt once and shared with the set's copies
    // (and, through DbTool::OpenEmptyRows, with every empty set of the table on the connection):
    // field positions by name, what a new row holds in the fields it does not give, the inserts.
    struct Layout {
        Layout();
        quint64 id;
        bool indexed = false;
        QHash<QString, int> byName; // lower-case name -> first field of that name
        QHash<QString, int> bySpelling; // the first field of each name, as the field spells it
        bool defaultsRead = false;
        QVector<QVariant> defaults;
        QVector<bool> noDefault; // the column stores nothing (NULL) when left to its default
        QVector<bool> generated;
        // Per field, what a given value is compared with to tell whether it stores as the default
        // does (see storesAsDefault in the source), taken from the default once.
        QVector<quint8> defaultKind;
        QVector<qlonglong> defaultWhole;
        QVector<double> defaultReal;
        QVector<bool> textField;
        QHash<QBitArray, InsertShape> shapes; // by PendingRow::given
    };
    // A row added in batched mode and not yet written: which fields it gives and their bound
    // values. Of n fields, bit i of `given` marks field i as bound, bit n + i as an empty text
    // written into the statement as a constant.
    struct PendingRow {
        QBitArray given;
        QVariantList values;
    };
    bool setValue(int index, QVariant &&value, quint8 state);
    // Whether the part of field `index` in the row being added is decided as it is given (see
    // SetColumnWhole): a field in the table that the engine does not fill (such a field is bound
    // whenever it is given).
    bool decidesAsGiven(int index) const
    {
        return mMode == Mode::Adding && mDecidesAsGiven && !mKeepAdded && index >= 0 && index < mBuffer.size()
               && std::as_const(mFields)[index].InBaseTable && !std::as_const(mLayout->generated)[index];
    }
    // Field `index` bound as given (kBoundAsGiven), left to its default (kUnchanged) or written as
    // an empty text (kEmptyText).
    bool bindAsGiven(int index, QVariant &&value);
    bool decide(int index, quint8 state);
    bool writeBack();
    bool insertRow();
    bool writePending(QVector<PendingRow> &pending);
    QList<DbUnprepared::Statement> pendingStatements(QVector<PendingRow> &pending);
    const QString &multiInsert(InsertShape &shape, int rows) const;
    InsertShape makeInsertShape(const QBitArray &given) const;
    void readDefaults();
    bool ensureBuffer();

    DbTool *mDb;
    std::weak_ptr<int> mDbAlive;
    QString mBaseTable;
    QString mKey;
    QVector<FieldInfo> mFields;
    QList<QVector<QVariant>> mRows;
    int mPos = 0;
    int mPageSize = 10;
    Mode mMode = Mode::None;
    QVector<QVariant> mBuffer;
    // Per field of the row being edited: unchanged, changed, or changed to a value already in its
    // column's form; of a row being added, also decided as given: bound as it is (in its column's
    // and its binding form), or written as an empty text.
    enum : quint8 { kUnchanged, kChanged, kInColumnForm, kBoundAsGiven, kEmptyText };
    QVector<quint8> mDirty;
    std::shared_ptr<Layout> mLayout;
    bool mBatch = false;
    bool mKeepAdded = true;
    // The row being added is written by a connected set whose defaults are known.
    bool mDecidesAsGiven = false;
    QList<DbUnprepared::Statement> *mHeldUpdate = nullptr;
    QVector<PendingRow> mPending;
    int mPendingFrom = 0; // the row of the first held-back one: they are the last rows of the set
};
