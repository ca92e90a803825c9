/*
 * Words the outcome of an import, with long lists of codes cut short.
 */
#include "goods/named_codes.h"

namespace mdlMtl {

QString NamedCodes::text() const
{
    QString t = mFirst.join(QLatin1Char(','));
    // For 250 codes, the first 100 are followed by "等共250个"; with exactly 100 nothing is added, as
    // every code is already named.
    if (mCount > mFirst.size())
        t += QStringLiteral("等共%1个").arg(mCount);
    return t;
}

QString ImportedLinesSummary(qsizetype imported, const NamedCodes &absent, const NamedCodes &repeated)
{
    QString summary = QStringLiteral("成功导入") + QString::number(imported) + QStringLiteral("条记录!");
    if (!absent.isEmpty())
        summary += QStringLiteral("\r以下编码 ") + absent.text() + QStringLiteral(" 在系统中的基本商品资料不存在，无法导入!");
    if (!repeated.isEmpty())
        summary += QStringLiteral("\r以下编码 ") + repeated.text() + QStringLiteral(" 已经存在，不能重复导入!");
    return summary;
}

} // namespace mdlMtl
