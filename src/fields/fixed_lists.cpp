/*
 * Appends built-in choices to a combo box. Ranges that depend on the context number, the current
 * year or a loop are generated first; the remaining names are looked up in a table built once.
 * Each path returns how the caller should go on: nothing was found, the list is complete, or the
 * field's dictionary entries follow. The box is not cleared here, so entries it already holds stay
 * in front.
 */
#include "fields/fixed_lists.h"

#include "platform/sys/clock.h"

#include <QComboBox>
#include <QHash>
#include <QVariant>

#include <vector>

namespace mdlSystem {

namespace {

// One choice: its text and, when hasData is set, the number stored as item data. The text pointer
// refers to a string literal, which lives as long as the program, so copying an entry is cheap and
// valid.
struct Entry
{
    const char16_t *text;
    int data;
    bool hasData;
};

// A named list with its two follow-up rules: whether an entry is selected after filling, and what
// AddFixedList returns.
struct FixedList
{
    std::vector<Entry> entries;
    bool selectFirst;
    FixedListEnd end;
};

// E makes an entry with item data, T one with text only. Use E wherever the number is read back,
// since T entries all end up with 0.
Entry E(const char16_t *text, int data) { return {text, data, true}; }
Entry T(const char16_t *text) { return {text, 0, false}; }

const QHash<QString, FixedList> &lists()
{
    using F = FixedListEnd;
    static const QHash<QString, FixedList> table = [] {
        QHash<QString, FixedList> t;
        // Each name gets its own copy of the list, so "jctype" and "jcflag" offer the same
        // entries. Names must be written in lower case, because the lookup lowers the field name;
        // inserting a name twice would keep the later list.
        auto put = [&t](std::initializer_list<const char *> names, FixedList list) {
            for (const char *n : names)
                t.insert(QString::fromLatin1(n), list);
        };
        put({"clgy"}, {{T(u"有"), T(u"无")}, false, F::Ends});
        put({"authstatus"}, {{T(u"未提交/未通过"), T(u"等待办理"), T(u"办理审结")}, false, F::Ends});
        put({"jffrom"}, {{E(u"上级调拨", 0), E(u"本级自筹", 1)}, false, F::Ends});
        put({"checkflag"}, {{E(u"未审核", 0), E(u"已审核", 1)}, false, F::Ends});
        // The last three choices share the number 2, so the item data alone cannot tell them
        // apart; only the text can.
        put({"action"}, {{E(u"Login", 1), E(u"增加操作", 2), E(u"修改操作", 2), E(u"删除操作", 2)}, false, F::Ends});
        put({"jcstate"}, {{E(u"进行中", 1), E(u"已完成", 2)}, false, F::Ends});
        put({"dftpricetype"}, {{E(u"缺省售价", 0), E(u"价格1", 1), E(u"价格2", 2), E(u"最近客户售价", 3)}, false, F::Ends});
        put({"jsstate"}, {{T(u"闲"), T(u"忙"), T(u"休假")}, false, F::Ends});
        put({"bytype"}, {{T(u"一保"), T(u"二保")}, false, F::Ends});
        put({"yxstate"}, {{E(u"正在运行", 0), E(u"结束", 1)}, false, F::Ends});
        put({"jhtype"}, {{E(u"固定时间循环", 0), E(u"按运转时间循环", 1), E(u"单次计划", 2)}, false, F::Ends});
        put({"jhstate"},
            {{E(u"结束", 0), E(u"有效", 1), E(u"已过期计划", 2), E(u"今日计划", 3), E(u"明日计划", 4), E(u"30日内计划", 5),
              E(u"更长时间计划", 6)},
             false, F::Ends});
        put({"fttype"}, {{E(u"按材料金额", 0), E(u"按产品数量", 1), E(u"手动分摊", 2), E(u"按耗用工时", 3)}, false, F::Ends});
        put({"rzstate"}, {{E(u"已经离店", 0), E(u"正在消费", 1)}, false, F::Ends});
        put({"sex"}, {{T(u"男"), T(u"女")}, true, F::Ends});
        put({"mtltype"}, {{E(u"一般商品类", 0), E(u"菜品类(经营性)", 3), E(u"费用类", 7)}, true, F::Ends});
        put({"useflag"}, {{T(u"可用"), T(u"不可用")}, true, F::Ends});
        put({"jstype"}, {{E(u"往来结算", 0), E(u"现款结算", 1)}, true, F::Ends});
        // F::Dictionary makes the caller append the entries of the field's dictionary behind these
        // fixed ones.
        put({"jcflag", "jctype"}, {{E(u"奖励", 1), E(u"惩罚", -1), E(u"请假", -2)}, true, F::Dictionary});
        put({"jcexecflag", "execflag"}, {{E(u"计划", 0), E(u"执行", 1), E(u"取消", -1)}, true, F::Dictionary});
        put({"sktype"}, {{E(u"应收款", 0), E(u"预收款", 1), E(u"预收冲应收", 2), E(u"应收转预收", 3)}, true, F::Ends});
        put({"fktype"}, {{E(u"应付款", 0), E(u"预付款", 1), E(u"预付冲应付", 2), E(u"应付转预付", 3)}, true, F::Ends});
        put({"zjtype", "zjmethod"},
            {{E(u"不计提折旧", 0), E(u"平均年限法", 1), E(u"年数总和法", 2), E(u"双倍余额法", 3)}, true, F::Ends});
        put({"inouttype"}, {{E(u"入仓类", 1), E(u"出仓类", -1)}, true, F::Ends});
        put({"invoicetype"}, {{E(u"收据", 0), E(u"普通发票", 1), E(u"增值税发票", 2)}, true, F::Ends});
        put({"agiotype"}, {{E(u" ", -1)}, true, F::Dictionary});
        // The leading digit is the opposite of the item data, as the stored flag reads.
        put({"agioflag"}, {{E(u"1 不启用打折", 0), E(u"0 启用打折", 1)}, true, F::Dictionary});
        put({"zzcxtype"}, {{E(u"组装单", 0), E(u"拆卸单", 1)}, true, F::Ends});
        put({"tktype"}, {{E(u"冲抵往来", 0), E(u"退还货款", 1)}, true, F::Ends});
        put({"htsftype"}, {{E(u"收款", 1), E(u"付款", -1)}, true, F::Dictionary});
        put({"zciotype"}, {{E(u"出库", -1), E(u"入库", 1)}, false, F::Ends});
        put({"marrystate"}, {{E(u"未婚", 0), E(u"已婚", 1), E(u"离异", 2)}, false, F::Ends});
        put({"zzstate"}, {{E(u"在职", 0), E(u"离职", 1), E(u"复职", 2)}, false, F::Ends});
        return t;
    }();
    return table;
}

// Appends without selecting: a combo box would otherwise pick the first entry of an empty list.
void addEntry(QComboBox &cmb, const QString &text, int data, bool hasData)
{
    // On an empty box this is -1; addItem then moves the index to 0, and the line below sets it
    // back to -1.
    const int keep = cmb.currentIndex();
    cmb.addItem(text, hasData ? data : 0); // entries without item data hold 0
    if (cmb.currentIndex() != keep)
        cmb.setCurrentIndex(keep);
}

// Index 0 is the first entry of the box, so a list's own first entry is chosen only if the box was
// empty before the append.
void selectFirst(QComboBox &cmb)
{
    if (cmb.count() > 0)
        cmb.setCurrentIndex(0);
}

} // namespace

FixedListEnd AddFixedList(QComboBox &cmb, const QString &listField, int context)
{
    const QString name = listField.toLower();
    if (name == QLatin1String("periodunit")) {
        // Context 6060 gets just 小时 and 公里, and so starts on 小时; every other context gets all five
        // units and starts on 日.
        if (context != 6060) {
            for (const char16_t *t : {u"日", u"月", u"年"})
                addEntry(cmb, QString::fromUtf16(t), 0, false);
        }
        for (const char16_t *t : {u"小时", u"公里"})
            addEntry(cmb, QString::fromUtf16(t), 0, false);
        selectFirst(cmb);
        return FixedListEnd::Ends;
    }
    if (name == QLatin1String("tjyear")) {
        const int year = vb::Clock::Now().date().year();
        // The current year and the twelve after it: in 2030 the list runs from 2030 to 2042,
        // thirteen entries, with the year as item data.
        for (int y = year; y <= year + 12; ++y)
            addEntry(cmb, QString::number(y), y, true);
        return FixedListEnd::Ends;
    }
    if (name == QLatin1String("tjmonth") || name == QLatin1String("gzmonth")) {
        for (int m = 1; m <= 12; ++m)
            addEntry(cmb, QString::number(m), m, true);
        // Both names get the months 1 to 12, but only "gzmonth" lets dictionary entries follow.
        return name == QLatin1String("gzmonth") ? FixedListEnd::Dictionary : FixedListEnd::Ends;
    }
    if (name == QLatin1String("pointtimea") || name == QLatin1String("pointtimeb") || name == QLatin1String("pointtimec")) {
        // Both ends are included, giving 25 entries from "00:00:00" to "24:00:00"; hour 8 is shown
        // as "08:00:00" with item data 8.
        for (int h = 0; h <= 24; ++h)
            addEntry(cmb, QStringLiteral("%1:00:00").arg(h, 2, 10, QLatin1Char('0')), h, true);
        return FixedListEnd::Ends;
    }
    const auto it = lists().constFind(name);
    // None tells the caller that nothing was added, so it can look for the list elsewhere.
    if (it == lists().cend())
        return FixedListEnd::None;
    for (const Entry &e : it->entries)
        addEntry(cmb, QString::fromUtf16(e.text), e.data, e.hasData);
    if (it->selectFirst)
        selectFirst(cmb);
    return it->end;
}

} // namespace mdlSystem
