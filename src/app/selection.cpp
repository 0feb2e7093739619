/*
 * Fills the window's detail controls from File1's selection. selct clears the name boxes,
 * attribute boxes, panel 5 and the preview, then runs describeSelection, describeSingleFile only
 * for exactly one selected row, and drawPreview when Check7 is checked and the current entry is a
 * preview picture, stopping at the first error. runSelct reports that error through Dialogs. The
 * shared StateRecord field suivi gates fileClick, and compteur, set to File1's entry count here,
 * gates selectAll.
 */
#include "app/selection.h"

#include "app/attributetable.h"
#include "app/browsing.h"
#include "app/dialogs.h"
#include "app/errorcatalogue.h"
#include "app/filelist.h"
#include "app/folderlist.h"
#include "app/form1ui.h"
#include "app/namesplit.h"
#include "app/pathjoin.h"
#include "app/picturebox.h"
#include "app/picturefile.h"
#include "app/picturename.h"
#include "app/previewplacement.h"
#include "app/staterecord.h"
#include "app/statuspanels.h"
#include "app/statustexts.h"
#include "app/waitcursor.h"
#include "platform/filesystem.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>

Selection::Selection(Form1Ui &ui, StateRecord &state, const FileSystem &fileSystem,
                     Dialogs &dialogs, Browsing &browsing)
    : m_ui(ui), m_state(state), m_fileSystem(fileSystem), m_dialogs(dialogs), m_browsing(browsing)
{
}

AppError Selection::selct()
{
    for (QCheckBox *box : {m_ui.Check1, m_ui.Check2, m_ui.Check3, m_ui.Check4, m_ui.Check5})
        box->setChecked(false);
    m_ui.Text1->clear();
    m_ui.Text2->clear();
    // Text4 shows 1 unless a single selection fills the name boxes, which clears it.
    m_ui.Text4->setText(QStringLiteral("1"));
    m_ui.SBar1->setPanelText(5, QString());
    m_ui.Picture2->clearDrawing();
    WaitCursor wait;

    FileList *list = m_ui.File1;
    const QList<int> rows = list->selectedRowsInOrder();
    m_state.compteur = list->count();
    // Without a focused entry, a single selected entry stands for the current one.
    int current = list->currentRow();
    if (current < 0 && rows.size() == 1)
        current = rows.first();
    // A default entry stands in when no row is current, so currentFile is always a valid
    // reference; with exactly one selected row current is never negative, so the name boxes always
    // get a real entry.
    const ListedFile none;
    const ListedFile &currentFile = current >= 0 ? list->entry(current) : none;
    // With a focused entry, that entry names the boxes, even if it differs from the one selected
    // row.
    if (rows.size() == 1)
        fillNameBoxes(currentFile.displayName);
    if (const AppError error = describeSelection(rows))
        return error;
    if (rows.size() == 1)
        if (const AppError error = describeSingleFile(currentFile.name))
            return error;
    // The preview follows the current entry whatever the number of selected rows.
    if (m_ui.Check7->isChecked() && current >= 0 && isPreviewPictureName(currentFile.displayName))
        return drawPreview(currentFile.name);
    return {};
}

void Selection::fillNameBoxes(const QString &name)
{
    const NameParts parts = splitName(name);
    m_ui.Text1->setText(parts.base);
    m_ui.Text2->setText(parts.extension);
    m_ui.Text4->clear();
}

// The selected size, the two flags and panels 3 and 4.
AppError Selection::describeSelection(const QList<int> &rows)
{
    FileList *list = m_ui.File1;
    // With no rows, the total is asked for an empty name list, Check8 keeps its value, Check6 is
    // cleared and panel 4 counts zero selected.
    QList<QByteArray> names;
    names.reserve(rows.size());
    for (int row : rows)
        names.append(list->entry(row).name);
    qint64 total = 0;
    if (const AppError error = m_fileSystem.totalSize(m_ui.shownFolder(), names, &total))
        return error;
    if (rows.size() == 1)
        m_ui.Check8->setChecked(true);
    else if (rows.size() > 1)
        m_ui.Check8->setChecked(false);
    m_ui.Check6->setChecked(!rows.isEmpty());
    m_ui.SBar1->setPanelText(3, StatusTexts::selectedSize(total));
    m_ui.SBar1->setPanelText(4, StatusTexts::selectionCount(rows.size(), list->count()));
    return {};
}

AppError Selection::describeSingleFile(const QByteArray &name)
{
    FileDetails details;
    if (const AppError error =
            m_fileSystem.fileDetails(joinPath(m_ui.shownFolder(), name), &details))
        return error;
    const AttributeBoxes boxes = boxesForAttributes(details.attributes);
    m_ui.Check1->setChecked(boxes.hidden);
    m_ui.Check2->setChecked(boxes.archive);
    m_ui.Check3->setChecked(boxes.readOnly);
    m_ui.Check4->setChecked(boxes.normal);
    m_ui.Check5->setChecked(boxes.system);
    m_ui.SBar1->setPanelText(5, StatusTexts::fileDateTime(details.lastWrite, QLocale::system()));
    return {};
}

AppError Selection::drawPreview(const QByteArray &name)
{
    // The canvas is the box's inner size, filled with the window colour; an empty image leaves it
    // plain, and placePicture returns an empty rectangle for an empty picture or box.
    const QSize box = m_ui.Picture2->innerSize();
    PlacedPicture picture;
    if (const AppError error = readPlacedPicture(
            m_fileSystem, joinPath(m_ui.shownFolder(), name),
            [box](const QSizeF &natural) { return placePicture(natural, QSizeF(box)); }, &picture))
        return error;
    QPixmap canvas(box);
    canvas.fill(m_ui.Picture2->palette().color(QPalette::Window));
    if (!picture.image.isNull()) {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(picture.target, picture.image);
    }
    m_ui.Picture2->setDrawing(canvas);
    return {};
}

void Selection::runSelct()
{
    // selct's own hourglass is over once it returns, also on an error.
    if (const AppError error = selct())
        m_dialogs.reportError(error);
}

void Selection::fileClick()
{
    if (m_state.suivi == 1)
        runSelct();
}

void Selection::selectAll()
{
    // Nothing to select while compteur is zero or less, as cach leaves it until selct runs again.
    if (m_state.compteur <= 0)
        return;
    // suivi is 0 while the entries are selected, so any fileClick during it does nothing, and
    // selct runs once afterwards.
    m_state.suivi = 0;
    m_ui.File1->selectAllEntries();
    m_state.suivi = 1;
    runSelct();
}

void Selection::deselect()
{
    // The error is reported only after the tooltip and details are reset, so they are reset even
    // when relisting fails.
    const AppError error = m_browsing.relist();
    m_browsing.setSourceToolTip();
    m_browsing.razdetails();
    if (error)
        m_dialogs.reportError(error);
}
