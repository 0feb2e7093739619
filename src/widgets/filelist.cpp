// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/filelist.h"

#include "platform/filesystem.h"
#include "widgets/filelistmodel.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

FileList::FileList(const FileSystem &fileSystem, QWidget *parent)
    : QListView(parent), m_fileSystem(fileSystem), m_model(new FileListModel(this))
{
    setModel(m_model);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true); // keeps 100,000 entries cheap to lay out
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

AppError FileList::read(const QByteArray &folder, const FilePattern &pattern, bool hidden,
                        bool system, std::optional<FolderTable> listing)
{
    if (!listing)
        listing = m_fileSystem.listFileTable(folder);
    // A folder that cannot be listed is shown empty: entries kept from another reading would be
    // acted on as if they were in this folder.
    m_model->setFiles(listing->error
                          ? FileTable()
                          : filterAndSort(std::move(listing->files), pattern, hidden, system));
    m_folder = folder;
    m_pattern = pattern;
    m_showHidden = hidden;
    m_showSystem = system;
    return listing->error;
}

AppError FileList::setFolder(const QByteArray &folder, std::optional<FolderTable> listing)
{
    return read(folder, m_pattern, m_showHidden, m_showSystem, std::move(listing));
}

bool FileList::setPattern(const QString &text, AppError *error)
{
    const FilePattern pattern(text);
    if (!pattern.isValid())
        return false;
    const AppError readError = read(m_folder, pattern, m_showHidden, m_showSystem);
    if (error)
        *error = readError;
    return !readError;
}

AppError FileList::setShowHiddenAndSystem(bool hidden, bool system)
{
    return read(m_folder, m_pattern, hidden, system);
}

AppError FileList::refresh()
{
    return read(m_folder, m_pattern, m_showHidden, m_showSystem);
}

int FileList::count() const
{
    return m_model->rowCount();
}

ListedFile FileList::entry(int row) const
{
    return m_model->files().file(row);
}

QByteArrayView FileList::entryName(int row) const
{
    return m_model->files().name(row);
}

const FileTable &FileList::entries() const
{
    return m_model->files();
}

QList<int> FileList::selectedRowsInOrder() const
{
    QList<int> rows;
    const QItemSelection selection = selectionModel()->selection();
    qsizetype count = 0;
    for (const QItemSelectionRange &range : selection)
        count += range.height();
    rows.reserve(count);
    for (const QItemSelectionRange &range : selection)
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.append(row);
    // Ranges selected in order, the usual case, need no sort.
    if (!std::is_sorted(rows.cbegin(), rows.cend()))
        std::sort(rows.begin(), rows.end());
    return rows;
}

QList<QByteArray> FileList::selectedNamesInOrder() const
{
    const QList<int> rows = selectedRowsInOrder();
    QList<QByteArray> names;
    names.reserve(rows.size());
    for (const int row : rows)
        names.append(entryName(row).toByteArray());
    return names;
}

int FileList::selectedCountFast() const
{
    int selected = 0;
    for (const QItemSelectionRange &range : selectionModel()->selection())
        selected += range.height();
    return selected;
}

int FileList::currentRow() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

void FileList::selectAllEntries()
{
    if (count() == 0)
        return;
    // One range: marking rows one by one is quadratic in Qt's selection model.
    const QItemSelection all(m_model->index(0), m_model->index(count() - 1));
    selectionModel()->select(all, QItemSelectionModel::ClearAndSelect);
}

void FileList::selectRow(int row, bool keepOthers)
{
    const auto command =
        keepOthers ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect;
    selectionModel()->setCurrentIndex(m_model->index(row), QItemSelectionModel::NoUpdate);
    selectionModel()->select(m_model->index(row), command);
}

// Qt moves the selection and the current entry in separate steps; the Click is raised once the
// whole user action is done, so the procedure sees both.
template <typename Handler> void FileList::userAction(Handler handler)
{
    ++m_userActionDepth;
    handler();
    --m_userActionDepth;
    if (m_userActionDepth == 0 && m_selectionChangedInAction) {
        m_selectionChangedInAction = false;
        Q_EMIT selectionClicked();
    }
}

void FileList::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // The pop-up acts on the selection as it is: the press must not change it.
        Q_EMIT menuRequested(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    userAction([&] { QListView::mousePressEvent(event); });
}

void FileList::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    userAction([&] { QListView::mouseReleaseEvent(event); });
}

void FileList::mouseMoveEvent(QMouseEvent *event)
{
    userAction([&] { QListView::mouseMoveEvent(event); });
}

void FileList::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    userAction([&] { QListView::mouseDoubleClickEvent(event); });
    if (indexAt(event->position().toPoint()).isValid())
        Q_EMIT entryDoubleClicked();
}

void FileList::keyPressEvent(QKeyEvent *event)
{
    // Shift+F10 asks for the pop-up as the Menu key does.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        Q_EMIT menuRequested(keyboardMenuPosition());
        return;
    }
    userAction([&] { QListView::keyPressEvent(event); });
}

void FileList::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QListView::selectionChanged(selected, deselected);
    if (m_userActionDepth > 0)
        m_selectionChangedInAction = true;
    else
        Q_EMIT selectionClicked();
}

void FileList::contextMenuEvent(QContextMenuEvent *event)
{
    // The mouse's pop-up opens on the press; this one comes from the Menu key.
    if (event->reason() != QContextMenuEvent::Keyboard) {
        event->ignore();
        return;
    }
    event->accept();
    Q_EMIT menuRequested(keyboardMenuPosition());
}

QPoint FileList::keyboardMenuPosition() const
{
    const QRect entry = visualRect(currentIndex()).intersected(viewport()->rect());
    return viewport()->mapToGlobal(entry.isEmpty() ? QPoint(0, 0) : entry.center());
}
