#pragma once
// How the bill window hands goods to its editor (from the goods window, the quick input, the scan
// box and the code detail): where a new line goes, the header's warehouse taken first (a
// stocktake's book stock), and the editor's lines shown again with the line taken current. Made
// on the stack for one hand-over.

struct BillEditResult;
class OrderWindowHost;
class dlgOrder;

class OrderGoodsTaking
{
public:
    OrderGoodsTaking(dlgOrder &window, OrderWindowHost &host);

    // Whether the window takes goods now: its editor holds a bill whose lines the window shows
    // for editing. The warehouse typed into the header goes to the editor first.
    bool Ready() const;
    // The index of a new line: after the current line (`addRow`) or in its place, into the
    // current line itself while it is empty; -1 without a current line.
    int NewLinePlace(bool addRow) const;
    // A done command shown: the editor's lines again, line `row` current (none below 0: nothing
    // was taken), the totals and the window's changed flag following. False for a refusal,
    // which the caller says its own way.
    bool Show(const BillEditResult &result, int row) const;

private:
    dlgOrder &mWin;
    OrderWindowHost &mHost;
};
