// Which line commands the current line enables: the line menu's consumption return and deletion,
// and the consumption bar's return and delete buttons of the window adding consumption to a seat.

#include "bills/lines/line_command_state.h"
#include "bills/model/cls_mtl.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

enum class Line { None, NewLine, Stored, StoredZero, StoredReturned };

clsMtl makeLine(Line kind)
{
    clsMtl line;
    line.Code = QStringLiteral("G01");
    line.SetAmount(kind == Line::StoredZero ? 0 : 2);
    line.IsSaved = kind != Line::NewLine;
    line.TDFlag = kind == Line::StoredReturned ? 1 : 0;
    return line;
}

constexpr std::optional<bool> kKeeps = std::nullopt;

} // namespace

TEST(LineCommandState, TheLineMenuFollowsTheCurrentLine)
{
    struct Case
    {
        int id;
        int propType;
        bool frontDesk;
        Line line;
        std::optional<bool> want;
    };
    const Case cases[] = {
        // the consumption return: a stored line with a quantity, not returned yet
        {11, 1, true, Line::Stored, true},
        {11, 1, false, Line::Stored, true},
        {11, 1, true, Line::NewLine, false},
        {11, 1, true, Line::StoredZero, false},
        {11, 1, true, Line::StoredReturned, false},
        {11, 1, true, Line::None, kKeeps},
        {11, 2, true, Line::Stored, kKeeps}, // the fee menu's "增加" shares the id
        // the deletion of a consumption line: at a seat, a line not stored yet
        {1062, 1, true, Line::NewLine, true},
        {1062, 1, true, Line::Stored, false},
        {1062, 1, false, Line::Stored, kKeeps},
        {1062, 1, true, Line::None, kKeeps},
        {1062, 2, true, Line::NewLine, kKeeps},
        // the line does not decide other commands
        {1060, 1, true, Line::Stored, kKeeps},
        {4, 1, true, Line::NewLine, kKeeps},
    };
    for (const Case &c : cases) {
        const clsMtl line = makeLine(c.line);
        const auto got = mdlLineEdit::LineCommandEnabled(c.id, c.propType, c.frontDesk, c.line == Line::None ? nullptr : &line);
        EXPECT_EQ(got, c.want) << "id " << c.id << " propType " << c.propType << " desk " << c.frontDesk << " line "
                               << int(c.line);
    }
}

TEST(LineCommandState, TheConsumptionBarFollowsTheCurrentLine)
{
    struct Case
    {
        int msgID;
        const char *key;
        Line line;
        std::optional<bool> want;
    };
    const Case cases[] = {
        {1164, "AddLike", Line::Stored, true},
        {1164, "AddLike", Line::StoredReturned, true}, // a returned line may be returned in part again
        {1164, "AddLike", Line::StoredZero, false},
        {1164, "AddLike", Line::NewLine, false},
        {1164, "Delete", Line::NewLine, true},
        {1164, "Delete", Line::Stored, false},
        {1164, "Add", Line::Stored, kKeeps},
        {1164, "AddLike", Line::None, kKeeps},
        {1164, "Delete", Line::None, kKeeps},
        // the counter sale and the checkout keep their buttons as they are
        {1180, "AddLike", Line::NewLine, kKeeps},
        {1166, "Delete", Line::Stored, kKeeps},
    };
    for (const Case &c : cases) {
        const clsMtl line = makeLine(c.line);
        const auto got = mdlLineEdit::ConsumeButtonEnabled(c.msgID, QLatin1String(c.key), c.line == Line::None ? nullptr : &line);
        EXPECT_EQ(got, c.want) << c.msgID << ' ' << c.key << " line " << int(c.line);
    }
}
