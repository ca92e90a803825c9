#pragma once
// Which tables hold the header and the lines of a bill type. Every routine that reads or writes
// bills of any type asks these, so the map decides the bill families.

#include <QString>

namespace mdlJxc {

QString GetOrderTable(int orderType);       // empty for 20 and 60
QString GetOrderDetailTable(int orderType); // empty for 20, 60 and 4701 (plans have no lines)
// The source-bill type a line records when its source number is typed by hand.
int GetOrderKind(int orderType);
// Bill types whose goods lines the posting engine stores, posts and takes back with the header.
bool PostsGoodsLines(int orderType);

} // namespace mdlJxc
