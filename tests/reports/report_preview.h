#pragma once
// A report window's result as the user sees it: the window saved as a picture when the run asks
// for screenshots (VIREL_SCREENSHOT_DIR), then its print preview opened through the toolbar.
#include "printing/frm_preview.h"
#include "reports/window/frm_report.h"

#include <QCoreApplication>
#include <QString>

#include <gtest/gtest.h>

// The preview window, loaded; nullptr (with a test failure) when none opened.
inline frmPreview *ShootAndPreview(frmReport &w, int id)
{
    const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QCoreApplication::processEvents();
        w.grab().save(dir + QStringLiteral("/report_%1.png").arg(id));
    }
    w.tbrTop_ButtonClick(QStringLiteral("PrintPreview"));
    auto *preview = w.findChild<frmPreview *>();
    if (!preview) {
        ADD_FAILURE() << "no preview of report " << id;
        return nullptr;
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(preview->Loaded());
    return preview;
}

// Saves the preview as a picture when the run asks for screenshots.
inline void ShootPreview(frmPreview &preview, int id)
{
    if (const QString dir = qEnvironmentVariable("VIREL_SCREENSHOT_DIR"); !dir.isEmpty())
        preview.grab().save(dir + QStringLiteral("/report_%1_preview.png").arg(id));
}
