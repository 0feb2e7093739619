// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/folderlist.h"

#include "core/common/filelisting.h"
#include "core/common/pathjoin.h"
#include "platform/filesystem.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

namespace {

constexpr int PathRole = Qt::UserRole + 1;

QTreeWidgetItem *makeItem(const QByteArray &path, const QString &text, const QIcon &icon)
{
    auto *item = new QTreeWidgetItem({text});
    item->setIcon(0, icon);
    item->setData(0, PathRole, path);
    return item;
}

// Subfolders in the file list's natural order, each key built once; hidden ones only when
// hidden files are shown too. A folder marked system alone stays: it holds the user's files.
QList<ListedFile> sortedFolders(QList<ListedFile> folders, bool showHidden)
{
    return filterAndSort(std::move(folders), FilePattern(), showHidden, true);
}

} // namespace

FolderList::FolderList(const FileSystem &fileSystem, QWidget *parent)
    : QTreeWidget(parent), m_fileSystem(fileSystem)
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(10);
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(false);
    connect(this, &QTreeWidget::itemClicked, this, [this] { Q_EMIT folderClicked(); });
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { openItem(item); });
}

AppError FolderList::setFolder(const QByteArray &folder)
{
    if (folder == m_folder)
        return rebuild();
    m_folder = folder;
    FolderTable listing = m_fileSystem.listFileTable(folder);
    const AppError error = rebuild(SubfolderListing{std::move(listing.subfolders), listing.error});
    m_freshListing = std::move(listing);
    Q_EMIT folderChanged();
    m_freshListing.reset(); // only good for the reaction to this change
    return error;
}

std::optional<FolderTable> FolderList::takeFreshListing()
{
    std::optional<FolderTable> listing = std::move(m_freshListing);
    m_freshListing.reset();
    return listing;
}

AppError FolderList::refresh()
{
    return rebuild();
}

AppError FolderList::setShowHidden(bool show)
{
    m_showHidden = show;
    return rebuild();
}

QByteArray FolderList::highlightedFolder() const
{
    const QTreeWidgetItem *item = currentItem();
    return item ? item->data(0, PathRole).toByteArray() : m_folder;
}

AppError FolderList::rebuild(std::optional<SubfolderListing> subfolders)
{
    clear();
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem *parentItem = makeItem("/", QStringLiteral("/"), openIcon);
    addTopLevelItem(parentItem);
    QByteArray path = "/";
    for (const QByteArray &part : m_folder.split('/')) {
        if (part.isEmpty())
            continue;
        path = joinPath(path, part);
        auto *item = makeItem(path, QString::fromUtf8(part), openIcon);
        parentItem->addChild(item);
        parentItem = item;
    }
    SubfolderListing listing =
        subfolders ? std::move(*subfolders) : m_fileSystem.listSubfolders(m_folder);
    for (const ListedFile &sub : sortedFolders(std::move(listing.folders), m_showHidden))
        parentItem->addChild(makeItem(joinPath(m_folder, sub.name), sub.displayName, closedIcon));
    expandAll();
    setCurrentItem(parentItem);
    scrollToItem(parentItem);
    return listing.error;
}

void FolderList::openItem(QTreeWidgetItem *item)
{
    if (item)
        setFolder(item->data(0, PathRole).toByteArray());
}

void FolderList::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // The pop-up acts on the open folder: the press must not move the highlight.
        Q_EMIT menuRequested(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void FolderList::keyPressEvent(QKeyEvent *event)
{
    // Shift+F10 asks for the pop-up as the Menu key does.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        Q_EMIT menuRequested(keyboardMenuPosition());
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openItem(currentItem());
        return;
    }
    // Moving the highlight with the keyboard is a Click, as with the mouse.
    const QTreeWidgetItem *before = currentItem();
    QTreeWidget::keyPressEvent(event);
    if (currentItem() != before)
        Q_EMIT folderClicked();
}

void FolderList::contextMenuEvent(QContextMenuEvent *event)
{
    // The mouse's pop-up opens on the press; this one comes from the Menu key.
    if (event->reason() != QContextMenuEvent::Keyboard) {
        event->ignore();
        return;
    }
    event->accept();
    Q_EMIT menuRequested(keyboardMenuPosition());
}

QPoint FolderList::keyboardMenuPosition() const
{
    const QRect entry = visualRect(currentIndex()).intersected(viewport()->rect());
    return viewport()->mapToGlobal(entry.isEmpty() ? QPoint(0, 0) : entry.center());
}
