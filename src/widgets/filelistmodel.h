// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/filetable.h"

#include <QAbstractListModel>

// The entries of a file list, packed: a million names cost a few allocations, and the text
// of a row is made when it is drawn.
class FileListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    void setFiles(FileTable files);
    const FileTable &files() const { return m_files; }

private:
    FileTable m_files;
};
