#include "platform/db/recordset.h"

#include "platform/db/dbtool.h"
#include "platform/db/sql_types.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <optional>
#include <utility>

namespace {

// Rows per multi-row insert at most: beyond it a longer statement saves little and costs a
// statement of its own to prepare.
constexpr int kMaxRowsPerInsert = 64;
// Up to this many rows (a bill's lines) go in one statement of exactly their number: on
// PostgreSQL every statement is a round trip to the server, on SQLite each costs its own run of
// the engine's program (opening the table and each of its indexes), both more than a few more
// kept statements.
constexpr int kExactRows = 16;

} // namespace

Recordset::Recordset(DbTool *db, QString baseTable, QString keyColumn, QVector<FieldInfo> fields,
                     QList<QVector<QVariant>> rows)
    : mDb(db)
    , mDbAlive(db ? db->Token() : std::weak_ptr<int>())
    , mBaseTable(std::move(baseTable))
    , mKey(std::move(keyColumn))
    , mFields(std::move(fields))
    , mRows(std::move(rows))
    , mLayout(std::make_shared<Layout>())
{
}

Recordset::Layout::Layout()
{
    static std::atomic<quint64> last{0};
    id = ++last;
}

quint64 Recordset::LayoutId() const
{
    return mLayout->id;
}

Recordset::~Recordset()
{
    // Rows the caller added are written, as without batching; a failure here has no one to tell
    // but LastError, and the caller's transaction fails on its own.
    FlushInserts();
}

bool Recordset::IsConnected() const
{
    return mDb && !mDbAlive.expired() && mDb->IsOpen();
}

void Recordset::Disconnect()
{
    FlushInserts();
    mDb = nullptr;
    mDbAlive.reset();
}

int Recordset::FieldIndex(const QString &name) const
{
    // A few fields are searched in turn; many are indexed by name once.
    if (mFields.size() <= 8) {
        for (int i = 0; i < mFields.size(); ++i)
            if (mFields[i].Name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    Layout &l = *mLayout;
    if (!l.indexed) {
        // Of two fields of one name, the first is found.
        for (int i = int(mFields.size()) - 1; i >= 0; --i)
            l.byName.insert(mFields[i].Name.toLower(), i);
        for (int i = 0; i < mFields.size(); ++i)
            if (l.byName.value(mFields[i].Name.toLower()) == i)
                l.bySpelling.insert(mFields[i].Name, i);
        l.indexed = true;
    }
    // Callers mostly spell a name as the table does: found without lower-casing it first.
    const auto spelt = l.bySpelling.constFind(name);
    if (spelt != l.bySpelling.constEnd())
        return *spelt;
    return l.byName.value(name.toLower(), -1);
}

const QVector<QVariant> &Recordset::CurrentRow() const
{
    static const QVector<QVariant> none;
    if (mMode != Mode::None)
        return mBuffer;
    if (mPos < 0 || mPos >= mRows.size())
        return none;
    return mRows[mPos];
}

QVariant Recordset::Field(int index) const
{
    if (index < 0 || index >= mFields.size())
        throw DbError(3265, QStringLiteral("Item cannot be found in the collection"));
    if (mMode == Mode::None && (mPos < 0 || mPos >= mRows.size()))
        throw DbError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted"));
    return CurrentRow().at(index);
}

QVariant Recordset::Field(const QString &name) const
{
    return Field(FieldIndex(name));
}

QVariant Recordset::Value(const QString &name) const
{
    const int i = FieldIndex(name);
    const QVector<QVariant> &row = CurrentRow();
    if (i < 0 || i >= row.size())
        return {};
    return row[i];
}

QString Recordset::Text(const QString &name) const
{
    return Text(FieldIndex(name));
}

QString Recordset::Text(int index) const
{
    const QVector<QVariant> &row = CurrentRow();
    if (index < 0 || index >= row.size())
        return {};
    const QVariant &v = row[index];
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime d = v.toDateTime();
        return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("yyyy-MM-dd"))
                                       : d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

double Recordset::Number(const QString &name) const
{
    const QVariant v = Value(name);
    if (v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0;
}

bool Recordset::ensureBuffer()
{
    if (mMode != Mode::None)
        return true;
    if (mPos < 0 || mPos >= mRows.size())
        return false;
    mBuffer = mRows[mPos];
    mDirty = QVector<quint8>(mFields.size(), kUnchanged);
    mMode = Mode::Editing;
    return true;
}

bool Recordset::SetValue(int index, const QVariant &value)
{
    return setValue(index, QVariant(value), kChanged);
}

// The value is taken over, not copied again: every column of every line passes here.
bool Recordset::setValue(int index, QVariant &&value, quint8 state)
{
    if (index < 0 || index >= mFields.size() || (mMode == Mode::None && !ensureBuffer()))
        return false;
    // Swapped in: the buffer's old value leaves with the one given, so no third one is made and
    // destroyed, and each list is looked up once.
    mBuffer.data()[index].swap(value);
    mDirty.data()[index] = state;
    return true;
}

bool Recordset::SetValue(const QString &name, const QVariant &value)
{
    return SetValue(FieldIndex(name), value);
}

bool Recordset::AppendChunk(const QString &name, const QByteArray &bytes)
{
    const int i = FieldIndex(name);
    if (i < 0 || !ensureBuffer())
        return false;
    QByteArray b = mBuffer[i].toByteArray();
    b.append(bytes);
    return SetValue(i, b);
}

void Recordset::AddNew()
{
    if (mMode == Mode::Editing)
        Update();
    // A write-only set learns its columns' defaults before its first row (insertRow would learn
    // them with it): the typed setters decide each field's part as it is given.
    mDecidesAsGiven = !mKeepAdded && !mBaseTable.isEmpty() && IsConnected();
    if (mDecidesAsGiven && !mLayout->defaultsRead)
        readDefaults();
    // The lists of the row added before are used again, emptied: a caller adding many rows (a
    // bill's lines) makes them once.
    mBuffer.clear();
    mBuffer.resize(mFields.size());
    mDirty.fill(kUnchanged, mFields.size());
    mMode = Mode::Adding;
}

void Recordset::CancelUpdate()
{
    mMode = Mode::None;
    mBuffer.clear();
    mDirty.clear();
}

bool Recordset::Update()
{
    if (mMode == Mode::None)
        return true;
    // Values are checked against their column types first: a text in a number column is
    // refused before anything is written.
    // The field list is read through a constant view: it is shared with the set's layout, and a
    // read through a changeable one would copy it.
    const auto &fields = std::as_const(mFields);
    const auto &dirty = std::as_const(mDirty);
    for (int i = 0; i < fields.size(); ++i) {
        if (dirty[i] != kChanged)
            continue;
        bool ok = true;
        QVariant v = SqlTypes::ForColumn(fields[i].Type, mBuffer[i], &ok);
        if (!ok) {
            if (mDb && !mDbAlive.expired())
                mDb->SetLastError(QStringLiteral("字段 %1 的值类型不匹配").arg(fields[i].Name));
            return false;
        }
        mBuffer[i] = std::move(v);
    }
    if (!writeBack())
        return false;
    if (mMode == Mode::Adding) {
        if (mKeepAdded) {
            mRows.append(mBuffer);
            mPos = int(mRows.size()) - 1;
        }
    } else {
        mRows[mPos] = mBuffer;
    }
    CancelUpdate();
    return true;
}

bool Recordset::writeBack()
{
    if (!mDb && mDbAlive.expired())
        return true; // a detached row set keeps its edits in memory
    if (!IsConnected()) {
        return false;
    }
    if (mBaseTable.isEmpty()) {
        mDb->SetLastError(QStringLiteral("该记录集不能更新"));
        return false;
    }
    if (mMode == Mode::Adding)
        return insertRow();
    // The row may be one held back: it is stored before it is changed.
    if (!FlushInserts())
        return false;
    // Column names in the statement are the engine's own (quoted exactly as reported).
    QStringList cols;
    QVariantList vals;
    for (int i = 0; i < mFields.size(); ++i) {
        if (mDirty[i] != kUnchanged && mFields[i].InBaseTable) {
            cols << QLatin1Char('"') + mFields[i].Name + QLatin1Char('"');
            vals << mBuffer[i];
        }
    }
    if (cols.isEmpty())
        return true;
    const int k = mKey.isEmpty() ? -1 : FieldIndex(mKey);
    if (k < 0) {
        mDb->SetLastError(QStringLiteral("表 %1 没有可用的主键，不能更新").arg(mBaseTable));
        return false;
    }
    QStringList sets;
    for (const QString &c : cols)
        sets << c + QStringLiteral("=?");
    vals << mRows[mPos][k];
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE \"%3\"=?").arg(mBaseTable, sets.join(QLatin1Char(',')), mKey);
    if (mHeldUpdate) {
        mHeldUpdate->append({sql, vals});
        mHeldUpdate = nullptr;
        return true;
    }
    qint64 affected = 0;
    if (!mDb->Execute(sql, vals, &affected))
        return false;
    if (affected == 0) {
        mDb->SetLastError(QStringLiteral("要更新的记录已不存在"));
        return false;
    }
    return true;
}

namespace {

bool isWholeNumber(int typeId)
{
    return typeId == QMetaType::Int || typeId == QMetaType::UInt || typeId == QMetaType::LongLong
           || typeId == QMetaType::ULongLong || typeId == QMetaType::Short || typeId == QMetaType::UShort;
}

// The number a variant of a whole-number type holds, read in place: every column of every line
// of a save is compared with its default, and the general conversion was most of that.
qlonglong wholeValue(const QVariant &v)
{
    const void *p = v.constData();
    switch (v.typeId()) {
    case QMetaType::Int: return *static_cast<const int *>(p);
    case QMetaType::UInt: return *static_cast<const uint *>(p);
    case QMetaType::LongLong: return *static_cast<const qlonglong *>(p);
    case QMetaType::Short: return *static_cast<const short *>(p);
    case QMetaType::UShort: return *static_cast<const ushort *>(p);
    default: return v.toLongLong(); // as the general conversion reads an unsigned 64-bit number
    }
}

// What a column's default is to a value given to it: nothing; a whole or floating-point number
// in a number column; a text in a text column; anything else, which no given value stores as.
enum DefaultKind : quint8 { kNoDefault, kWholeDefault, kRealDefault, kTextDefault, kOtherDefault };

} // namespace

void Recordset::readDefaults()
{
    Layout &l = *mLayout;
    const int n = int(mFields.size());
    l.defaults = QVector<QVariant>(n);
    l.noDefault = QVector<bool>(n, true);
    l.generated = QVector<bool>(n, false);
    l.defaultKind = QVector<quint8>(n, kNoDefault);
    l.defaultWhole = QVector<qlonglong>(n, 0);
    l.defaultReal = QVector<double>(n, 0);
    l.textField = QVector<bool>(n, false);
    for (int i = 0; i < n; ++i) {
        l.textField[i] = AdoType::IsText(mFields[i].Type);
        if (!mFields[i].InBaseTable)
            continue;
        bool generated = false;
        const QVariant d = mDb->ColumnDefault(mBaseTable, mFields[i].Name, &generated);
        l.generated[i] = generated;
        const QVariant &stored = l.defaults[i] = SqlTypes::StoredForm(mDb->DBType, mFields[i].Type, d);
        l.noDefault[i] = !stored.isValid() || stored.isNull();
        const int type = stored.typeId();
        if (l.noDefault[i]) {
            l.defaultKind[i] = kNoDefault;
        } else if (AdoType::IsNumeric(mFields[i].Type) && (isWholeNumber(type) || type == QMetaType::Double)) {
            l.defaultKind[i] = isWholeNumber(type) ? kWholeDefault : kRealDefault;
            l.defaultWhole[i] = isWholeNumber(type) ? wholeValue(stored) : 0;
            l.defaultReal[i] = stored.toDouble();
        } else if (l.textField[i] && type == QMetaType::QString) {
            l.defaultKind[i] = kTextDefault;
        } else {
            l.defaultKind[i] = kOtherDefault;
        }
    }
    l.defaultsRead = true;
}

Recordset::InsertShape Recordset::makeInsertShape(const QBitArray &given) const
{
    InsertShape shape;
    QStringList cols;
    QStringList marks;
    QStringList returned;
    const int n = int(mFields.size());
    for (int i = 0; i < n; ++i) {
        if (!mFields[i].InBaseTable)
            continue;
        const QString quoted = QLatin1Char('"') + mFields[i].Name + QLatin1Char('"');
        if (given.testBit(i)) {
            cols << quoted;
            marks << QStringLiteral("?");
            shape.bound << i;
        } else if (given.testBit(n + i)) {
            cols << quoted;
            marks << QStringLiteral("''");
        } else if (mLayout->generated[i]) {
            returned << quoted;
            shape.returned << i;
        }
    }
    if (cols.isEmpty()) {
        shape.sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(mBaseTable);
    } else {
        shape.head = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(mBaseTable, cols.join(QLatin1Char(',')));
        shape.marks = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        shape.sql = shape.head + shape.marks;
    }
    if (!returned.isEmpty())
        shape.sql += QStringLiteral(" RETURNING ") + returned.join(QLatin1Char(','));
    return shape;
}

namespace {

// Whether a floating-point number (or a whole one read as one) stores as a number column's
// default `real` does.
bool realAsDefault(double x, double real)
{
    return std::isfinite(x) && !std::signbit(x) && x == real;
}

// Whether a column given `value` stores exactly what it stores when left to its constant default:
// nothing for no default, the same number in a number column, the same text in a text column.
// Anything else (dates, flags, a number as text) is bound as given. `kind`, `whole`, `real` and
// `def` are what readDefaults took from the default.
bool storesAsDefault(quint8 kind, const QVariant &value, int v, qlonglong whole, double real, const QVariant &def)
{
    // `v` is the value's type, looked up once by the caller (none: no value).
    if (kind == kNoDefault)
        return v == QMetaType::UnknownType;
    // A typed empty value (a null text, a null number) binds as NULL, as no value does.
    if (kind == kOtherDefault || v == QMetaType::UnknownType || value.isNull())
        return false;
    if (kind == kWholeDefault || kind == kRealDefault) {
        if (isWholeNumber(v) && kind == kWholeDefault)
            return wholeValue(value) == whole;
        if (isWholeNumber(v) || v == QMetaType::Double || v == QMetaType::Float) {
            const double x = v == QMetaType::Double ? *static_cast<const double *>(value.constData()) : value.toDouble();
            return realAsDefault(x, real);
        }
        return false;
    }
    // A text default is kept as a text (readDefaults): compared where it lies, not copied out
    // for each text column of each row.
    return v == QMetaType::QString
           && *static_cast<const QString *>(value.constData()) == *static_cast<const QString *>(def.constData());
}

// Whether a text column (`textField`) is given an empty text (not a null one, which binds as NULL).
bool emptyText(bool textField, const QVariant &value, int type)
{
    if (!textField || type != QMetaType::QString)
        return false;
    const QString &text = *static_cast<const QString *>(value.constData());
    return text.isEmpty() && !text.isNull();
}

// An empty text bound in place of a literal one, when rows that differ go in one statement.
QVariant boundEmptyText()
{
    return QVariant(QStringLiteral(""));
}

} // namespace

// Each decides as insertRow decides from the same value in a variant of its kind (generated
// fields, which are bound whenever given, and fields outside the table go the general way).
bool Recordset::SetColumnWhole(int index, int value)
{
    if (!decidesAsGiven(index))
        return SetColumnValue(index, QVariant(value));
    const Layout &l = *mLayout;
    const quint8 kind = std::as_const(l.defaultKind)[index];
    if ((kind == kWholeDefault && value == std::as_const(l.defaultWhole)[index])
        || (kind == kRealDefault && realAsDefault(double(value), std::as_const(l.defaultReal)[index])))
        return decide(index, kUnchanged);
    return bindAsGiven(index, QVariant(value));
}

bool Recordset::SetColumnReal(int index, double value)
{
    if (!decidesAsGiven(index))
        return SetColumnValue(index, QVariant(value));
    const Layout &l = *mLayout;
    const quint8 kind = std::as_const(l.defaultKind)[index];
    if ((kind == kWholeDefault || kind == kRealDefault) && realAsDefault(value, std::as_const(l.defaultReal)[index]))
        return decide(index, kUnchanged);
    return bindAsGiven(index, QVariant(value));
}

bool Recordset::SetColumnText(int index, const QString &value)
{
    if (!decidesAsGiven(index))
        return SetColumnValue(index, QVariant(value));
    const Layout &l = *mLayout;
    // A text default is compared where it lies; a null text is one no text field takes as an
    // empty one, and goes the general way.
    if (std::as_const(l.defaultKind)[index] == kTextDefault
        && value == *static_cast<const QString *>(std::as_const(l.defaults)[index].constData()))
        return decide(index, kUnchanged);
    if (value.isNull())
        return SetColumnValue(index, QVariant(value));
    if (value.isEmpty() && std::as_const(l.textField)[index])
        return decide(index, kEmptyText);
    return bindAsGiven(index, QVariant(value));
}

bool Recordset::bindAsGiven(int index, QVariant &&value)
{
    mBuffer.data()[index] = std::move(value);
    mDirty.data()[index] = kBoundAsGiven;
    return true;
}

bool Recordset::decide(int index, quint8 state)
{
    // The field holds no value of its own: a value given before (when the field is given twice)
    // goes.
    quint8 &dirty = mDirty.data()[index];
    if (dirty != kUnchanged && dirty != kEmptyText)
        mBuffer.data()[index] = QVariant();
    dirty = state;
    return true;
}

// A new row is written without reading it back: its defaults are known, what it was given is
// kept in the form the engine stores it, and only values the engine makes (a generated key)
// come back from the statement. A column given the value its default stores is left to the
// default: a bill line fills most of its many columns with their defaults, and binding them is
// a good part of a save. A text column given an empty text other than its default gets it as ''
// in the statement's text: a bill line leaves dozens of such columns empty, and the server reads
// a bound value for each of them row by row where a constant is read once.
bool Recordset::insertRow()
{
    Layout &l = *mLayout;
    if (!l.defaultsRead)
        readDefaults();
    const int n = int(mFields.size());
    // Read through constant views: each column of each line passes here, and a read through a
    // changeable list first checks whether it must be copied.
    const auto &fields = std::as_const(mFields);
    const auto &buffer = std::as_const(mBuffer);
    const auto &dirty = std::as_const(mDirty);
    const auto &generated = std::as_const(l.generated);
    const auto &defaults = std::as_const(l.defaults);
    const auto &kinds = std::as_const(l.defaultKind);
    const auto &wholes = std::as_const(l.defaultWhole);
    const auto &reals = std::as_const(l.defaultReal);
    const auto &texts = std::as_const(l.textField);
    // Bit i: the field's value is bound; bit n + i: the field is written as an empty text.
    QBitArray given(2 * n);
    for (int i = 0; i < n; ++i) {
        const quint8 state = dirty[i];
        if (state == kUnchanged)
            continue;
        // Decided as it was given (only ever a field in the table that the engine does not fill).
        if (state == kBoundAsGiven || state == kEmptyText) {
            given.setBit(state == kBoundAsGiven ? i : n + i);
            continue;
        }
        if (!fields[i].InBaseTable)
            continue;
        if (generated[i]) {
            given.setBit(i);
            continue;
        }
        const QVariant &value = buffer[i];
        const int type = value.typeId();
        if (!storesAsDefault(kinds[i], value, type, wholes[i], reals[i], defaults[i]))
            given.setBit(emptyText(texts[i], value, type) ? n + i : i);
    }
    auto shape = l.shapes.constFind(given);
    if (shape == l.shapes.constEnd())
        shape = l.shapes.insert(given, makeInsertShape(given));
    // Values go in as the driver binds them, converted once for the statement and the row kept.
    // A row held back by a set that keeps none gives its values up: nothing reads them again.
    const bool holdBack = mBatch && shape->returned.isEmpty() && !shape->head.isEmpty();
    const bool giveUp = holdBack && !mKeepAdded;
    QVariantList vals;
    vals.reserve(shape->bound.size());
    QVariant *const values = giveUp ? mBuffer.data() : nullptr;
    for (const int i : shape->bound) {
        QVariant value = giveUp ? std::move(values[i]) : QVariant(buffer[i]);
        if (dirty[i] != kBoundAsGiven && SqlTypes::BindsInOtherForm(value.typeId()))
            value = SqlTypes::BindValue(std::move(value));
        vals.append(std::move(value));
    }
    if (holdBack) {
        if (mPending.isEmpty())
            mPendingFrom = int(mRows.size());
        mPending.append({given, std::move(vals)});
    } else if (!FlushInserts()) {
        return false;
    } else if (shape->returned.isEmpty()) {
        if (!mDb->Execute(shape->sql, vals))
            return false;
    } else {
        const auto rs = mDb->OpenRecordset(shape->sql, vals);
        if (!rs)
            return false;
        if (rs->RecordCount() > 0)
            for (int k = 0; k < shape->returned.size(); ++k) {
                const int i = shape->returned[k];
                mBuffer[i] = SqlTypes::FromStorage(mFields[i].Type, rs->CurrentRow().at(k));
            }
    }
    if (!mKeepAdded)
        return true;
    // From the value as given (its bound form is made again inside), so a moment need not be
    // read back from its text.
    for (const int i : shape->bound)
        mBuffer[i] = SqlTypes::StoredForm(mDb->DBType, fields[i].Type, buffer[i]);
    // A value left to its default, or written as an empty text, is kept as given: the engine
    // stores the same. An empty text decided as it was given (the set kept none when it was
    // given) holds no value of its own.
    for (int i = 0; i < n; ++i) {
        if (!fields[i].InBaseTable || given.testBit(i) || generated[i])
            continue;
        if (dirty[i] == kUnchanged)
            mBuffer[i] = defaults[i];
        else if (dirty[i] == kEmptyText)
            mBuffer[i] = SqlTypes::StoredForm(mDb->DBType, fields[i].Type, boundEmptyText());
        else
            mBuffer[i] = SqlTypes::StoredForm(mDb->DBType, fields[i].Type, buffer[i]);
    }
    return true;
}

const QString &Recordset::multiInsert(InsertShape &shape, int rows) const
{
    if (rows == 1)
        return shape.sql;
    auto it = shape.multi.find(rows);
    if (it == shape.multi.end()) {
        // On SQLite a statement that writes several rows and may stop at a constraint keeps a
        // statement journal of the pages it changes, so that the rows before the failing one
        // are undone with it; past 64 KiB (a bill's lines spread over the goods index reach it)
        // that journal is a temporary file. One that stops at the failing row and keeps the rows
        // before it (OR FAIL) needs none, and leaves what a statement a row leaves: the rows are
        // all or none by the transaction around them (writePending's, or the caller's for the
        // statements it takes), which a failing statement rolls back.
        QString sql = mDb && mDb->DBType == DbTool::SQLite
                          ? QStringLiteral("INSERT OR FAIL") + shape.head.mid(int(qstrlen("INSERT")))
                          : shape.head;
        sql.reserve(shape.head.size() + rows * (shape.marks.size() + 1));
        for (int r = 0; r < rows; ++r) {
            if (r > 0)
                sql += QLatin1Char(',');
            sql += shape.marks;
        }
        it = shape.multi.insert(rows, sql);
    }
    return *it;
}

bool Recordset::FlushInserts()
{
    if (mPending.isEmpty())
        return true;
    QVector<PendingRow> pending;
    pending.swap(mPending);
    const int from = mPendingFrom;
    if (IsConnected() && writePending(pending))
        return true;
    // None of them is stored.
    const int to = std::min(from + int(pending.size()), int(mRows.size()));
    if (from < to)
        mRows.erase(mRows.begin() + from, mRows.begin() + to);
    if (mPos >= mRows.size())
        mPos = int(mRows.size()) - 1;
    return false;
}

// Consecutive rows that give the same fields go in one statement per power-of-two number of rows
// (40 rows: 32, then 8), so a connection keeps a handful of prepared statements per set of given
// fields (which also tells the text columns left empty) whatever the numbers of rows; each stays
// under the engine's limit of bound values. A short run (a bill's lines) goes in one statement of
// its exact number of rows instead.
bool Recordset::writePending(QVector<PendingRow> &pending)
{
    // One scope for all of them: a failing statement rolls back the ones before it, and a
    // caller's transaction with them.
    std::optional<Transaction> trans;
    if (pending.size() > 1) {
        trans.emplace(*mDb);
        if (!trans->IsActive())
            return false;
    }
    for (const DbUnprepared::Statement &statement : pendingStatements(pending))
        if (!mDb->Execute(statement.sql, statement.params))
            return false;
    return !trans || trans->Commit();
}

QList<DbUnprepared::Statement> Recordset::pendingStatements(QVector<PendingRow> &pending)
{
    QList<DbUnprepared::Statement> statements;
    const int limit = std::max(1, mDb->MaxBoundValues());
    const int n = int(pending.size());
    // Rows held back together that leave different columns to their defaults bind the columns
    // any of them gives, the others with the value their default stores, so a bill's lines still
    // go in one statement. A column stays an empty text in the statement only when every row
    // gives it so; otherwise the rows that do bind an empty text.
    if (n > 1) {
        const int fields = int(mFields.size());
        // What any row gives, and what every row gives.
        QBitArray any = pending.front().given;
        QBitArray every = pending.front().given;
        bool same = true;
        for (const PendingRow &row : pending) {
            same = same && row.given == pending.front().given;
            any |= row.given;
            every &= row.given;
        }
        if (!same) {
            QBitArray all(2 * fields);
            for (int i = 0; i < fields; ++i) {
                if (every.testBit(fields + i))
                    all.setBit(fields + i);
                else if (any.testBit(i) || any.testBit(fields + i))
                    all.setBit(i);
            }
            if (!mLayout->shapes.contains(all))
                mLayout->shapes.insert(all, makeInsertShape(all));
            const QVector<int> columns = mLayout->shapes[all].bound;
            for (PendingRow &row : pending) {
                if (row.given == all)
                    continue;
                QVariantList values;
                values.reserve(columns.size());
                int k = 0;
                for (const int i : columns)
                    values << (row.given.testBit(i)            ? std::move(row.values[k++])
                               : row.given.testBit(fields + i) ? boundEmptyText()
                                                               : SqlTypes::BindValue(mLayout->defaults[i]));
                row.values = std::move(values);
                row.given = all;
            }
        }
    }
    for (int i = 0; i < n;) {
        int end = i + 1;
        while (end < n && pending[end].given == pending[i].given)
            ++end;
        InsertShape &shape = mLayout->shapes[pending[i].given];
        const int perRow = int(shape.bound.size());
        const int most = std::clamp(limit / std::max(1, perRow), 1, kMaxRowsPerInsert);
        while (i < end) {
            const int left = std::min(end - i, most);
            if (left == 1) {
                // A statement of one row binds that row's values as they are.
                statements.append({shape.sql, std::move(pending[i].values)});
                ++i;
                continue;
            }
            int rows = 1;
            if (left <= kExactRows) {
                rows = left;
            } else {
                while (rows * 2 <= left)
                    rows *= 2;
            }
            QVariantList vals;
            vals.reserve(rows * perRow);
            // The rows' values are written once: they move into the statement's.
            for (int r = i; r < i + rows; ++r)
                for (QVariant &v : pending[r].values)
                    vals.append(std::move(v));
            statements.append({multiInsert(shape, rows), std::move(vals)});
            i += rows;
        }
    }
    return statements;
}

void Recordset::TakeInserts(QList<DbUnprepared::Statement> &statements)
{
    QVector<PendingRow> pending;
    pending.swap(mPending);
    statements.append(pendingStatements(pending));
}

bool Recordset::Delete()
{
    if (mMode == Mode::Adding) {
        CancelUpdate();
        return true;
    }
    CancelUpdate();
    if (mPos < 0 || mPos >= mRows.size())
        return false;
    // The row may be one held back: the rows held back are stored first, so that it can go.
    if (!FlushInserts())
        return false;
    if (mPos < 0 || mPos >= mRows.size())
        return false;
    if (IsConnected()) {
        const int k = mKey.isEmpty() ? -1 : FieldIndex(mKey);
        if (mBaseTable.isEmpty() || k < 0) {
            mDb->SetLastError(QStringLiteral("该记录集不能删除记录"));
            return false;
        }
        if (!mDb->Execute(QStringLiteral("DELETE FROM %1 WHERE \"%2\"=?").arg(mBaseTable, mKey), {mRows[mPos][k]}))
            return false;
    } else if (mDb) {
        return false;
    }
    mRows.removeAt(mPos);
    return true;
}

bool Recordset::MoveFirst()
{
    if (mMode == Mode::Editing && !Update())
        return false;
    mPos = 0;
    return !mRows.isEmpty();
}

bool Recordset::MoveLast()
{
    if (mMode == Mode::Editing && !Update())
        return false;
    mPos = int(mRows.size()) - 1;
    return !mRows.isEmpty();
}

bool Recordset::MoveNext()
{
    return Move(1);
}

bool Recordset::MovePrevious()
{
    return Move(-1);
}

bool Recordset::Move(int n)
{
    if (mMode == Mode::Editing && !Update())
        return false;
    if (mMode == Mode::Adding)
        CancelUpdate();
    mPos = std::clamp(mPos + n, -1, int(mRows.size()));
    return mPos >= 0 && mPos < mRows.size();
}

int Recordset::PageCount() const
{
    return mRows.isEmpty() ? 0 : int((mRows.size() + mPageSize - 1) / mPageSize);
}

int Recordset::AbsolutePage() const
{
    if (mPos < 0 || mPos >= mRows.size())
        return -1;
    return mPos / mPageSize + 1;
}

bool Recordset::SetAbsolutePage(int page)
{
    if (page < 1 || page > PageCount())
        return false;
    if (mMode == Mode::Editing && !Update())
        return false;
    mPos = (page - 1) * mPageSize;
    return true;
}

std::unique_ptr<Recordset> Recordset::Clone() const
{
    auto c = std::make_unique<Recordset>(mDbAlive.expired() ? nullptr : mDb, mBaseTable, mKey, mFields, mRows);
    c->mPos = mPos;
    c->mPageSize = mPageSize;
    c->mLayout = mLayout;
    return c;
}
