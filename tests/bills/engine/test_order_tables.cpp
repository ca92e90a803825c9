/*
 * Pins what mdlJxc answers for a bill type number, the header and line table names and the source
 * kind, comparing each with a fixed list and opening no database.
 */
#include "bills/engine/order_tables.h"

#include <gtest/gtest.h>

namespace {

struct TableCase
{
    int type;
    const char *header;
    const char *lines;
};

TEST(OrderTables, BillTypeMapsToItsTables)
{
    // The numbers sit on both sides of each change: 19, 20, 21 and 59, 60, 61 bracket two ranges,
    // while 100 and 102 show that 101 is a single exception.
    const TableCase cases[] = {
        {0, "JXC_Order", "JXC_OrderCJB"},     {-5, "JXC_Order", "JXC_OrderCJB"},
        {19, "JXC_Order", "JXC_OrderCJB"},    {20, "", ""},
        {21, "JXC_IOCK", "JXC_IOCKCJB"},      {59, "JXC_IOCK", "JXC_IOCKCJB"},
        {60, "", ""},                         {61, "JXC_SFB", "JXC_SFDetail"},
        {100, "JXC_SFB", "JXC_SFDetail"},     {101, "JXC_SQD", "JXC_SQDetail"},
        {102, "JXC_SFB", "JXC_SFDetail"},     {4700, "JXC_SFB", "JXC_SFDetail"},
        {4701, "SC_JHD", ""},                 {4702, "SC_JGD", "SC_JGDetail"},
        {4703, "SC_FYD", "SC_FYDetail"},      {4704, "SC_YSD", "SC_YSDetail"},
        {4705, "JXC_SFB", "JXC_SFDetail"},    {5100, "JXC_SFB", "JXC_SFDetail"},
        {5101, "CW_Cert", "CW_CertDetail"},   {5102, "JXC_SFB", "JXC_SFDetail"},
    };
    for (const auto &c : cases) {
        // EXPECT does not stop the loop, so the streamed type tells which case failed.
        EXPECT_EQ(mdlJxc::GetOrderTable(c.type), QString::fromLatin1(c.header)) << c.type;
        EXPECT_EQ(mdlJxc::GetOrderDetailTable(c.type), QString::fromLatin1(c.lines)) << c.type;
    }
}

TEST(OrderTables, SourceKindOfTypedSourceNumbers)
{
    // Having tables does not imply a kind: 41 and 5101 give 0 here.
    const std::pair<int, int> cases[] = {{1, 5}, {4, 7}, {7, 7}, {51, 7}, {2451, 7},
                                         {2, 0}, {41, 0}, {5101, 0}, {0, 0}};
    for (const auto &[type, kind] : cases)
        EXPECT_EQ(mdlJxc::GetOrderKind(type), kind) << type;
}

} // namespace
