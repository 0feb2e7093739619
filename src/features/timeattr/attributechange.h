// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/apperror.h"
#include "core/common/attributetable.h"

#include <QList>
#include <QMetaObject>

class BatchRecorder;
class Browsing;
class Dialogs;
class FileSystem;
class MainWindowControls;
struct WindowState;
class UndoJournal;
class QObject;

// The "Attributs" panel: the rule between its five boxes, and setSelectedAttributes, which gives
// every selected file the attributes the boxes show.
class AttributeChange
{
public:
    AttributeChange(MainWindowControls &ui, const WindowState &state, const FileSystem &fileSystem,
                    Dialogs &dialogs, Browsing &browsing, UndoJournal *undoJournal = nullptr);
    ~AttributeChange();
    AttributeChange(const AttributeChange &) = delete;
    AttributeChange &operator=(const AttributeChange &) = delete;

    void setSelectedAttributes();
    AttributeBoxes boxes() const;

private:
    void connectBoxRule();
    void showBoxes(const AttributeBoxes &boxes);
    // Stops at the first file that fails, with its error; *done: the files written before.
    AppError writeSelected(quint32 word, QList<QByteArray> *done);
    // Undo: each file's attributes before the change, on disk before the first change; false
    // when the user would rather not change them without a journal. *steps: the files journaled.
    bool journalAttributes(const QList<QByteArray> &names, QList<QByteArray> *steps,
                           BatchRecorder *recorder);

    MainWindowControls &m_ui;
    const WindowState &m_state;
    const FileSystem &m_fileSystem;
    Dialogs &m_dialogs;
    Browsing &m_browsing;
    UndoJournal *m_undoJournal;
    QList<QMetaObject::Connection> m_boxRule;
};
