// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "filecontent.h"
#include "support/mainwindowfixture.h"
#include "widgets/filelist.h"
#include "widgets/mainwindowcontrols.h"

#include <QComboBox>
#include <QLineEdit>

#include <dirent.h>

#include <algorithm>

// The real window on a folder of test files, with helpers to select files by name, choose the
// modes and read back what the folder holds, by bytes.
struct RenameTestWindow : MainWindowFixture
{
    TempFolder files;

    MainWindowControls &ui() { return window->ui(); }
    WindowState &state() { return window->state(); }

    void openFiles() { open(files.path()); }

    int rowOf(const QByteArray &name)
    {
        FileList *list = ui().fileList;
        for (int row = 0; row < list->count(); ++row)
            if (list->entry(row).name == name)
                return row;
        return -1;
    }

    // Selects the named files (each marking runs the selection details, as a Ctrl+click does).
    bool select(const QList<QByteArray> &names)
    {
        bool first = true;
        for (const QByteArray &name : names) {
            const int row = rowOf(name);
            if (row < 0)
                return false;
            ui().fileList->selectRow(row, !first);
            first = false;
        }
        return true;
    }

    void chooseNameMode(const QString &mode)
    {
        ui().nameModeList->setCurrentIndex(ui().nameModeList->findText(mode));
    }

    void chooseExtensionMode(const QString &mode)
    {
        ui().extensionModeList->setCurrentIndex(ui().extensionModeList->findText(mode));
    }

    // The names in the folder, sorted by bytes.
    QList<QByteArray> namesOnDisk() const
    {
        QList<QByteArray> names;
        DIR *dir = ::opendir(files.path().constData());
        while (const dirent *entry = dir ? ::readdir(dir) : nullptr)
            if (entry->d_type != DT_DIR)
                names.append(QByteArray(entry->d_name));
        if (dir)
            ::closedir(dir);
        std::sort(names.begin(), names.end());
        return names;
    }

    QByteArray contentOf(const QByteArray &name) const { return fileContent(files.filePath(name)); }
};
