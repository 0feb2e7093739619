// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/filelisting.h"

#include <QAbstractListModel>

// The entries of a file list; one flat list so that 100,000 names cost one allocation each.
class FileListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    void setFiles(QList<ListedFile> files);
    const QList<ListedFile> &files() const { return m_files; }

private:
    QList<ListedFile> m_files;
};
