#pragma once
// A list window's set-up calls that do nothing, for fakes that write down only some of them.

#include "shell/list_target.h"

class QuietListTarget : public ListTarget
{
public:
    void Init(int, QWidget *) override {}
    void InitEx(int, const QString &, QWidget *) override {}
    void SetShowProp(bool) override {}
    void SetShowNav(bool) override {}
    void SetShowTree(int) override {}
    void SetPropID(int) override {}
    void SetAuthState(int) override {}
    void SetAuthAuthBatch(int) override {}
    void SetBrowState(int) override {}
    void SetSqlCont(const QString &) override {}
    void SetSqlCont(const SqlCondition &) override {}
    void SetLoadAll(int) override {}
    void SetHideToolBar(int) override {}
    void SetMulInsert(int) override {}
    void SetParm(const QString &) override {}
};
