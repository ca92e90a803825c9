#pragma once
// One entry field of a record form behind a single interface, whatever kind of
// widget stands behind it. The collection (ControlItems) makes every item and
// relays the events of the wrapped widget to the form.

#include <QObject>
#include <QWidget>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QWidget;
class ControlItems;

namespace CtrlType {
enum : int { Label = -1, TextBox = 0, ComboBox = 1, DatePicker = 2, CheckBox = 3, Button = 4,
             PictureBox = 5, UpDown = 6, None = -99 };
}

class ControlItem : public QObject
{
    Q_OBJECT
public:
    explicit ControlItem(ControlItems *parnt);

    QPointer<QWidget> mCtrl;
    QString Key;
    QString FieldName;
    int ControlType = CtrlType::None;
    bool IsLoadList = false;
    int DateType = 0;
    int NotNull = 0;
    int IsMul = 0;
    int CmbStyle = 0;
    QPointer<QPlainTextEdit> txtBoxMul;
    QPointer<QLineEdit> txtBox;
    QPointer<QComboBox> cmbBox;
    QPointer<QDateTimeEdit> dtp;
    QPointer<QPushButton> cmdButton;
    QPointer<QWidget> picBox;
    QPointer<QCheckBox> chkBox;
    QPointer<QSpinBox> updDown;
    // Where the field stands on its form, in twips; the widget's pixels follow from it.
    QRect TwipsRect;

    void Init(QWidget *ctl, ControlItems *parnt);
    void SetContainer(QWidget *frame);

    QString Text() const;
    void SetText(const QString &text);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);
    QVariant Value() const;
    void SetValue(const QVariant &value);
    QString Tag() const;
    void SetTag(const QString &tag);
    void SetFocus();
    void MoveStep(int lHeight);
    // Places the widget at a rectangle given in twips (converted to pixels once here).
    // ownHeight: the widget keeps its own height (combo and check boxes).
    void PlaceTwips(const QRect &twips, bool ownHeight = false);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectEvents();
    QPointer<ControlItems> mParent;
    int mUpDownLast = 0;
    bool mOwnHeight = false;
};
