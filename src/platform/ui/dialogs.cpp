/*
 * Asks the user for answers, files, folders and colours, and opens documents or starts programs.
 * Each such function first describes its request in a ShownDialog. If a TestScript is current, it
 * gets that record and supplies the answer, and no window appears or program starts; otherwise a
 * Qt dialog or system call does the work. A new dialog should keep this order, with the script
 * asked before any window is built. The application title is the one piece of state shared between
 * calls.
 */
#include "platform/ui/dialogs.h"

#include "platform/ui/test_script.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

namespace ui {

namespace {

QString &appTitle()
{
    static QString title;
    return title;
}

// Messages, input boxes and the colour dialog take their title from here; file and folder dialogs
// use the given title even when it is empty.
QString titleOrApp(const QString &title)
{
    return title.isEmpty() ? AppTitle() : title;
}

// Callers write line breaks as CR or CR LF; labels want LF.
QString displayText(QString text)
{
    // The pairs must go first: replacing single CRs before them would turn one CR LF into two line
    // feeds.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A dialog asking the user something shows the arrow even while the hourglass is on.
class ArrowWhileAsking
{
public:
    // Qt keeps override cursors on a stack, so the arrow is pushed over the hourglass and popped
    // afterwards. With no override active nothing is pushed, and the flag keeps the destructor
    // from popping what it did not push.
    ArrowWhileAsking() : m_active(QGuiApplication::overrideCursor() != nullptr)
    {
        if (m_active)
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~ArrowWhileAsking()
    {
        if (m_active)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would pop the cursor stack a second time.
    ArrowWhileAsking(const ArrowWhileAsking &) = delete;
    ArrowWhileAsking &operator=(const ArrowWhileAsking &) = delete;

private:
    bool m_active;
};

// "xls" and ".xls" both name the extension xls.
QString bareExt(QString ext)
{
    while (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    return ext;
}

QString withDefaultExt(const QString &fileName, const QString &defaultExt)
{
    const QString ext = bareExt(defaultExt);
    // The dot is looked for in the file name alone, not in its folder: with "xls",
    // "/data/v1.2/list" becomes "/data/v1.2/list.xls", while "list.csv" stays as it is. An empty
    // name means Cancel and must stay empty.
    if (fileName.isEmpty() || ext.isEmpty() || QFileInfo(fileName).fileName().contains(QLatin1Char('.')))
        return fileName;
    return fileName + QLatin1Char('.') + ext;
}

ShownDialog fileRequest(DialogKind kind, const QString &title, const QString &filter, const QString &initDir,
                        const QString &fileName, const QString &defaultExt)
{
    ShownDialog asked;
    asked.kind = kind;
    asked.title = title;
    asked.filter = filter;
    asked.dir = initDir;
    asked.text = fileName;
    asked.defaultExt = defaultExt;
    return asked;
}

// The chosen files, or nothing on Cancel.
QStringList askFiles(const ShownDialog &asked)
{
    // The script answers with an optional list; no value stands for Cancel and gives the same
    // empty list as the real dialog.
    if (TestScript *script = TestScript::current())
        return script->takeFiles(asked).value_or(QStringList());

    ArrowWhileAsking arrow;
    QFileDialog dialog(QApplication::activeWindow(), asked.title, asked.dir, ConvertFilter(asked.filter));
    if (asked.kind == DialogKind::SaveFile) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile); // the dialog itself asks before overwriting
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(asked.kind == DialogKind::OpenFiles ? QFileDialog::ExistingFiles
                                                               : QFileDialog::ExistingFile);
    }
    dialog.setDefaultSuffix(bareExt(asked.defaultExt));
    if (asked.kind == DialogKind::SaveFile) {
        // A name typed without an extension takes the one of the file type chosen in the dialog.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
            // Takes the first extension in the chosen filter: "Excel (*.xls *.xlsx)" gives "xls".
            // A filter of plain "*" does not match, so the suffix set before remains.
            static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
            const QRegularExpressionMatch m = pattern.match(filter);
            if (m.hasMatch())
                dialog.setDefaultSuffix(m.captured(1));
        });
    }
    if (!asked.text.isEmpty())
        dialog.selectFile(asked.text);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

// Cancel has no case of its own: it shares the default with NoButton, which QMessageBox gives for
// a button that is not one of its standard ones.
int resultOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return vbOK;
    case QMessageBox::Abort: return vbAbort;
    case QMessageBox::Retry: return vbRetry;
    case QMessageBox::Ignore: return vbIgnore;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    default: return vbCancel;
    }
}

// A text with a scheme is taken as a URL as it stands, anything else as a file, with relative
// paths resolved against the current directory. An empty text gives an empty URL, which
// ShellOpen() refuses.
QUrl shellUrl(const QString &fileOrUrl)
{
    // Two letters at least before the colon, so that a drive letter is no scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (fileOrUrl.isEmpty())
        return {};
    if (scheme.match(fileOrUrl).hasMatch())
        return QUrl(fileOrUrl);
    return QUrl::fromLocalFile(QFileInfo(fileOrUrl).absoluteFilePath());
}

} // namespace

void SetAppTitle(const QString &title)
{
    appTitle() = title;
}

QString AppTitle()
{
    return appTitle();
}

int MsgBox(const QString &prompt, int buttonsAndIcon, const QString &title)
{
    ShownDialog asked;
    asked.kind = DialogKind::Message;
    asked.prompt = prompt;
    asked.title = titleOrApp(title);
    // The low four bits choose the button set and bits 4 to 6 the icon. So 0x24 splits into set 4,
    // Yes and No, and icon 0x20.
    asked.buttons = buttonsAndIcon & 0x0F;
    asked.icon = buttonsAndIcon & 0x70;
    asked.defaultButton = (buttonsAndIcon & vbDefaultButton2) ? 2 : 1;
    if (TestScript *script = TestScript::current())
        return script->takeMessage(asked);

    // The position in this list is the button code from the caller, so the order must not change.
    static const QList<QList<QMessageBox::StandardButton>> sets{
        {QMessageBox::Ok},
        {QMessageBox::Ok, QMessageBox::Cancel},
        {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore},
        {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel},
        {QMessageBox::Yes, QMessageBox::No},
        {QMessageBox::Retry, QMessageBox::Cancel},
    };
    // Codes 6 to 15 pass the mask but have no set; they fall back to OK alone.
    const QList<QMessageBox::StandardButton> &set = sets.at(asked.buttons < sets.size() ? asked.buttons : 0);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (asked.icon) {
    case vbCritical: icon = QMessageBox::Critical; break;
    case vbQuestion: icon = QMessageBox::Question; break;
    case vbExclamation: icon = QMessageBox::Warning; break;
    case vbInformation: icon = QMessageBox::Information; break;
    default: break;
    }

    ArrowWhileAsking arrow;
    QMessageBox box(icon, asked.title, displayText(prompt), QMessageBox::NoButton, QApplication::activeWindow());
    // Without this Qt would guess the format, and a prompt holding tags could be shown as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    for (const QMessageBox::StandardButton b : set)
        box.addButton(b);
    // The default counts from 1 and is clamped to the set: asking for button 2 in a box with only
    // OK gives min(2, 1) - 1 = 0. The buttons must be added before this call.
    box.setDefaultButton(set.at(qMin<qsizetype>(asked.defaultButton, set.size()) - 1));
    // A short message must not cut the title off: the box is at least as wide as the title and
    // the title bar's buttons need.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        const int titleWidth = box.fontMetrics().horizontalAdvance(asked.title) + 160;
        // The spacer goes into a new row below the last one and spans all columns; with height 0
        // it only forces the width. The layout takes ownership of it.
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    box.exec();
    return resultOf(box.standardButton(box.clickedButton()));
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText, bool *cancelled)
{
    ShownDialog asked;
    asked.kind = DialogKind::Input;
    asked.prompt = prompt;
    asked.title = titleOrApp(title);
    asked.text = defaultText;

    // An optional keeps OK on an empty field apart from Cancel. Both return an empty text, so a
    // caller that needs the difference must pass `cancelled`.
    std::optional<QString> answer;
    if (TestScript *script = TestScript::current()) {
        answer = script->takeInput(asked);
    } else {
        ArrowWhileAsking arrow;
        QInputDialog dialog(QApplication::activeWindow());
        dialog.setWindowTitle(asked.title);
        dialog.setLabelText(displayText(prompt));
        dialog.setTextValue(defaultText);
        if (dialog.exec() == QDialog::Accepted)
            answer = dialog.textValue();
    }
    if (cancelled)
        *cancelled = !answer.has_value();
    return answer.value_or(QString());
}

bool PickColor(const QString &title, const QColor &initial, QColor &chosen)
{
    ShownDialog asked;
    asked.kind = DialogKind::Color;
    asked.title = titleOrApp(title);
    asked.color = initial;

    std::optional<QColor> answer;
    if (TestScript *script = TestScript::current()) {
        answer = script->takeColor(asked);
    } else {
        ArrowWhileAsking arrow;
        QColorDialog dialog(initial, QApplication::activeWindow());
        dialog.setWindowTitle(asked.title);
        if (dialog.exec() == QDialog::Accepted)
            answer = dialog.selectedColor();
    }
    // On Cancel or an invalid colour `chosen` keeps the value the caller had in it.
    if (!answer || !answer->isValid())
        return false;
    chosen = *answer;
    return true;
}

// Turns a "description|patterns|description|patterns" filter into Qt's form.
// "Excel|*.xls;*.xlsx|All|*.*" becomes "Excel (*.xls *.xlsx);;All (*)".
QString ConvertFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // A description without its pattern (an odd last part) is left out.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        QStringList patterns;
        for (const QString &p : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // "*.*" would match only names with a dot in Qt, so it becomes "*", which also shows
            // files without an extension.
            const QString pattern = p.trimmed();
            if (!pattern.isEmpty())
                patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
        }
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        // "Excel文件(*.xls;*.xlsx)" already lists its patterns; Qt's form lists them once.
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        // Only a closing bracket group with a "*" in it is cut off, so "Text (old)" keeps its
        // words. If nothing is left of the description, the pattern list stands alone.
        if (description.endsWith(QLatin1Char(')')) && open >= 0
            && description.indexOf(QLatin1Char('*'), open) >= 0)
            description = description.left(open).trimmed();
        const QString list = QLatin1Char('(') + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
        filters << (description.isEmpty() ? list : description + QLatin1Char(' ') + list);
    }
    return filters.join(QLatin1String(";;"));
}

QString GetOpenFile(const QString &title, const QString &filter, const QString &initDir, const QString &fileName,
                    const QString &defaultExt)
{
    // value(0) gives an empty text for an empty list, so Cancel needs no test of its own.
    return askFiles(fileRequest(DialogKind::OpenFile, title, filter, initDir, fileName, defaultExt))
        .value(0);
}

QStringList GetOpenFiles(const QString &title, const QString &filter, const QString &initDir,
                         const QString &fileName, const QString &defaultExt)
{
    return askFiles(fileRequest(DialogKind::OpenFiles, title, filter, initDir, fileName, defaultExt));
}

QString GetSaveFile(const QString &title, const QString &filter, const QString &initDir, const QString &fileName,
                    const QString &defaultExt)
{
    const QString chosen
        = askFiles(fileRequest(DialogKind::SaveFile, title, filter, initDir, fileName, defaultExt)).value(0);
    // The dialog adds its default suffix itself; this also completes a name that came from a test
    // script, where no dialog ran.
    return withDefaultExt(chosen, defaultExt);
}

QString BrowseFolder(const QString &title, const QString &startDir)
{
    ShownDialog asked;
    asked.kind = DialogKind::Folder;
    asked.title = title;
    asked.dir = startDir;
    if (TestScript *script = TestScript::current())
        return script->takeFolder(asked);

    ArrowWhileAsking arrow;
    // Cancel gives an empty text.
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, startDir);
}

bool ShellOpen(const QString &fileOrUrl)
{
    ShownDialog asked;
    asked.kind = DialogKind::Shell;
    asked.prompt = fileOrUrl;
    asked.url = shellUrl(fileOrUrl);
    if (TestScript *script = TestScript::current())
        return script->takeLaunch(asked);
    // The URL is checked first, so an empty or malformed one returns false without reaching the
    // desktop.
    return asked.url.isValid() && !asked.url.isEmpty() && QDesktopServices::openUrl(asked.url);
}

bool StartProgram(const QString &program, const QStringList &args, const QString &workDir)
{
    ShownDialog asked;
    asked.kind = DialogKind::Program;
    asked.prompt = program;
    asked.args = args;
    asked.dir = workDir;
    if (TestScript *script = TestScript::current())
        return script->takeLaunch(asked);
    // The program runs detached and outlives this one. True means that it was started; its later
    // exit code is not reported.
    return !program.isEmpty() && QProcess::startDetached(program, args, workDir);
}

void DoEvents()
{
    // Pending events are handled at once, so slots may run inside this call and callers must
    // expect their state to change. Without an application object there is no queue to serve.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace ui
