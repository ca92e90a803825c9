#pragma once
// One icon in the desktop's notification area (the system tray) with its tip and the message its
// window receives when the mouse acts on it. Where the desktop has no notification area the icon
// is simply not shown: the calls report false and NotifyError is raised, and nothing is shown to
// the user.
//
// Nothing in the program shows a tray icon yet; windows that want one make an instance.

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>

class QWidget;

// What the notification area is told: the record of one icon.
struct NotifyIconData {
    static constexpr int kTipLength = 63; // characters of the tip that are kept
    int cbSize = 88;
    QPointer<QWidget> hWnd; // the window that receives the callback messages
    int uID = 1;
    int uFlags = 0;        // NIF_MESSAGE 1, NIF_ICON 2, NIF_TIP 4
    int uCallbackMessage = 0;
    QIcon hIcon;
    QString szTip;
};

class CSystrayIcon : public QObject
{
    Q_OBJECT
public:
    enum Message { NIM_ADD = 0, NIM_MODIFY = 1, NIM_DELETE = 2 };
    enum Flag { NIF_MESSAGE = 1, NIF_ICON = 2, NIF_TIP = 4 };
    // The notification area's one call: true when it took the record. `error` receives the
    // reason of a refusal.
    using NotifyCall = std::function<bool(int message, const NotifyIconData &data, int &error)>;

    explicit CSystrayIcon(QObject *parent = nullptr);
    // Takes a shown icon away.
    ~CSystrayIcon() override;

    // Fills the record; the icon counts as not shown, and changes update a shown icon from now on.
    int Initialize(QWidget *hWnd, const QIcon &hIcon, const QString &sTip, int uCallbackMessage);
    // Adds the icon unless it is shown; false when it was shown already or the area refused it.
    bool ShowIcon();
    // Removes the icon when it is shown; false when it was not shown or the area refused.
    bool HideIcon();
    // Sends the record to a shown icon; false when it is not shown or the area refused.
    bool Update();

    QIcon IconHandle() const { return m_data.hIcon; }
    void SetIconHandle(const QIcon &hIcon);
    QString TipText() const { return m_data.szTip; }
    // Keeps the first 63 characters.
    void SetTipText(const QString &sTip);
    int CallbackMessage() const { return m_data.uCallbackMessage; }
    void SetCallbackMessage(int uCallbackMessage);
    void SetUpdateOnChange(bool bUpdate) { m_updateOnChange = bUpdate; }
    bool Visible() const { return m_shown; }
    void SetVisible(bool bVisible);

    // The record as it stands (flags read 7 between calls).
    const NotifyIconData &Data() const { return m_data; }

    // Replaces the notification area (tests); an empty one restores the desktop's.
    void SetNotifyCall(NotifyCall call);

signals:
    // The notification area refused a call; the number says why.
    void NotifyError(int ErrorNumber);
    // The mouse acted on the shown icon: the window's callback message and what the mouse did.
    void Callback(int uCallbackMessage, QSystemTrayIcon::ActivationReason reason);

private:
    bool call(int message);
    // Sends one changed part of the record to a shown icon.
    void updatePart(int flag);
    bool desktopCall(int message, const NotifyIconData &data, int &error);

    NotifyIconData m_data;
    bool m_shown = false;
    bool m_updateOnChange = false;
    NotifyCall m_call;
    std::unique_ptr<QSystemTrayIcon> m_tray;
};
