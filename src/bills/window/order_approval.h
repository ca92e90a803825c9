#pragma once
// A bill put before other people from its window: review opinions ("评审", kept beside the lines
// in the approval pane), and the approval flow. A window opened for one approval step of its bill
// records the approver's result; otherwise the "Auth" button submits the bill to a flow the user
// chooses. Either way the bill is saved first, the step is recorded by the workflow and the window
// closes. The workflow decides and says why it refuses; this panel shows it. The bill window owns
// the panel (as its Qt child) and finds it with Of().

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class dlgOrder;

class OrderApproval : public QObject
{
public:
    // Adds the "Auth" button beside "Audit" and the "评审" entry of the audit button's menu.
    explicit OrderApproval(dlgOrder &window);
    static OrderApproval *Of(const dlgOrder &window);

    // The window is opened on a bill with operation `operType`: 5 serves one approval step.
    void Init(int operType);
    // 1 when the opener asks for approval: a bill already past its flow's first step is not
    // submitted again.
    void SetNeedAuth(int needAuth) { mNeedAuth = needAuth; }
    int AuthMode() const { return mAuthMode; }
    int NeedAuth() const { return mNeedAuth; }

    // 2 adds an opinion of the signed-in user; any other value changes the user's own opinion in
    // the current row of the approval pane.
    void ProcAuth(int lngAuthType);
    // Submits the bill (submission mode) or records the approver's result (approval-step mode).
    void SaveAuthInfo();

private:
    // A double click on an opinion of an approval bill changes it, as its menu entry "修改" does.
    void grdDetail_DblClick();
    // The buttons as the kind, the mode and the shown bill allow; the bill's step as shown.
    void showState();
    // The window's bill as stored: the approval columns and the step of its flow.
    void readStep();

    dlgOrder &mWin;
    QAction *mAuth = nullptr;
    QMenu *mAuditMenu = nullptr;
    int mAuthMode = 0;
    int mNeedAuth = 0;
    // The flow step of the bill when it was shown (-1 none): a step taken meanwhile by another
    // approver refuses this one.
    int mShownStep = -1;
    qint64 mShownID = 0;
    QString mAuthStatus;
};
