#pragma once
// The product of an assembly and dismantling bill in the bill window's header: the goods code,
// quantity and price typed there go to the editor's bill before a save, and a bill read from the
// store shows its product there again, its price no longer editable. Bills of other kinds are
// left alone. Made where it is needed; it keeps nothing of its own.

struct BillEditResult;
class dlgOrder;
class OrderHeaderFields;
class OrderWindowHost;

class OrderAssemblyProduct
{
public:
    OrderAssemblyProduct(dlgOrder &window, OrderWindowHost &host, OrderHeaderFields &header)
        : mWin(window), mHost(host), mHeader(header)
    {
    }

    // The header's product handed to the editor; false (with the refusal) when the editor
    // refused it.
    bool Collect(BillEditResult &result);
    // The editor's product shown in the header fields (emptied when the bill has none).
    void Show();

private:
    dlgOrder &mWin;
    OrderWindowHost &mHost;
    OrderHeaderFields &mHeader;
};
