#pragma once

#include "app/filelist.h"
#include "app/form1ui.h"
#include "filecontent.h"
#include "support/form1fixture.h"

#include <QComboBox>
#include <QLineEdit>

#include <dirent.h>

#include <algorithm>

// The real window on a folder of test files, with helpers to select files by name, choose the
// modes and read back what the folder holds, by bytes.
struct RenameTestWindow : Form1Fixture
{
    TempFolder files;

    Form1Ui &ui() { return window->ui(); }

    void openFiles() { open(files.path()); }

    int rowOf(const QByteArray &name)
    {
        FileList *list = ui().File1;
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
            ui().File1->selectRow(row, !first);
            first = false;
        }
        return true;
    }

    void chooseNameMode(const QString &mode)
    {
        ui().Combo11->setCurrentIndex(ui().Combo11->findText(mode));
    }

    void chooseExtensionMode(const QString &mode)
    {
        ui().Combo12->setCurrentIndex(ui().Combo12->findText(mode));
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
