// A batch pass over the to-do list leaves exactly what passing and refusing its ticked rows one by
// one leaves, on both engines: two account sets get the same records in several flows of two record
// tables, one is approved as a batch and the other row by row, and every record, history row, to-do
// row and final-approval effect must come out the same.

#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/clock.h"
#include "platform/sys/feedback.h"
#include "testkit/testkit.h"
#include "users/rights_fixture.h"
#include "workflow/auth_step.h"
#include "workflow/list_approval.h"

#include <QColor>
#include <QHash>
#include <QStringList>

#include <functional>

namespace {

// Agrees to every question, as a user confirming each submission does.
class Agreeing : public ui::QuietFeedback
{
public:
    int Message(const QString &text, int style, const QString &title) override
    {
        ui::QuietFeedback::Message(text, style, title);
        return ui::vbOK;
    }
};

const QString kMemPay = QStringLiteral("Mem_Pay");
const QString kAsset = QStringLiteral("EquipMent");
constexpr int kMemPayType = 3002;
constexpr int kAssetType = 5101;

// What the list ticks on one to-do row: its record type and ID, the action and the opinion.
struct Tick
{
    int type;
    qint64 id;
    bool pass;
    const char *note;
};

// Passes at every step: first steps, a middle step, last steps of two flows and of the assets
// (whose registered quantity follows); a step 李四 may not pass; an asset whose final check fails;
// refusals with and without an opinion; a record left alone.
const QList<Tick> kTicks{{kMemPayType, 1, true, ""},  {kAssetType, 1, true, "好"}, {kMemPayType, 2, true, "可以"},
                         {kMemPayType, 3, true, ""},  {kMemPayType, 4, true, ""},  {kMemPayType, 5, true, ""},
                         {kAssetType, 2, true, ""},   {kMemPayType, 6, true, ""},  {kMemPayType, 7, false, "金额不对"},
                         {kMemPayType, 8, false, ""}, {kAssetType, 3, true, ""}};

class BatchApproval : public RightsTest
{
protected:
    void SetUp() override
    {
        RightsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(sys.ok()) << sys.error().toStdString();
        ASSERT_TRUE(single.ok()) << single.error().toStdString();
        // The final pass of an asset wants its model filled in.
        ASSERT_TRUE(sys.db().Execute(QStringLiteral("DELETE FROM DBTblField WHERE ObjID = 5101")));
        ASSERT_TRUE(sys.db().Execute(QStringLiteral("INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Row, Col) "
                                                    "VALUES (99001, 5101, 5101, 'XHType', '型号', 'XHType', 1, 1)")))
            << sys.db().LastError().toStdString();
        seed(db());
        if (HasFatalFailure())
            return;
        seed(single.db());
    }

    static void exec(DbTool &data, const QString &sql)
    {
        ASSERT_TRUE(data.Execute(sql)) << sql.toStdString() << ": " << data.LastError().toStdString();
    }

    void act(DbTool &data, const QString &user, int flow, int type, qint64 id, const QString &result)
    {
        gstrUserName = user;
        QString error;
        ASSERT_TRUE(mdlDoc::SaveAuthInfoOne(data, sys.db(), type == kAssetType ? QStringLiteral("资产登记") : QStringLiteral("会员储值"),
                                            flow, type, type == kAssetType ? kAsset : kMemPay, id, result, {}, {}, -1, error, say))
            << user.toStdString() << " " << id << ": " << error.toStdString();
    }

    // 张三 makes every record; 李四 leads his group. Flow 1 (member payments) runs three steps, the
    // last for 赵六 alone; flow 2 (member payments) two; flow 3 (assets) one.
    void seed(DbTool &data)
    {
        exec(data, QStringLiteral("INSERT INTO Sys_UGroup (ID, ParentID, Name) VALUES (10, 0, '一部')"));
        exec(data, QStringLiteral("INSERT INTO Sys_Users (ID, Name, GroupID, AuthGrade) VALUES (11, '张三', 10, 0), "
                                  "(12, '李四', 10, 1), (13, '王五', 10, 0), (14, '赵六', 10, 0)"));
        exec(data, QStringLiteral("INSERT INTO OA_FlowList (ID, Name, DBID, UserListPerm, StepS) VALUES (1, '储值三级', 3002, "
                                  "'[所有人]', 1), (2, '储值两级', 3002, '[所有人]', 1), (3, '资产登记', 5101, '[所有人]', 1)"));
        exec(data, QStringLiteral("INSERT INTO OA_FlowStep (ID, ObjID, StepNo, Name, AuthManList) VALUES "
                                  "(1, 1, 1, '部门审核', '[本级领导]'), (2, 1, 2, '财务审核', '李四,王五'), (3, 1, 3, '总经理', '赵六'), "
                                  "(4, 2, 1, '初审', '李四'), (5, 2, 2, '复审', '[本级领导],赵六'), (6, 3, 1, '资产审核', '[本级领导]')"));
        for (int id = 1; id <= 9; ++id)
            exec(data, QStringLiteral("INSERT INTO Mem_Pay (ID, Code, BillMan, AuthStatus, JFValue) VALUES (%1, 'CZ%1', '张三', "
                                      "'未提交/未通过', %2)")
                           .arg(id)
                           .arg(id * 100));
        exec(data, QStringLiteral("INSERT INTO EquipMent (ID, Code, Name, XHType, Amount, Price, SumP, AmountDJ, BillMan) VALUES "
                                  "(1, 'E1', '车床', 'C6140', 3, 10, 30, 0, '张三'), (2, 'E2', '铣床', '', 2, 5, 10, 0, '张三'), "
                                  "(3, 'E3', '钻床', 'Z3050', 4, 7, 28, 0, '张三')"));
        // The flow of each record and how many passes of 李四 it has had.
        struct Start
        {
            int flow, type;
            qint64 id;
            int passes;
        };
        for (const Start &s : {Start{1, kMemPayType, 1, 0}, Start{3, kAssetType, 1, 0}, Start{1, kMemPayType, 2, 0},
                               Start{1, kMemPayType, 3, 1}, Start{1, kMemPayType, 4, 2}, Start{2, kMemPayType, 5, 0},
                               Start{3, kAssetType, 2, 0}, Start{2, kMemPayType, 6, 1}, Start{1, kMemPayType, 7, 1},
                               Start{2, kMemPayType, 8, 0}, Start{2, kMemPayType, 9, 1}, Start{3, kAssetType, 3, 0}}) {
            act(data, QStringLiteral("张三"), s.flow, s.type, s.id, {});
            for (int p = 0; p < s.passes; ++p)
                act(data, QStringLiteral("李四"), s.flow, s.type, s.id, mdlDoc::kAuthPass);
        }
    }

    // Every to-do row in the order of its ID, under the tick-all row, with `ticks` set.
    void load(DbTool &data, FlexGrid &grid, const QList<Tick> &ticks)
    {
        const QStringList keys{QStringLiteral("ID"),         QStringLiteral("OrderCaption"), QStringLiteral("BillMan"),
                               QStringLiteral("FLowID"),     QStringLiteral("DBID"),         QStringLiteral("ObjID"),
                               QStringLiteral("AuthStepNo"), QStringLiteral("@AuthNote"),    QStringLiteral("@AuthNoPass"),
                               QStringLiteral("@AuthPass"),  QStringLiteral("@IsLock")};
        grid.SetFixedRows(1);
        grid.SetFixedCols(0);
        grid.SetCols(int(keys.size()));
        for (int c = 0; c < keys.size(); ++c)
            grid.SetColKey(c, keys.at(c));
        grid.SetRows(1);
        auto rs = data.OpenRecordset(QStringLiteral("SELECT * FROM OA_FlowAuthList ORDER BY ID"));
        for (bool more = rs && rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
            const int row = grid.Rows();
            grid.SetRows(row + 1);
            for (const char *key : {"ID", "OrderCaption", "BillMan", "DBID", "ObjID", "AuthStepNo"})
                set(grid, row, key, rs->Text(QString::fromLatin1(key)));
            set(grid, row, "FLowID", rs->Text(QStringLiteral("FlowID")));
        }
        int current = grid.Row();
        mdlDoc::SaveAuthInfoOneEx(1, grid.Model(), {}, current, QColor(0xff, 0xff, 0xe1));
        for (const Tick &t : ticks) {
            const int row = rowOf(grid, t.type, t.id);
            ASSERT_GT(row, 1) << t.type << "/" << t.id;
            set(grid, row, t.pass ? "@AuthPass" : "@AuthNoPass", QStringLiteral("True"));
            set(grid, row, "@AuthNote", QString::fromUtf8(t.note));
        }
    }

    static void set(FlexGrid &grid, int row, const char *key, const QString &text)
    {
        grid.SetTextMatrix(row, grid.ColIndex(QString::fromLatin1(key)), text);
    }
    static QString cell(const FlexGrid &grid, int row, const char *key)
    {
        return grid.TextMatrix(row, grid.ColIndex(QString::fromLatin1(key)));
    }
    static int rowOf(const FlexGrid &grid, int type, qint64 id)
    {
        for (int r = 2; r < grid.Rows(); ++r)
            if (cell(grid, r, "DBID") == QString::number(type) && cell(grid, r, "ObjID") == QString::number(id))
                return r;
        return -1;
    }

    // The ticked rows passed or refused one at a time, in the order of the list, by the single
    // action, as the batch promises to record them. The records that were recorded, as "type/id".
    QStringList oneByOne(DbTool &data, const FlexGrid &grid)
    {
        QStringList recorded;
        for (int r = 2; r < grid.Rows(); ++r) {
            const bool pass = cell(grid, r, "@AuthPass") == QStringLiteral("True");
            const bool refuse = cell(grid, r, "@AuthNoPass") == QStringLiteral("True");
            if (!pass && !refuse)
                continue;
            const int type = cell(grid, r, "DBID").toInt();
            QString error;
            if (mdlDoc::SaveAuthInfoOne(data, sys.db(), cell(grid, r, "OrderCaption"), cell(grid, r, "FLowID").toInt(), type,
                                        mdlDoc::TableOfObjectType(sys.db(), type), cell(grid, r, "ObjID").toLongLong(),
                                        refuse ? mdlDoc::kAuthRefuse : mdlDoc::kAuthPass, cell(grid, r, "@AuthNote"), {},
                                        cell(grid, r, "AuthStepNo").toInt(), error, say))
                recorded << cell(grid, r, "DBID") + QLatin1Char('/') + cell(grid, r, "ObjID");
        }
        return recorded;
    }

    static QStringList lockedRows(const FlexGrid &grid)
    {
        QStringList locked;
        for (int r = 2; r < grid.Rows(); ++r)
            if (cell(grid, r, "@IsLock") == QStringLiteral("True"))
                locked << cell(grid, r, "DBID") + QLatin1Char('/') + cell(grid, r, "ObjID");
        return locked;
    }

    // Every column of every row of the tables an approval writes, in the order of their IDs.
    static QStringList state(DbTool &data)
    {
        QStringList rows;
        for (const QString &table : {kMemPay, kAsset, QStringLiteral("OA_AuthStep"), QStringLiteral("OA_FlowAuthList")}) {
            const QStringList columns = data.Columns(table);
            auto rs = data.OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(table));
            EXPECT_TRUE(rs) << data.LastError().toStdString();
            for (bool more = rs && rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
                QStringList cells{table};
                for (const QString &c : columns)
                    cells << c + QLatin1Char('=') + (rs->Value(c).isNull() ? QStringLiteral("<null>") : rs->Text(c));
                rows << cells.join(QLatin1Char('|'));
            }
        }
        return rows;
    }

    QString text(const QString &sql) { return db().Scalar(sql).toString(); }

    // The batch over the list and the same rows one by one, on two account sets alike: what each
    // leaves must be the same, row for row.
    void batchMatchesOneByOne(bool refuseEffect, const char *summary, int recordedRows,
                              const std::function<void(DbTool &)> &afterLoading = {})
    {
        if (refuseEffect) {
            for (DbTool *data : {&db(), &single.db()})
                refuseAssetOne(*data);
            ASSERT_FALSE(HasFatalFailure());
        }
        FlexGrid batch, rows;
        load(db(), batch, kTicks);
        load(single.db(), rows, kTicks);
        ASSERT_FALSE(HasFatalFailure());
        if (afterLoading)
            for (DbTool *data : {&db(), &single.db()})
                afterLoading(*data);
        ASSERT_EQ(state(db()), state(single.db()));

        gstrUserName = QStringLiteral("李四");
        EXPECT_EQ(mdlDoc::SaveAuthInfoAll(db(), sys.db(), 1, QStringLiteral("审批事项"), batch.Model(), 4213,
                                          QStringLiteral("OA_FlowAuthList"), 0, say),
                  QString::fromUtf8(summary));
        const QStringList recorded = oneByOne(single.db(), rows);
        EXPECT_EQ(lockedRows(batch), recorded);
        EXPECT_EQ(recorded.size(), recordedRows);

        const QStringList after = state(db()), expected = state(single.db());
        ASSERT_EQ(after.size(), expected.size());
        for (qsizetype i = 0; i < after.size(); ++i)
            EXPECT_EQ(after.at(i), expected.at(i)) << i;

        // The batch did the work, not nothing on both sides.
        EXPECT_EQ(text(QStringLiteral("SELECT AuthStatus FROM Mem_Pay WHERE ID = 6")), QStringLiteral("办理审结"));
        EXPECT_EQ(text(QStringLiteral("SELECT AuthStepNo FROM Mem_Pay WHERE ID = 3")), QStringLiteral("2"));
        EXPECT_EQ(text(QStringLiteral("SELECT AuthStepNo FROM Mem_Pay WHERE ID = 4")), QStringLiteral("2"));
        EXPECT_EQ(text(QStringLiteral("SELECT AuthNote FROM Mem_Pay WHERE ID = 8")), QStringLiteral("不同意"));
        EXPECT_EQ(text(QStringLiteral("SELECT AuthStatus FROM Mem_Pay WHERE ID = 9")), QStringLiteral("等待办理"));
        EXPECT_EQ(text(QStringLiteral("SELECT AmountDJ FROM EquipMent WHERE ID = 1")).toDouble(), refuseEffect ? 0 : 3);
        EXPECT_EQ(text(QStringLiteral("SELECT AmountDJ FROM EquipMent WHERE ID = 2")).toDouble(), 0);
        EXPECT_EQ(text(QStringLiteral("SELECT AmountDJ FROM EquipMent WHERE ID = 3")).toDouble(), 4);

        // Run again over the same list: the recorded rows are skipped, those that failed fail again.
        const QString again = QStringLiteral("已经提交[0]条记录\r[%1]条记录信息不全不能通过审批!").arg(11 - recordedRows);
        EXPECT_EQ(mdlDoc::SaveAuthInfoAll(db(), sys.db(), 1, {}, batch.Model(), 4213, QStringLiteral("OA_FlowAuthList"), 0, say),
                  again);
        EXPECT_EQ(state(db()), after);
    }

    // The database refuses the registered quantity of asset 1, the effect of its final pass.
    void refuseAssetOne(DbTool &data)
    {
        if (engine() == 0) {
            exec(data, QStringLiteral("CREATE TRIGGER effect_refuse BEFORE UPDATE OF AmountDJ ON EquipMent WHEN NEW.ID = 1 "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        } else {
            exec(data, QStringLiteral("CREATE FUNCTION effect_refuse() RETURNS trigger AS $$ BEGIN IF NEW.ID = 1 THEN RAISE EXCEPTION "
                                      "'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
            exec(data, QStringLiteral("CREATE TRIGGER effect_refuse BEFORE UPDATE OF AmountDJ ON EquipMent FOR EACH ROW "
                                      "EXECUTE FUNCTION effect_refuse()"));
        }
    }

    vb::FixedClock clock{QDateTime(QDate(2026, 3, 16), QTime(9, 30))};
    testkit::ScratchDb sys{GetParam(), QStringLiteral("sys")};
    testkit::ScratchDb single{GetParam(), QStringLiteral("acct")};
    Agreeing say;
};

TEST_P(BatchApproval, ABatchLeavesWhatTheRowsApprovedOneByOneLeave)
{
    batchMatchesOneByOne(false, "已经提交[9]条记录\r[2]条记录信息不全不能通过审批!", 9);
}

TEST_P(BatchApproval, AWriteTheDatabaseRefusesFailsItsRowAloneAsOneByOne)
{
    // The registered quantity of asset 1, the effect of its final pass, is refused.
    batchMatchesOneByOne(true, "已经提交[8]条记录\r[3]条记录信息不全不能通过审批!", 8);
}

TEST_P(BatchApproval, ARecordWhoseToDoRowWentIsRecordedAsOneByOne)
{
    // After the list was read, a ticked record lost its to-do row: the single action adds one.
    batchMatchesOneByOne(false, "已经提交[9]条记录\r[2]条记录信息不全不能通过审批!", 9, [this](DbTool &data) {
        exec(data, QStringLiteral("DELETE FROM OA_FlowAuthList WHERE DBID = 3002 AND ObjID = 3"));
    });
}

TEST_P(BatchApproval, RecordsWithAndWithoutTheirTextsComeOutAsOneByOne)
{
    // Records of one table whose code, name or maker is there in some and missing or empty in
    // others: their to-do rows take the record's text, missing where it is missing and empty where
    // it is empty, as one by one.
    const QStringList changes{QStringLiteral("UPDATE Mem_Pay SET Code = NULL WHERE ID IN (3, 5)"),
                              QStringLiteral("UPDATE Mem_Pay SET Code = '' WHERE ID IN (1, 6)"),
                              QStringLiteral("UPDATE Mem_Pay SET BillMan = NULL WHERE ID = 2"),
                              QStringLiteral("UPDATE EquipMent SET Name = NULL WHERE ID = 1")};
    batchMatchesOneByOne(false, "已经提交[9]条记录\r[2]条记录信息不全不能通过审批!", 9, [&](DbTool &data) {
        for (const QString &change : changes)
            exec(data, change);
    });
}

TEST_P(BatchApproval, RecordsOfDifferentDatesAndMakersComeOutAsOneByOne)
{
    // The bill dates of records at the same step of one flow differ, some are the very moment of
    // the pass, and their codes and makers are Chinese texts: records sharing an update must share
    // every one of those values.
    const QStringList changes{QStringLiteral("UPDATE Mem_Pay SET BillDate = '2026-03-01 08:00:00' WHERE ID IN (1, 3)"),
                              QStringLiteral("UPDATE Mem_Pay SET BillDate = '2026-03-02 00:00:00' WHERE ID IN (2, 5)"),
                              QStringLiteral("UPDATE Mem_Pay SET BillDate = '2026-03-16 09:30:00' WHERE ID IN (6, 7)"),
                              QStringLiteral("UPDATE Mem_Pay SET Code = '储值一号' WHERE ID = 2"),
                              QStringLiteral("UPDATE Mem_Pay SET BillMan = '王五' WHERE ID = 5"),
                              QStringLiteral("UPDATE EquipMent SET BillDate = '2026-03-01 08:00:00' WHERE ID = 3")};
    batchMatchesOneByOne(false, "已经提交[9]条记录\r[2]条记录信息不全不能通过审批!", 9, [&](DbTool &data) {
        for (const QString &change : changes)
            exec(data, change);
    });
}

} // namespace

INSTANTIATE_ENGINES(BatchApproval);
