// The front desk's seat lists: the rooms a fresh set starts with, grouped by room type, a room
// added through the record form, and the technicians in their rotation.

#include "records/records_fixture.h"

#include "core/globals.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "lists/dlg_customer.h"
#include "platform/grid/flexgrid.h"
#include "records/dialog/dlg_input_ex.h"
#include "records/dialog/record_save_hooks.h"
#include "records/dialog/seat_type_names.h"
#include "testkit/testkit.h"
#include "testkit/when_modal.h"

#include <QCoreApplication>

namespace {

// The tests open a dlgCustomer window for a list definition, read whole grid columns as text and
// compare them with the seats of a fresh set. One test goes further: it adds a room through the
// modal record form, reads the row back from Hotel, then calls FollowSeatType on it directly.
// glngSoftID is a global, so each test sets it before opening a window and puts 14 back at its
// end.
class SeatLists : public RecordTest
{
protected:
    // The definition is loaded and the message ID set before the window is shown; pending events
    // are then processed so that the grid can be read as soon as this returns. The caller owns the
    // window.
    std::unique_ptr<dlgCustomer> open(int definition, int msgID)
    {
        auto w = std::make_unique<dlgCustomer>();
        w->InitEx(definition, QStringLiteral("DBTblList"), nullptr);
        w->SetMsgID(msgID);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    // Reading starts below the fixed header rows. A negative column index gives an empty list, so
    // a missing column shows up as a failed comparison in the caller.
    static QStringList column(const dlgCustomer &w, const char16_t *key)
    {
        QStringList out;
        const FlexGrid &g = *w.grdPage;
        const int col = g.ColIndex(key);
        for (int r = g.FixedRows(); col >= 0 && r < g.Rows(); ++r)
            out << g.TextMatrix(r, col);
        return out;
    }
    static void shot(QWidget &w, const char *name)
    {
        // A picture of the window for a look at its layout: VIREL_SCREENSHOT_DIR=… under xvfb-run.
        if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty())
            w.grab().save(dir + QLatin1Char('/') + QString::fromLatin1(name));
    }
};

TEST_P(SeatLists, RoomsAreListedByTypeAndAddedThroughTheForm)
{
    glngSoftID = 21;
    auto rooms = open(4160, 1250);
    EXPECT_EQ(rooms->windowTitle(), QStringLiteral("客房资料"));
    QStringList codes = column(*rooms, u"Code");
    // Rows come grouped by room type, so the codes are sorted to compare the set of rooms and not
    // their order.
    codes.sort();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("201"),
                                  QStringLiteral("202"), QStringLiteral("203")}));
    EXPECT_EQ(column(*rooms, u"GroupName").count(QStringLiteral("标准间")), 3);
    EXPECT_EQ(column(*rooms, u"PriceDay").count(QStringLiteral("268")), 3);
    shot(*rooms, "seat_list_rooms.png");
    ASSERT_TRUE(rooms->CommandAvailable(1134));
    QStringList fields;
    // The handler has to be in place before WinCmdMsg(1134), which opens the form modally and does
    // not return until it closes. The handler collects the field names, fills in the room and
    // presses OK; the names are checked afterwards.
    testkit::WhenModal<dlgInputEx>([&](dlgInputEx *d) {
        for (ControlItem *item : d->Items()->Items())
            fields << item->FieldName;
        d->SetFieldText(QStringLiteral("Code"), QStringLiteral("104"));
        d->SetFieldText(QStringLiteral("Name"), QStringLiteral("104"));
        d->SetFieldText(QStringLiteral("PriceDay"), QStringLiteral("288"));
        d->SetFieldText(QStringLiteral("PriceYJ"), QStringLiteral("200"));
        shot(*d, "seat_record_form.png");
        d->tbrTop_ButtonClick(QStringLiteral("OK"));
    });
    rooms->WinCmdMsg(1134);
    EXPECT_TRUE(fields.contains(QStringLiteral("PriceHour")) && fields.contains(QStringLiteral("CanHourJF")));
    const auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT * FROM Hotel WHERE Code = '104'"));
    ASSERT_TRUE(rs && rs->MoveFirst());
    EXPECT_DOUBLE_EQ(rs->Number(QStringLiteral("PriceDay")), 288);

    // A seat saved under a type takes the type's name; one without a known type keeps its own.
    exec(QStringLiteral("UPDATE Hotel SET ObjID = 2, GroupName = '' WHERE Code = '104'"));
    // Only the table name and row ID are filled in, so the type has to come from the stored row.
    // ObjID 2 turns the blank GroupName into 豪华间; ObjID 9 matches no type and leaves 旧 alone.
    mdlRecords::SavedRecord saved;
    saved.TableName = QStringLiteral("Hotel");
    saved.ID = rs->Number(QStringLiteral("ID"));
    QString error;
    ASSERT_TRUE(mdlRecords::FollowSeatType(data(), saved, error)) << error.toStdString();
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT GroupName FROM Hotel WHERE Code = '104'")).toString(), QStringLiteral("豪华间"));
    exec(QStringLiteral("UPDATE Hotel SET ObjID = 9, GroupName = '旧' WHERE Code = '104'"));
    ASSERT_TRUE(mdlRecords::FollowSeatType(data(), saved, error));
    EXPECT_EQ(data().Scalar(QStringLiteral("SELECT GroupName FROM Hotel WHERE Code = '104'")).toString(), QStringLiteral("旧"));
    EXPECT_EQ(rs->Number(QStringLiteral("State")), 0);
    // This is the window opened at the start, not a new one, so adding the room must also have
    // refreshed its grid.
    EXPECT_TRUE(column(*rooms, u"Code").contains(QStringLiteral("104")));
    glngSoftID = 14;
}

TEST_P(SeatLists, TablesKtvRoomsAndTechnicians)
{
    glngSoftID = 24;
    auto tables = open(4161, 1251);
    QStringList tableCodes = column(*tables, u"Code");
    tableCodes.sort();
    EXPECT_EQ(tableCodes, (QStringList{QStringLiteral("A01"), QStringLiteral("A02"), QStringLiteral("A03"), QStringLiteral("A04")}));
    // Four matches for four tables: every one of them has the minimum of 200.
    EXPECT_EQ(column(*tables, u"MinConsume").count(QStringLiteral("200")), 4);
    auto ktv = open(4162, 1252);
    // Comparing the whole list also fixes the number of rooms at three; the order cannot matter
    // because the values are equal.
    EXPECT_EQ(column(*ktv, u"PriceHour"), (QStringList{QStringLiteral("120"), QStringLiteral("120"), QStringLiteral("120")}));
    auto technicians = open(4164, 1254);
    QStringList technicianCodes = column(*technicians, u"Code");
    // Sorted first, so the check holds whatever order the rotation gives.
    technicianCodes.sort();
    EXPECT_EQ(technicianCodes, (QStringList{QStringLiteral("T01"), QStringLiteral("T02"), QStringLiteral("T03")}));
    EXPECT_EQ(column(*technicians, u"JSState"), (QStringList{QStringLiteral("闲"), QStringLiteral("闲"), QStringLiteral("闲")}));
    shot(*technicians, "seat_list_technicians.png");
    glngSoftID = 14;
}

INSTANTIATE_ENGINES(SeatLists);

} // namespace
