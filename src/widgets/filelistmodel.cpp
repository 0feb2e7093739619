// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/filelistmodel.h"

int FileListModel::rowCount(const QModelIndex &parent) const
{
    // Rows exist only under the invisible root, so a valid parent gets none and views build no
    // tree.
    return parent.isValid() ? 0 : int(m_files.size());
}

QVariant FileListModel::data(const QModelIndex &index, int role) const
{
    // An index past the table's end gets no data.
    if (!index.isValid() || index.row() >= m_files.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_files.displayName(index.row());
    return {};
}

void FileListModel::setFiles(FileTable files)
{
    // The reset makes views drop every index and the selection, so a new table starts with nothing
    // selected.
    beginResetModel();
    m_files = std::move(files);
    endResetModel();
}
