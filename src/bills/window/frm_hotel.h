#pragma once
// The front desk's seat board: the seats of the running edition by their groups, each showing its
// cell text, coloured by its state, with its detail text as tooltip and a mark when its booked
// time runs out. A seat's menu offers the operations its state allows (and the user's rights);
// choosing one opens the bill window in front-desk mode for the seat. A command can make one
// operation ready, which a double click on a seat then runs. After every front-desk save the bill
// window has the board read again the seats the save touched (RefreshSeats).

#include "bills/desk/seat_board.h"
#include "bills/model/cls_hotel.h"
#include "shell/front_desk_target.h"

#include <QDialog>

#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QTabWidget;
class dlgOrder;

class frmHotel : public QDialog, public FrontDeskTarget
{
    Q_OBJECT
public:
    explicit frmHotel(QWidget *parent = nullptr);

    void SetOperation(int msgID) override;
    void OpenWithoutSeat(int msgID) override;

    // Reads the seats again and shows them.
    void LoadMainRs();
    // Reads again the seats with a code in `codes` or a bill in `billCodes` (with their main and
    // joined seats) and shows them where they stand; the whole board when that cannot be done.
    void RefreshSeats(const QStringList &codes, const QStringList &billCodes);

    // The operations a seat in `state` allows, in menu order (rights not yet applied).
    static std::vector<int> OperationsOf(int state);
    // The caption of an operation.
    static QString OperationCaption(int msgID);
    // Opens the bill window in front-desk mode for `seat` and the operation; null when the user
    // lacks the right or the window cannot be made.
    static dlgOrder *OpenOperation(const clsHotel &seat, int msgID);
    // The operation that follows `msgID` after OK (opening, then consumption, then checkout), on
    // the same seat read again.
    static void ReopenHotelOrder(int msgID, const clsHotel &seat);

    // What the board shows, for callers and tests.
    QTabWidget *tabGroups = nullptr;
    QLabel *lblState = nullptr;
    int Operation() const { return mOperation; }
    // The seat shown by an item of a group list.
    const clsHotel *SeatOf(const QListWidgetItem *item) const;
    // The seat with `code`, as last loaded; null when none.
    const clsHotel *Seat(const QString &code) const;
    // The item showing the seat with `code`; null when none.
    QListWidgetItem *ItemOf(const QString &code) const;
    // The menu of a seat, built as a right click shows it.
    QMenu *SeatMenu(const clsHotel &seat);

private:
    void showSeats();
    // The cell of the seat at `index` in its page's list.
    void fillItem(QListWidget *list, QListWidgetItem *item, std::size_t index);
    // The operation and the count of seats by state.
    void showState();
    void seatActivated(QListWidgetItem *item);

    std::vector<mdlSeatBoard::BoardSeat> mSeats;
    std::vector<QListWidgetItem *> mItems; // the cell of each seat, as showSeats made them
    int mOperation = 0;
};
