// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/browse/selection.h"

#include "core/common/attributetable.h"
#include "core/common/errorcatalogue.h"
#include "core/common/namesplit.h"
#include "core/common/pathjoin.h"
#include "core/common/picturename.h"
#include "core/common/previewplacement.h"
#include "core/common/statustexts.h"
#include "platform/filesystem.h"
#include "widgets/browsing.h"
#include "widgets/dialogs.h"
#include "widgets/filelist.h"
#include "widgets/folderlist.h"
#include "widgets/mainwindowcontrols.h"
#include "widgets/picturebox.h"
#include "widgets/picturefile.h"
#include "widgets/statuspanels.h"
#include "widgets/waitcursor.h"
#include "widgets/windowstate.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>

Selection::Selection(MainWindowControls &ui, WindowState &state, const FileSystem &fileSystem,
                     Dialogs &dialogs, Browsing &browsing)
    : m_ui(ui), m_state(state), m_fileSystem(fileSystem), m_dialogs(dialogs), m_browsing(browsing)
{
}

AppError Selection::showSelectionDetails()
{
    // Everything is cleared first, so an error part-way leaves blanks rather than the previous
    // selection's details.
    for (QCheckBox *box :
         {m_ui.hiddenBox, m_ui.archiveBox, m_ui.readOnlyBox, m_ui.normalBox, m_ui.systemBox})
        box->setChecked(false);
    m_ui.newNameText->clear();
    m_ui.newExtensionText->clear();
    // "1" stays as the first number unless exactly one entry is selected, in which case
    // fillNameBoxes clears it.
    m_ui.firstNumberText->setText(QStringLiteral("1"));
    m_ui.statusBar->setPanelText(5, QString());
    m_ui.previewBox->clearDrawing();
    WaitCursor wait;

    FileList *list = m_ui.fileList;
    const QList<int> rows = list->selectedRowsInOrder();
    m_state.visitIndex = list->count();
    // Without a focused entry, a single selected entry stands for the current one.
    int current = list->currentRow();
    if (current < 0 && rows.size() == 1)
        current = rows.first();
    // A default entry stands in when nothing is current, so currentFile is always a valid
    // reference; it is read only when current is 0 or more, which the single-row case guarantees.
    const ListedFile none;
    const ListedFile &currentFile = current >= 0 ? list->entry(current) : none;
    if (rows.size() == 1)
        fillNameBoxes(currentFile.displayName);
    // The selection's totals come first; an error there skips the single-file details and the
    // preview.
    if (const AppError error = describeSelection(rows))
        return error;
    if (rows.size() == 1)
        if (const AppError error = describeSingleFile(currentFile.name))
            return error;
    // The preview follows the current entry, also when several entries are selected, and only for
    // a name that isPreviewPictureName accepts.
    if (m_ui.previewEnabled->isChecked() && current >= 0 &&
        isPreviewPictureName(currentFile.displayName))
        return drawPreview(currentFile.name);
    return {};
}

void Selection::fillNameBoxes(const QString &name)
{
    const NameParts parts = splitName(name);
    m_ui.newNameText->setText(parts.base);
    m_ui.newExtensionText->setText(parts.extension);
    m_ui.firstNumberText->clear();
}

// The selected size, the two flags and panels 3 and 4.
AppError Selection::describeSelection(const QList<int> &rows)
{
    FileList *list = m_ui.fileList;
    QList<QByteArray> names;
    names.reserve(rows.size());
    // Borrowed from the list, which is not read again before the sum is made: no copy of a
    // million names. Each is followed by a NUL in the list's block, as the system calls need.
    for (int row : rows) {
        const QByteArrayView name = list->entryName(row);
        names.append(QByteArray::fromRawData(name.data(), name.size()));
    }
    qint64 total = 0;
    // The sum is taken over the borrowed names in the shown folder; an error returns before any
    // flag or panel changes.
    if (const AppError error = m_fileSystem.totalSize(m_ui.shownFolder(), names, &total))
        return error;
    // An empty selection leaves oneSelected as it was, and only anySelected drops to false; one
    // row sets oneSelected to true, two or more set it to false.
    if (rows.size() == 1)
        m_state.oneSelected = true;
    else if (rows.size() > 1)
        m_state.oneSelected = false;
    m_state.anySelected = !rows.isEmpty();
    m_ui.statusBar->setPanelText(3, StatusTexts::selectedSize(total));
    m_ui.statusBar->setPanelText(4, StatusTexts::selectionCount(rows.size(), list->count()));
    return {};
}

AppError Selection::describeSingleFile(const QByteArray &name)
{
    FileDetails details;
    if (const AppError error =
            m_fileSystem.fileDetails(joinPath(m_ui.shownFolder(), name), &details))
        return error;
    // boxesForAttributes decides each box from the attribute word, and all five are set, so none
    // keeps an earlier value.
    const AttributeBoxes boxes = boxesForAttributes(details.attributes);
    m_ui.hiddenBox->setChecked(boxes.hidden);
    m_ui.archiveBox->setChecked(boxes.archive);
    m_ui.readOnlyBox->setChecked(boxes.readOnly);
    m_ui.normalBox->setChecked(boxes.normal);
    m_ui.systemBox->setChecked(boxes.system);
    // Panel 5 shows the last write time in the system locale.
    m_ui.statusBar->setPanelText(5,
                                 StatusTexts::fileDateTime(details.lastWrite, QLocale::system()));
    return {};
}

AppError Selection::drawPreview(const QByteArray &name)
{
    const QSize box = m_ui.previewBox->innerSize();
    PlacedPicture picture;
    // The picture is read with a placement callback that fits its natural size into the box's
    // inner size; the result carries the image and the rectangle to draw it in.
    if (const AppError error = readPlacedPicture(
            m_fileSystem, joinPath(m_ui.shownFolder(), name),
            [box](const QSizeF &natural) { return placePicture(natural, QSizeF(box)); }, &picture))
        return error;
    QPixmap canvas(box);
    // The canvas is filled with the box's background first, so a null image still replaces the old
    // drawing with an empty one.
    canvas.fill(m_ui.previewBox->palette().color(QPalette::Window));
    if (!picture.image.isNull()) {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(picture.target, picture.image);
    }
    m_ui.previewBox->setDrawing(canvas);
    return {};
}

void Selection::runSelectionDetails()
{
    // showSelectionDetails's own hourglass is over once it returns, also on an error.
    if (const AppError error = showSelectionDetails())
        m_dialogs.reportError(error);
}

void Selection::fileClick()
{
    // A click describes the selection only while detailsOnClick is 1.
    if (m_state.detailsOnClick == 1)
        runSelectionDetails();
}

void Selection::selectAll()
{
    // Nothing happens while visitIndex is 0 or less, as toggleHiddenFiles leaves it.
    if (m_state.visitIndex <= 0)
        return;
    // detailsOnClick is 0 while every entry is selected, so fileClick does nothing if it is called
    // meanwhile; the details are then worked out once.
    m_state.detailsOnClick = 0;
    m_ui.fileList->selectAllEntries();
    m_state.detailsOnClick = 1;
    runSelectionDetails();
}

void Selection::deselect()
{
    // The list is read again before the tooltip and details are reset, and an error is reported
    // only after both.
    const AppError error = m_browsing.relist();
    m_browsing.setSourceToolTip();
    m_browsing.clearSelectionDetails();
    if (error)
        m_dialogs.reportError(error);
}
