// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/apperror.h"
#include "core/common/attributetable.h"

#include <QList>
#include <QMetaObject>

class Browsing;
class Dialogs;
class FileSystem;
class MainWindowControls;
struct WindowState;
class QObject;

// The "Attributs" panel: the rule between its five boxes, and setSelectedAttributes, which gives
// every selected file the attributes the boxes show.
class AttributeChange
{
public:
    AttributeChange(MainWindowControls &ui, const WindowState &state, const FileSystem &fileSystem,
                    Dialogs &dialogs, Browsing &browsing);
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

    MainWindowControls &m_ui;
    const WindowState &m_state;
    const FileSystem &m_fileSystem;
    Dialogs &m_dialogs;
    Browsing &m_browsing;
    QList<QMetaObject::Connection> m_boxRule;
};
