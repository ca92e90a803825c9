/*
 * Keeps the record of one notification-area icon and turns changes to it into add, modify and
 * delete messages. Each message passes through call, which hands it to a replacement function if
 * one is set and otherwise to desktopCall, and emits NotifyError on a refusal. ShowIcon and
 * HideIcon change the shown flag only after the message was accepted. The setters send nothing
 * until Initialize or SetUpdateOnChange turns updating on.
 */
#include "shell/systray_icon.h"

#include <QWidget>

namespace {
constexpr int kAllFlags = CSystrayIcon::NIF_MESSAGE | CSystrayIcon::NIF_ICON | CSystrayIcon::NIF_TIP;
// The reason given when the desktop has no notification area.
constexpr int kNoNotificationArea = 1;
} // namespace

CSystrayIcon::CSystrayIcon(QObject *parent) : QObject(parent)
{
    m_data.uFlags = kAllFlags;
}

CSystrayIcon::~CSystrayIcon()
{
    HideIcon();
}

int CSystrayIcon::Initialize(QWidget *hWnd, const QIcon &hIcon, const QString &sTip, int uCallbackMessage)
{
    m_data.cbSize = 88;
    m_data.hWnd = hWnd;
    m_data.uID = 1;
    m_data.uFlags = kAllFlags;
    m_data.uCallbackMessage = uCallbackMessage;
    m_data.hIcon = hIcon;
    m_data.szTip = sTip.left(NotifyIconData::kTipLength);
    m_shown = false;
    m_updateOnChange = true;
    return 0;
}

bool CSystrayIcon::call(int message)
{
    int error = 0;
    const bool ok = m_call ? m_call(message, m_data, error) : desktopCall(message, m_data, error);
    if (!ok)
        emit NotifyError(error);
    return ok;
}

bool CSystrayIcon::ShowIcon()
{
    if (m_shown)
        return false;
    const bool ok = call(NIM_ADD);
    if (ok)
        m_shown = true;
    return ok;
}

bool CSystrayIcon::HideIcon()
{
    if (!m_shown)
        return false;
    const bool ok = call(NIM_DELETE);
    if (ok)
        m_shown = false;
    return ok;
}

bool CSystrayIcon::Update()
{
    // A hidden icon sends no message, so it raises no NotifyError either.
    return m_shown && call(NIM_MODIFY);
}

void CSystrayIcon::updatePart(int flag)
{
    if (!m_updateOnChange)
        return;
    // The flags are narrowed for one message, so that a new tip (flag 4) does not set the icon
    // again, and then go back to 7.
    m_data.uFlags = flag;
    Update();
    m_data.uFlags = kAllFlags;
}

void CSystrayIcon::SetIconHandle(const QIcon &hIcon)
{
    m_data.hIcon = hIcon;
    updatePart(NIF_ICON);
}

void CSystrayIcon::SetTipText(const QString &sTip)
{
    m_data.szTip = sTip.left(NotifyIconData::kTipLength);
    updatePart(NIF_TIP);
}

void CSystrayIcon::SetCallbackMessage(int uCallbackMessage)
{
    m_data.uCallbackMessage = uCallbackMessage;
    updatePart(NIF_MESSAGE);
}

void CSystrayIcon::SetVisible(bool bVisible)
{
    if (bVisible)
        ShowIcon();
    else
        HideIcon();
}

void CSystrayIcon::SetNotifyCall(NotifyCall call)
{
    m_call = std::move(call);
}

bool CSystrayIcon::desktopCall(int message, const NotifyIconData &data, int &error)
{
    switch (message) {
    case NIM_ADD:
        if (!QSystemTrayIcon::isSystemTrayAvailable()) {
            error = kNoNotificationArea;
            return false;
        }
        m_tray = std::make_unique<QSystemTrayIcon>(data.hIcon);
        m_tray->setToolTip(data.szTip);
        // The handler reads the number from m_data at the time of the click, so a changed callback
        // message works without a new connection and NIM_MODIFY has nothing to do for NIF_MESSAGE.
        connect(m_tray.get(), &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) { emit Callback(m_data.uCallbackMessage, reason); });
        m_tray->show();
        return true;
    case NIM_MODIFY:
        // An icon that was added through a replacement function has no tray object here, so
        // changing it is refused.
        if (!m_tray) {
            error = kNoNotificationArea;
            return false;
        }
        if (data.uFlags & NIF_ICON)
            m_tray->setIcon(data.hIcon);
        if (data.uFlags & NIF_TIP)
            m_tray->setToolTip(data.szTip);
        return true;
    case NIM_DELETE:
        // Destroying the tray object takes the icon away; this also succeeds when there is none.
        m_tray.reset();
        return true;
    default:
        return false;
    }
}
