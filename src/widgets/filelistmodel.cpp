// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/filelistmodel.h"

int FileListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_files.size());
}

QVariant FileListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_files.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_files.at(index.row()).displayName;
    return {};
}

void FileListModel::setFiles(QList<ListedFile> files)
{
    beginResetModel();
    m_files = std::move(files);
    endResetModel();
}
