#pragma once
// The record photo of the list window: a newly chosen picture replaces the owner's photo row and
// is drawn into the photo box, whose "path" property then names the file for opening it.

#include <QString>

class DbTool;
class QLabel;

namespace mdlDraw {

// Asks for the picture ("选用图片文件"), stores it as the only row of `ownerID` in `table` (one
// transaction) and shows it in `box`. False when cancelled or refused (the reason shown).
bool SetObjPic(QLabel &box, DbTool &db, const QString &table, const QString &contentColumn, const QString &objColumn,
               qint64 ownerID);

} // namespace mdlDraw
