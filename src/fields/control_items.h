#pragma once
// The entry fields of one form: creates their widgets at run time inside the
// form's field frame, wraps each in a ControlItem and raises the events of all
// of them as its own, each with the item that fired.

#include <QObject>
#include <QWidget>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QList>
#include <array>

#include "fields/control_item.h"

class QPlainTextEdit;

class ControlItems : public QObject
{
    Q_OBJECT
public:
    explicit ControlItems(QObject *owner = nullptr);
    ~ControlItems() override;

    QPointer<QWidget> mForm;
    int RowHeight = 0;
    int Rows = 0;

    void SetForm(QWidget *frm, QWidget *frameP);
    // Takes the form's designed remark boxes "txtRemark_0" .. "txtRemark_<lCount-1>" and hides them.
    void SetRemarkTextBox(QWidget *frm, int lCount);
    QPlainTextEdit *txtRemark(int lIndex) const;
    QWidget *FrameParent() const { return mFrame; }
    int RemarkCount() const { return mRemarkCount; }

    ControlItem *Add(QWidget *ctrl, const QString &sKey, const QString &sFieldName, int lNotNull = 0,
                     int IsMul = 0, int lDateType = 0, int lCmbStyle = 0);
    ControlItem *AddEx(QWidget *ctrl, const QString &sKey, const QString &sFieldName);
    // Rectangle in twips. Returns the widget made (or the remark box handed out), or null.
    QWidget *AddCtrl(int iCtrlType, const QString &sCode, const QString &sCaption, int lLeft, int lTop,
                     int lWidth, int lHeight, int IsMul = 0, int lDataType = 0, int lNotNull = 0,
                     int lCmbStyle = 0);
    void Clear();
    // Removes the item's widget from the form, then the item. Throws VbError when absent.
    void RemoveCtrl(const QVariant &vntIndexKey);
    // By key (case-insensitive) or by position from 1; null when absent.
    ControlItem *Item(const QVariant &vntIndexKey) const;
    bool IsExist(const QString &sKey) const;
    void EnalbleAll(bool bEnable);
    void EnalbleByField(const QString &strFieldList, bool bEnable);
    bool Enalble() const { return mEnabled; }
    void LockAll(bool Block);
    ControlItem *GetItem(const QString &sFieldName) const;
    ControlItem *GetLableItem(const QString &sFieldName) const;
    QWidget *GetItemCtrl(const QString &sFieldName) const;
    void ClearText();
    void ClearCombox();
    void SetContainer(QWidget *frameP);
    void MoveStep(int lStep);
    int Count() const { return int(mColItems.size()); }
    // Throws VbError 5 when absent.
    void Remove(const QVariant &vntIndexKey);
    const QList<ControlItem *> &Items() const { return mColItems; }
    const QList<ControlItem *> &Labels() const { return mColLabels; }

signals:
    void Change(ControlItem *ctrlItem);
    void Validate(ControlItem *ctrlItem, bool &Cancel);
    void Click(ControlItem *ctrlItem);
    void GotFocus(ControlItem *ctrlItem);
    void LostFocus(ControlItem *ctrlItem);
    void KeyDown(ControlItem *ctrlItem, int &KeyCode, int &Shift);
    void KeyUp(ControlItem *ctrlItem, int &KeyCode, int &Shift);
    void KeyPress(ControlItem *ctrlItem, int &KeyAscii);
    void UpClick(ControlItem *ctrlItem);
    void DownClick(ControlItem *ctrlItem);

private:
    friend class ControlItem;
    void RaiseChange(ControlItem *c) { emit Change(c); }
    void RaiseValidate(ControlItem *c, bool &cancel) { emit Validate(c, cancel); }
    void RaiseClick(ControlItem *c) { emit Click(c); }
    void RaiseGotFocus(ControlItem *c) { emit GotFocus(c); }
    void RaiseLostFocus(ControlItem *c) { emit LostFocus(c); }
    void RaiseKeyDown(ControlItem *c, int &code, int &shift) { emit KeyDown(c, code, shift); }
    void RaiseKeyUp(ControlItem *c, int &code, int &shift) { emit KeyUp(c, code, shift); }
    void RaiseKeyPress(ControlItem *c, int &ascii) { emit KeyPress(c, ascii); }
    void RaiseUpClick(ControlItem *c) { emit UpClick(c); }
    void RaiseDownClick(ControlItem *c) { emit DownClick(c); }

    QWidget *host() const;
    bool nameUsed(const QString &name) const;
    QWidget *AddLable(const QString &sCode, const QString &sCaption);
    QWidget *AddTextBox(const QString &sName, const QString &sCode, int IsMul);
    QWidget *AddCommandButton(const QString &sName, const QString &sCaption);
    QWidget *AddUpDown(const QString &sName);
    QWidget *AddComboBox(const QString &sName);
    QWidget *AddCheckBox(const QString &sName, const QString &sCaption);
    QWidget *AddDTP(const QString &sName, int lDataType);
    int indexOfKey(const QList<ControlItem *> &list, const QString &key) const;
    void dropItem(int index);

    QList<ControlItem *> mColItems;
    QList<ControlItem *> mColLabels;
    QPointer<QWidget> mFrame;
    std::array<QPointer<QPlainTextEdit>, 11> mRemarks{};
    int mRemarkCount = 0;
    bool mEnabled = true;
};
