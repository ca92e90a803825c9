#pragma once
// The goods codes a message names: the first kNamed as they came, then only their count, so that a
// file of a million unknown codes gives a message a window can show.

#include <QString>
#include <QStringList>

namespace mdlMtl {

class NamedCodes
{
public:
    static constexpr int kNamed = 100;

    void add(const QString &code)
    {
        if (mFirst.size() < kNamed)
            mFirst << code;
        ++mCount;
    }
    bool isEmpty() const { return mCount == 0; }
    // "A,B,C", or with more than kNamed codes "A,B,…,Z等共N个".
    QString text() const;

private:
    QStringList mFirst;
    qsizetype mCount = 0;
};

// What an import of goods lines says: the lines imported, the codes no goods has and the codes
// refused as already there.
QString ImportedLinesSummary(qsizetype imported, const NamedCodes &absent, const NamedCodes &repeated);

} // namespace mdlMtl
