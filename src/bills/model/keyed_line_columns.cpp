/*
 * Binds grid columns to keyed lines whose keys are not known in advance. Field gives each new key
 * a number from a program-wide registry, and Text and SetText turn that number back into the key
 * to search the line held by the record. Numbers are not reused or removed, so one resolved
 * earlier stays valid.
 */
#include "bills/model/keyed_line_columns.h"

#include <QHash>
#include <QMutex>
#include <QStringList>

namespace {

// Keys are numbered as they are first asked for, once for the program: a grid resolves its
// columns to these numbers and reads a line's value by the key again.
struct KeyRegistry
{
    // Guards both containers, which must change together: a number in byLowerKey is a position in
    // keys.
    QMutex lock;
    QStringList keys;
    QHash<QString, int> byLowerKey;
};

KeyRegistry &registry()
{
    static KeyRegistry keys;
    return keys;
}

} // namespace

std::shared_ptr<const KeyedLineColumns> KeyedLineColumns::Shared()
{
    static const auto map = std::make_shared<const KeyedLineColumns>();
    return map;
}

int KeyedLineColumns::Field(QStringView key) const
{
    if (key.isEmpty())
        return -1;
    KeyRegistry &r = registry();
    const QMutexLocker locked(&r.lock);
    const QString lower = key.toString().toLower();
    if (const auto it = r.byLowerKey.constFind(lower); it != r.byLowerKey.constEnd())
        return *it;
    // The first spelling is kept: if "Fee" is asked for first it gets 0, and "FEE" later finds 0
    // too.
    r.keys << key.toString();
    return *r.byLowerKey.insert(lower, int(r.keys.size()) - 1);
}

QString KeyedLineColumns::keyOf(int field)
{
    KeyRegistry &r = registry();
    const QMutexLocker locked(&r.lock);
    // A number outside the list, such as -1, gives an empty key, which SetText refuses.
    return r.keys.value(field);
}

std::shared_ptr<KeyedLine> KeyedLineColumns::LineOf(const QVariant &data)
{
    if (data.metaType() != QMetaType::fromType<std::shared_ptr<KeyedLine>>())
        return nullptr;
    // The pointer is shared, so SetText changes the line that other holders of the record see.
    return data.value<std::shared_ptr<KeyedLine>>();
}

QVariant KeyedLineColumns::RecordOf(KeyedLine line)
{
    return QVariant::fromValue(std::make_shared<KeyedLine>(std::move(line)));
}

bool KeyedLineColumns::IsRecord(const QVariant &data) const
{
    return LineOf(data) != nullptr;
}

QVariant KeyedLineColumns::NewRecord() const
{
    return RecordOf({});
}

QString KeyedLineColumns::Text(const QVariant &record, int field) const
{
    const auto line = LineOf(record);
    return line ? line->Text(keyOf(field)) : QString();
}

bool KeyedLineColumns::SetText(const QVariant &record, int field, const QString &text) const
{
    const auto line = LineOf(record);
    const QString key = keyOf(field);
    if (!line || key.isEmpty())
        return false;
    if (!line->SetText(key, text))
        line->Append(key, text);
    return true;
}
