#pragma once
// One column of a grid layout, as a GridDisp row describes it.

#include <QString>

struct clsGridCol {
    QString Key;
    QString name; // never filled
    QString Caption;
    int Width = 0; // twips
    int DataType = 0;
    int Alignment = 0;
    QString Format;
    bool Hidden = false;
    int OrderNo = 0; // never filled
    int SqlNo = 0;
    int SQLFlag = 0;
    int FlagC = 0; // never filled
};
