#pragma once
// A class of known size for the member count: 9 members.

class Sample : public Base
{
    Q_OBJECT
public:
    explicit Sample(int a = 0, const QString &b = {});
    ~Sample() override;
    int Size() const { return mItems.size(); } // one member; "{ ; }" in a comment is no body
    void Take(std::function<void(int)> f = [](int) { ; });
    friend class Helper;
    using Base::Base;

public slots:
    void Changed();

private:
    /* void notAMember(); */
    QList<int> mItems;
    QWidget *mBoxes[2] = {};
    int mCount{0};
    QString mName = QStringLiteral("x");
};
