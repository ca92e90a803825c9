#pragma once
// The product of an assembly and dismantling bill in the bill window's header: the goods code,
// quantity and price typed there go to the editor's bill before a save, and a bill read from the
// store shows its product there again, its price no longer editable. Bills of other kinds are
// left alone. Made where it is needed; it keeps nothing of its own.

struct BillEditResult;
class clsOrder;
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

    // The product row of bill `cOrder` and the header: `load` shows the editor's product in the
    // header fields (emptied when the bill has none); otherwise the header's product is handed to
    // the editor, false (with the refusal in `result`) when the editor refused it. Bills of other
    // kinds than 58 are left alone.
    bool SerailMtl(const clsOrder &cOrder, bool load, BillEditResult *result = nullptr);

private:
    bool Collect(BillEditResult &result);
    void Show();

    dlgOrder &mWin;
    OrderWindowHost &mHost;
    OrderHeaderFields &mHeader;
};
