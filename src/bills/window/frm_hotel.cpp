/*
 * Draws the seats of the board as coloured cells, one tab per seat group, and opens a bill window
 * for the operation picked on a seat. mSeats holds the board and mItems the cell of each seat at
 * the same index; a cell stores that index, which leads from a click back to its seat. LoadMainRs
 * reads the board and rebuilds the pages, while RefreshSeats redraws only the replaced seats as
 * long as the two lists still match. Buttons, menu, double-click and reopening all end in
 * OpenOperation, which checks the user's right before a window is made.
 */
#include "bills/window/frm_hotel.h"

#include "bills/window/dlg_order.h"
#include "bills/window/order_front_desk.h"

#include "bills/desk/hotel_desk.h"
#include "bills/desk/seat_board.h"
#include "bills/editing/hotel_bills.h"
#include "bills/model/hotel_seats.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "shell/frm_main.h"
#include "shell/nav_registry.h"
#include "users/right_check.h"

#include <QBoxLayout>
#include <QLabel>
#include <QFontMetrics>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <map>

namespace {

struct DeskOp {
    int msgID;
    const char16_t *caption;
};
// OperationCaption searches this table by number, so the order of the rows does not matter. A
// number offered by OperationsOf or by a button needs a row here, or its caption comes out empty.
constexpr DeskOp kOperations[] = {
    {1162, u"宾客开单"}, {1163, u"宾客预定"}, {1164, u"增加消费"}, {1165, u"续退押金"},
    {1166, u"宾客结账"}, {1167, u"合并账单"}, {1168, u"拆分账单"}, {1171, u"更换房间"},
    {1173, u"更改宾客登记信息"}, {1180, u"快餐外卖"}, {1194, u"费用开支"},
};

// The colour of a seat's state: free, open, booked, cleaning, repair, reserved, out of use.
QColor stateColor(int state)
{
    static const QColor colors[] = {QColor(0xC8, 0xF0, 0xC8), QColor(0xFF, 0xC8, 0x96), QColor(0xB4, 0xD2, 0xFF),
                                    QColor(0xFF, 0xF5, 0xA0), QColor(0xD2, 0xD2, 0xD2), QColor(0xE6, 0xC8, 0xF0),
                                    QColor(0xA0, 0xA0, 0xA0)};
    // The bound must equal the number of colours above; a state outside 0 to 6 gets white instead
    // of reading past the array.
    return state >= 0 && state < 7 ? colors[state] : QColor(Qt::white);
}

} // namespace

frmHotel::frmHotel(QWidget *parent) : QDialog(parent)
{
    // A working window of its own, kept above the main window as the lists and bills are.
    setWindowFlags(windowFlags() | Qt::Window | Qt::WindowMinMaxButtonsHint);
    setObjectName(QStringLiteral("frmHotel"));
    setWindowTitle(QStringLiteral("前台营业"));
    auto *box = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    lblState = new QLabel(this);
    lblState->setObjectName(QStringLiteral("lblState"));
    auto *refresh = new QPushButton(QStringLiteral("刷新"), this);
    refresh->setObjectName(QStringLiteral("cmdRefresh"));
    connect(refresh, &QPushButton::clicked, this, [this] { LoadMainRs(); });
    bar->addWidget(lblState, 1);
    // These two operations need no seat, so they open with a default clsHotel; op is captured by
    // value because the loop variable is gone by the time of the click.
    for (const int op : {1180, 1194}) {
        auto *b = new QPushButton(OperationCaption(op), this);
        b->setObjectName(QStringLiteral("cmd%1").arg(op));
        connect(b, &QPushButton::clicked, this, [op] { OpenOperation(clsHotel(), op); });
        bar->addWidget(b);
    }
    bar->addWidget(refresh);
    box->addLayout(bar);
    tabGroups = new QTabWidget(this);
    tabGroups->setObjectName(QStringLiteral("tabGroups"));
    box->addWidget(tabGroups, 1);
    auto *legend = new QHBoxLayout;
    for (int state = 0; state <= 6; ++state) {
        // A probe with only its state set supplies the wording, so the legend and the counts in
        // showState use the same names.
        clsHotel probe;
        probe.State = state;
        auto *l = new QLabel(probe.GetStrState(), this);
        l->setAutoFillBackground(true);
        l->setStyleSheet(QStringLiteral("background:%1; padding:2px 8px;").arg(stateColor(state).name()));
        legend->addWidget(l);
    }
    legend->addStretch();
    box->addLayout(legend);
    resize(900, 600);
    // Comes last because loading ends in showSeats and showState, which use tabGroups and
    // lblState.
    LoadMainRs();
}

QString frmHotel::OperationCaption(int msgID)
{
    for (const DeskOp &op : kOperations)
        if (op.msgID == msgID)
            return QString::fromUtf16(op.caption);
    return {};
}

// The order counts: seatActivated takes the first entry as the default, so a double-click on a
// seat in state 0 opens 1162 and in state 1 opens 1164. States without a case get an empty list,
// which leaves the double-click without effect and the menu with one disabled line.
std::vector<int> frmHotel::OperationsOf(int state)
{
    switch (state) {
    case 0: return {1162, 1163};
    case 1: return {1164, 1165, 1166, 1167, 1168, 1171, 1173};
    case 2: return {1162, 1163};
    default: return {};
    }
}

// Zero means that no operation is preselected. The pages are rebuilt from mSeats without reading
// the database.
void frmHotel::SetOperation(int msgID)
{
    mOperation = msgID;
    showSeats();
}

void frmHotel::OpenWithoutSeat(int msgID)
{
    OpenOperation(clsHotel(), msgID);
}

void frmHotel::LoadMainRs()
{
    // Cleared first, so without a database connection the board is shown empty rather than with
    // old seats.
    mSeats.clear();
    if (gDbData)
        mSeats = mdlSeatBoard::LoadBoard(*gDbData, glngSoftID);
    showSeats();
}

void frmHotel::RefreshSeats(const QStringList &codes, const QStringList &billCodes)
{
    if (!gDbData)
        return;
    const auto replaced = mdlSeatBoard::RefreshSeats(*gDbData, glngSoftID, mSeats, codes, billCodes);
    // The returned indexes can be used on mItems only while both lists have the same length; with
    // no result or a different length the whole board is read and built again.
    if (!replaced || mItems.size() != mSeats.size()) {
        LoadMainRs();
        return;
    }
    for (const std::size_t i : *replaced)
        if (QListWidgetItem *item = mItems[i])
            fillItem(item->listWidget(), item, i);
    showState();
}

void frmHotel::showSeats()
{
    const int current = tabGroups->currentIndex();
    while (tabGroups->count() > 0) {
        // removeTab only takes the page out of the tab widget, so it must be deleted separately.
        // Deletion is deferred because the rebuild may have been started from an event of that
        // very list.
        QWidget *page = tabGroups->widget(0);
        tabGroups->removeTab(0);
        page->deleteLater();
    }
    // The old items go with their lists, so their pointers are dropped here before new ones are
    // entered.
    mItems.assign(mSeats.size(), nullptr);
    // Serves only to find a page by its group; the tabs themselves stand in the order in which the
    // groups first occur in mSeats.
    QMap<QString, QListWidget *> pages;
    for (std::size_t i = 0; i < mSeats.size(); ++i) {
        const clsHotel &seat = mSeats[i].Seat;
        const QString group = seat.GroupName.isEmpty() ? QStringLiteral("其他") : seat.GroupName;
        QListWidget *list = pages.value(group);
        if (!list) {
            list = new QListWidget(tabGroups);
            list->setObjectName(QStringLiteral("lstSeats_") + group);
            list->setViewMode(QListView::IconMode);
            list->setResizeMode(QListView::Adjust);
            list->setMovement(QListView::Static);
            list->setSpacing(6);
            list->setGridSize(QSize(150, 96));
            // The lines of a cell are its own; none is wrapped or cut short.
            list->setWordWrap(false);
            list->setTextElideMode(Qt::ElideNone);
            // One font for the Latin and the Chinese lines of a cell: with the Chinese glyphs
            // taken from a fallback font the cell text is measured too small.
            QFont cellFont = list->font();
            cellFont.setFamilies({QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"),
                                  QStringLiteral("WenQuanYi Zen Hei"), cellFont.family()});
            list->setFont(cellFont);
            list->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) { seatActivated(item); });
            connect(list, &QListWidget::customContextMenuRequested, this, [this, list](const QPoint &at) {
                if (const clsHotel *seat = SeatOf(list->itemAt(at)))
                    SeatMenu(*seat)->popup(list->viewport()->mapToGlobal(at));
            });
            pages.insert(group, list);
            tabGroups->addTab(list, group);
        }
        auto *item = new QListWidgetItem(list);
        // The index, not a pointer, is stored; it holds until mSeats is reloaded, and the pages
        // are rebuilt then.
        item->setData(Qt::UserRole, int(i));
        mItems[i] = item;
        fillItem(list, item, i);
    }
    // The tab is restored by position, not by group name; if there are now fewer tabs, the first
    // one stays current.
    if (current >= 0 && current < tabGroups->count())
        tabGroups->setCurrentIndex(current);
    showState();
}

void frmHotel::fillItem(QListWidget *list, QListWidgetItem *item, std::size_t index)
{
    const mdlSeatBoard::BoardSeat &board = mSeats[index];
    const clsHotel &seat = board.Seat;
    clsHotel shown = seat;
    QString text = shown.GetCellText(1).replace(QLatin1Char('\r'), QLatin1Char('\n')).trimmed();
    const bool late = shown.IsOverTime();
    if (late)
        text += QStringLiteral("\n【超时】");
    item->setText(text);
    // Each cell as large as its lines (code, state, type, guest, remark, kind of stay), so
    // none is cut short; the page's grid follows its largest cell.
    const QFontMetrics metrics(list->font());
    int wide = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines)
        wide = std::max(wide, metrics.horizontalAdvance(line));
    // With five lines, a line spacing of 17 and a widest line of 200, the cell is 216 by 101: 200
    // + 16 wide and 5 * 17 + 16 high. Shorter texts stop at 144 by 90, which with the margin of 6
    // is the initial grid of 150 by 96.
    const QSize cell(std::max(144, wide + 16), std::max(90, int(lines.size()) * metrics.lineSpacing() + 16));
    item->setSizeHint(cell);
    // expandedTo only enlarges, so redrawing one seat never shrinks the grid below what its
    // neighbours need.
    const QSize grid = list->gridSize().expandedTo(cell + QSize(6, 6));
    if (grid != list->gridSize())
        list->setGridSize(grid);
    item->setTextAlignment(Qt::AlignCenter);
    item->setBackground(stateColor(seat.State));
    // The lines are drawn by a label over the cell, which lays out every line as it is; the
    // item keeps the text for look-ups and the cell's colour and selection.
    item->setForeground(Qt::transparent);
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    // Lets clicks through to the list, which needs them for the double-click and the context menu.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (late)
        label->setStyleSheet(QStringLiteral("color:red;"));
    label->setFont(list->font());
    // The list takes ownership of the label and deletes the one set before, so fillItem can be
    // repeated on the same item.
    list->setItemWidget(item, label);
    // The details come with carriage returns between their lines; a tooltip breaks only at
    // line feeds.
    item->setToolTip(shown.GetDetailText(glngSoftID, board.Children).replace(QLatin1Char('\r'), QLatin1Char('\n')).trimmed());
}

void frmHotel::showState()
{
    // The map sorts by state number and holds only states that occur, so an absent state is left
    // out rather than shown with 0.
    std::map<int, int> counts;
    for (const mdlSeatBoard::BoardSeat &seat : mSeats)
        ++counts[seat.Seat.State];
    QStringList parts;
    for (const auto &[state, count] : counts) {
        clsHotel probe;
        probe.State = state;
        parts.append(probe.GetStrState() + QLatin1Char(':') + QString::number(count));
    }
    QString text = parts.join(QStringLiteral("  "));
    if (mOperation != 0)
        text = QStringLiteral("当前操作：") + OperationCaption(mOperation) + QStringLiteral("（双击选择）  ") + text;
    lblState->setText(text);
}

// The result points into mSeats and is void once the board is reloaded; copy the seat if it must
// last longer. A null item, such as a click beside the cells, gives null.
const clsHotel *frmHotel::SeatOf(const QListWidgetItem *item) const
{
    if (!item)
        return nullptr;
    const int i = item->data(Qt::UserRole).toInt();
    return i >= 0 && std::size_t(i) < mSeats.size() ? &mSeats[std::size_t(i)].Seat : nullptr;
}

const clsHotel *frmHotel::Seat(const QString &code) const
{
    for (const mdlSeatBoard::BoardSeat &seat : mSeats)
        if (seat.Seat.Code == code)
            return &seat.Seat;
    return nullptr;
}

QListWidgetItem *frmHotel::ItemOf(const QString &code) const
{
    for (int t = 0; t < tabGroups->count(); ++t) {
        auto *list = qobject_cast<QListWidget *>(tabGroups->widget(t));
        for (int i = 0; list && i < list->count(); ++i)
            if (const clsHotel *seat = SeatOf(list->item(i)); seat && seat->Code == code)
                return list->item(i);
    }
    return nullptr;
}

QMenu *frmHotel::SeatMenu(const clsHotel &seat)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuSeat"));
    // The menu is shown with popup, which returns at once, so it has to delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The actions keep their own copy, since the board may be reloaded while the menu is open.
    const clsHotel chosen = seat;
    for (const int op : OperationsOf(seat.State)) {
        QAction *a = menu->addAction(OperationCaption(op));
        a->setData(op);
        // Denied operations stay visible but greyed; OpenOperation checks the right again when one
        // is triggered.
        a->setEnabled(!mdlSystem::IsOperDenied(op, 1));
        connect(a, &QAction::triggered, this, [chosen, op] { OpenOperation(chosen, op); });
    }
    if (menu->isEmpty())
        menu->addAction(QStringLiteral("（") + seat.GetStrState() + QStringLiteral("，无可用操作）"))->setEnabled(false);
    return menu;
}

void frmHotel::seatActivated(QListWidgetItem *item)
{
    const clsHotel *seat = SeatOf(item);
    if (!seat)
        return;
    const std::vector<int> allowed = OperationsOf(seat->State);
    // The preselected operation applies only if the seat's state allows it. With 1166 selected, a
    // seat in state 1 opens 1166, but one in state 0 falls through to its default 1162.
    if (mOperation != 0 && std::find(allowed.begin(), allowed.end(), mOperation) != allowed.end()) {
        OpenOperation(*seat, mOperation);
        return;
    }
    if (!allowed.empty())
        OpenOperation(*seat, allowed.front());
}

// Returns null when the right is denied or no dlgOrder could be made. The window is owned by the
// main window, not by the board, and gets its seat, bill kind and operation before it is shown.
dlgOrder *frmHotel::OpenOperation(const clsHotel &seat, int msgID)
{
    if (mdlSystem::IsOperDeniedMsg(msgID, 1))
        return nullptr;
    const int kind = mdlHotel::GetHotelOrderType(msgID, seat.IsHotel);
    QWidget *owner = frmMain::instance();
    auto *w = qobject_cast<dlgOrder *>(mdlNav::NewWindow(QStringLiteral("dlgOrder"), owner));
    if (!w)
        return nullptr;
    OrderFrontDesk::InitEx(*w, seat, kind, 0, 0, QString());
    w->SetMsgID(msgID);
    mdlNav::ShowWindow(w);
    return w;
}

void frmHotel::ReopenHotelOrder(int msgID, const clsHotel &seat)
{
    const int next = mdlHotelDesk::ReopenHotelOrder(msgID, seat).MsgID;
    // Zero means that no operation follows.
    if (next == 0 || !gDbData)
        return;
    // The seat as it stands now, with the bill just saved.
    clsHotel fresh = seat;
    const QString view = mdlHotelSeats::SeatView(glngSoftID, seat.IsHotel);
    // If the seat cannot be read again, the following bill opens with the seat as it was passed
    // in.
    if (auto read = mdlHotel::GetHotelByCode(*gDbData, seat.Code, view, QStringLiteral("Code"))) {
        fresh = *read;
        mdlSeatBoard::ReadBill(*gDbData, fresh);
    }
    OpenOperation(fresh, next);
}
