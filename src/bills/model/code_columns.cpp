/*
 * Lets a grid read and edit scanned-code rows through numbered fields. Field turns a column key
 * into a number, and Text and SetText use that number to pick the member of the row that RowOf
 * unpacks from the record. A record is a QVariant holding a shared pointer, so an edit changes the
 * row itself and needs no writing back.
 */
#include "bills/model/code_columns.h"

#include "platform/sys/runtime.h"

#include <array>

namespace {

// The values index kKeys, so both lists must keep the same order; FieldCount stays last because it
// sizes the array.
enum Field { CLCode, BarCode, AntiCode, Amount, FieldCount };

constexpr std::array<const char16_t *, FieldCount> kKeys{u"CLCode", u"BarCode", u"AntiCode", u"Amount"};

} // namespace

std::shared_ptr<const AntiCodeColumns> AntiCodeColumns::Shared()
{
    static const auto map = std::make_shared<const AntiCodeColumns>();
    return map;
}

int AntiCodeColumns::Field(QStringView key) const
{
    for (int f = 0; f < FieldCount; ++f)
        if (key.compare(QStringView(kKeys[size_t(f)]), Qt::CaseInsensitive) == 0)
            return f;
    return -1;
}

std::shared_ptr<mdlJxc::AntiCodeRow> AntiCodeColumns::RowOf(const QVariant &data)
{
    // The exact type is tested first, so other data gives null and is never converted.
    if (data.metaType() != QMetaType::fromType<std::shared_ptr<mdlJxc::AntiCodeRow>>())
        return nullptr;
    return data.value<std::shared_ptr<mdlJxc::AntiCodeRow>>();
}

QVariant AntiCodeColumns::RecordOf(const mdlJxc::AntiCodeRow &code)
{
    // The row is copied, so later edits in the grid do not reach the caller's object.
    return QVariant::fromValue(std::make_shared<mdlJxc::AntiCodeRow>(code));
}

bool AntiCodeColumns::IsRecord(const QVariant &data) const
{
    return RowOf(data) != nullptr;
}

QVariant AntiCodeColumns::NewRecord() const
{
    return RecordOf({});
}

QString AntiCodeColumns::Text(const QVariant &record, int field) const
{
    const auto code = RowOf(record);
    if (!code)
        return {};
    switch (field) {
    case CLCode: return code->CLCode;
    case BarCode: return code->BarCode;
    case AntiCode: return code->AntiCode;
    case Amount: return vb::NumText(code->Amount);
    default: return {};
    }
}

bool AntiCodeColumns::SetText(const QVariant &record, int field, const QString &text) const
{
    const auto code = RowOf(record);
    if (!code)
        return false;
    switch (field) {
    case CLCode: code->CLCode = text; return true;
    case BarCode: code->BarCode = text; return true;
    case AntiCode: code->AntiCode = text; return true;
    case Amount: {
        // The quantity is stored as a number: a blank is 0, anything else that is no number is refused.
        const QString number = text.trimmed();
        // A blank skips the parse; "12x" clears ok and leaves the old quantity in place.
        bool ok = number.isEmpty();
        const double amount = ok ? 0 : number.toDouble(&ok);
        if (!ok)
            return false;
        code->Amount = amount;
        return true;
    }
    default: return false;
    }
}
