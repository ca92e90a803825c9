#pragma once
// What the panels of a bill window need of it beyond its public face: the window's state and
// kind, the place of its header fields, and the steps only the window takes (the stored lines
// shown again, the goods window as a chooser, the kind's design taken in, an editor's answer
// said). The bill window implements it privately and hands it to each panel it makes, so a panel
// reaches no more of the window than this and the window's public members.

#include <memory>

struct BillKind;
class clsMtl;
class ControlItems;
struct BillEditResult;
struct OrderWindowState;

class OrderWindowHost
{
public:
    virtual OrderWindowState &State() = 0;
    virtual const BillKind &Kind() const = 0;
    // The header fields the header panel builds; the window keeps them.
    virtual std::unique_ptr<ControlItems> &FieldsSlot() = 0;
    // The stored lines of the bill read again and shown.
    virtual void ReloadLines() = 0;
    // The editor's lines shown again in the grid (after a line command of the editor), then the
    // totals row.
    virtual void ShowLines() = 0;
    // The goods window as a chooser for the bill, on `line` (or none); `intoField` hands the
    // choice to the header goods instead of adding lines.
    virtual void ShowGoodsChooser(clsMtl *line, bool intoField) = 0;
    // The kind's row read again after its design changed, the header rebuilt and the bill shown.
    virtual void KindRedesigned() = 0;
    // The focus on to the window's next field (Enter in a header field).
    virtual void FocusNext() = 0;
    // What an editor's command has to say, said.
    virtual void Tell(const BillEditResult &result) = 0;

protected:
    ~OrderWindowHost() = default;
};
