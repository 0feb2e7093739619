// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/apperror.h"
#include "core/common/attributetable.h"
#include "core/undo/entrystate.h"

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
    // A file journaled for undo: its place in the selection and its ".hidden" line before.
    struct JournaledFile
    {
        qsizetype index;
        bool listedHidden;
    };
    // Undo: each file's attributes before the change, on disk before the first change; false
    // when the user would rather not change them without a journal. *steps: the files journaled.
    bool journalAttributes(const QList<QByteArray> &names, QList<JournaledFile> *steps,
                           BatchRecorder *recorder);
    // What each journaled file was left with, as an undo expects to find it.
    void recordMade(const QList<QByteArray> &names, const QList<JournaledFile> &journaled,
                    const QList<EntryAttributes> &made, quint32 word, bool failed,
                    BatchRecorder *recorder) const;

    MainWindowControls &m_ui;
    const WindowState &m_state;
    const FileSystem &m_fileSystem;
    Dialogs &m_dialogs;
    Browsing &m_browsing;
    UndoJournal *m_undoJournal;
    QList<QMetaObject::Connection> m_boxRule;
};
