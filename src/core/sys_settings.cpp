/*
 * Fills the program-settings globals from the settings store, one key at a time with a default for
 * each, and creates the working folders between the reads. The order of steps matters twice over:
 * each path's default is built from paths settled just before it, and folders are made one level
 * at a time, so a parent has to exist before its children. A small local loader does the
 * conversions and remembers the latest failure, so one bad value or folder does not stop the rest
 * of the load.
 */
#include "core/sys_settings.h"

#include "core/default_printer.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/machine_info.h"
#include "core/mdl_reg.h"
#include "platform/sys/runtime.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <limits>

namespace mdlSystem {

namespace {

// Each step runs on after a failure; the last failure is what gets logged at the end.
class SettingsLoad
{
public:
    QString text(const QString &key, const QVariant &dft)
    {
        return mdlReg::GetRegSetting(key, dft).toString();
    }

    // A whole number: the text must be a number as a whole; otherwise the global keeps its value.
    void whole(const QString &key, const QVariant &dft, int &global)
    {
        bool ok = false;
        const double value = text(key, dft).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(value)) {
            fail(13, QStringLiteral("Type mismatch"));
            return;
        }
        store(value, global);
    }

    // The number the text begins with (0 when none).
    void leading(const QString &key, const QVariant &dft, int &global)
    {
        // Unlike whole(), this cannot end in a type mismatch: "3 days" stores 3, and a text
        // without a leading number overwrites the global with 0. Only a value out of range leaves
        // the global alone.
        store(vb::Val(text(key, dft)), global);
    }

    // Makes one folder level; a missing parent makes it fail, as it would by hand.
    void makeFolder(const QString &path)
    {
        // A folder that is already there is no failure, so repeated loads stay silent.
        if (QFileInfo(path).isDir())
            return;
        if (path.isEmpty() || !QDir().mkdir(path)) {
            // Tells the two causes apart after the fact: for "/a/b", a missing "/a" gives 76,
            // while an existing "/a" that refuses the new folder gives 75.
            const bool parentMissing = !QFileInfo(QFileInfo(path).path()).isDir();
            fail(parentMissing ? 76 : 75,
                 parentMissing ? QStringLiteral("Path not found") : QStringLiteral("Path/File access error"));
        }
    }

    // Called after a batch of reads; writes at most one log entry, however many steps failed
    // before it.
    void logIfFailed() const
    {
        if (mNumber != 0)
            mdlFile::WriteErrLog(QStringLiteral("mdlMain."), QStringLiteral("LoadSysSetting"), QString(), mNumber,
                                 mText);
    }

private:
    void store(double value, int &global)
    {
        // The range is checked on the 64-bit value before narrowing to int: 3000000000 is recorded
        // as error 6 and the global keeps its value, where a plain cast would store a wrong
        // number.
        const qint64 rounded = vb::CLng(value);
        if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max()) {
            fail(6, QStringLiteral("Overflow"));
            return;
        }
        global = int(rounded);
    }

    // Overwrites whatever was recorded before, which is what makes the last failure the one that
    // is logged.
    void fail(int number, const QString &text)
    {
        mNumber = number;
        mText = text;
    }

    // 0 stands for "nothing failed", so every call of fail() has to pass a nonzero number.
    int mNumber = 0;
    QString mText;
};

} // namespace

// Can be run again in the same session: the globals still hold the earlier load's values, which
// serve as the fallback for unreadable numbers and for the working folder.
void LoadSysSetting()
{
    SettingsLoad load;
    // Appended to the reminder keys so that each edition keeps its own values: with glngSoftID 3
    // the key read is "RemindMinutes3". The other keys are shared by the editions.
    const QString edition = QString::number(glngSoftID);
    // The company folder lies in the user's home folder, which is always writable.
    const QString drive = QDir::homePath();
    const QString corpFolder = drive + QLatin1Char('/') + gstrCorpName;
    const QString programFolder = App::Path();

    load.whole(QStringLiteral("RemindMinutes") + edition, 10, glngRemindMinutes);
    load.whole(QStringLiteral("ShowRemind") + edition, 0, glngShowRemind);
    load.whole(QStringLiteral("ShowRemindMinutesFlag") + edition, 0, glngShowRemindMinutesFlag);
    load.whole(QStringLiteral("ShowSysIcon"), 1, glngShowSysIcon);
    load.whole(QStringLiteral("KeyDownAppend"), 0, glngKeyDownAppend);
    load.whole(QStringLiteral("KeyEnter"), 0, glngKeyEnter);
    load.whole(QStringLiteral("SkinType"), IsWow64() ? 2 : 0, glngSkinType);
    load.whole(QStringLiteral("SkinFile"), 0, glngSkinFile);
    gstrSkinColor = load.text(QStringLiteral("SkinColor"), QStringLiteral("Blue"));
    gstrSkinFontSize = load.text(QStringLiteral("SkinFontSize"), QStringLiteral("NormalSize"));
    gstrSysFontSize = load.text(QStringLiteral("SysFontSize"), QStringLiteral("NormalSize"));
    load.whole(QStringLiteral("SkinSaveToolBar"), QStringLiteral("0"), glngSkinSaveToolBar);
    load.whole(QStringLiteral("VisualTheme"), 2, glngVisualTheme);
    load.whole(QStringLiteral("ShowIconSize"), 1, glngShowIconSize);

    // A company folder that had to be made again keeps the working folder of an earlier load.
    const QString corpSetting = load.text(QStringLiteral("DftPathCorp"), corpFolder);
    // Has to come before "DftPathWork" is read below: the path saved here is the one that read is
    // meant to find. Without an earlier load gstrDftPathWork is empty and nothing is saved.
    if (!QFileInfo(corpSetting).isDir()) {
        load.makeFolder(corpSetting);
        if (!gstrDftPathWork.isEmpty() && QFileInfo(gstrDftPathWork).isDir())
            mdlReg::SaveRegSetting(QStringLiteral("DftPathWork"), gstrDftPathWork);
    }
    // Needed even when the stored company folder lies elsewhere, because the default working
    // folder is a child of this one and could not be made without it.
    load.makeFolder(corpFolder);

    gstrDftPathWork = load.text(QStringLiteral("DftPathWork"), corpFolder + QLatin1Char('/') + gstrAppTitle);
    load.makeFolder(gstrDftPathWork);
    load.makeFolder(gstrDftPathWork + QStringLiteral("/Data"));
    // The default follows the working folder just read: with "/home/u/w" it is "/home/u/w/Image".
    // A stored path may point anywhere, but its parent must exist for the folder to be made. The
    // three paths below work the same way.
    gstrDftPathPhoto = load.text(QStringLiteral("DftPathPhoto"), gstrDftPathWork + QStringLiteral("/Image"));
    load.makeFolder(gstrDftPathPhoto);
    gstrDftPathMtl = load.text(QStringLiteral("DftPathMtl"), gstrDftPathWork + QStringLiteral("/Price"));
    load.makeFolder(gstrDftPathMtl);
    gstrDftPathOutput = load.text(QStringLiteral("DftPathOutput"), gstrDftPathWork + QStringLiteral("/Output"));
    load.makeFolder(gstrDftPathOutput);
    gstrDftPathBackup = load.text(QStringLiteral("DftPathBackup"), gstrDftPathWork + QStringLiteral("/Backup"));
    load.makeFolder(gstrDftPathBackup);

    // The error log's folder is always made; a stored log folder elsewhere is taken as it is.
    const QString logFolder = programFolder + QStringLiteral("/Log");
    load.makeFolder(logFolder);
    gstrDftPathLog = load.text(QStringLiteral("DftPathLog"), logFolder);
    gstrDftPathRpt = load.text(QStringLiteral("DftPathRpt"), programFolder + QStringLiteral("/Report"));

    load.whole(QStringLiteral("ShowHideRpt"), 0, glngShowHideRpt);
    load.whole(QStringLiteral("PrintByType"), 0, glngPrintByType);
    load.whole(QStringLiteral("PrintAfter"), 0, glngPrintAfter);
    // Asked once and used as the default for both printer names, so they agree until one is stored
    // separately.
    const QString printer = GetDftPrintName();
    gstrPrinterDftNamePre = load.text(QStringLiteral("PrinterDftNamePre"), printer);
    gstrPrinterDftNameAfter = load.text(QStringLiteral("PrinterDftNameAfter"), printer);
    load.leading(QStringLiteral("AutoLog"), 1, glngAutoLog);
    gstrDftCK = load.text(QStringLiteral("DftCK"), QString());
    gstrCurDept = load.text(QStringLiteral("CurDept"), QString());
    load.whole(QStringLiteral("AutoCKTip"), 1, glngAutoCKTip);
    load.leading(QStringLiteral("AutoCalcCMtlAmount"), 0, glngAutoCalcCMtlAmount);
    load.leading(QStringLiteral("DftPriceType"), 0, glngDftPriceType);
    load.leading(QStringLiteral("UseFZUnit"), 0, glngUseFZUnit);

    load.logIfFailed();

    load.whole(QStringLiteral("ImgBrowMode"), QStringLiteral("1"), glngImgBrowMode);
}

} // namespace mdlSystem
