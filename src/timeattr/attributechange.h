#pragma once

#include "app/apperror.h"
#include "app/attributetable.h"

#include <QList>
#include <QMetaObject>

class Browsing;
class Dialogs;
class FileSystem;
class Form1Ui;
class QObject;

// The "Attributs" panel: the rule between its five boxes, and attribut, which gives every
// selected file the attributes the boxes show.
class AttributeChange
{
public:
    AttributeChange(Form1Ui &ui, const FileSystem &fileSystem, Dialogs &dialogs,
                    Browsing &browsing);
    ~AttributeChange();
    AttributeChange(const AttributeChange &) = delete;
    AttributeChange &operator=(const AttributeChange &) = delete;

    void attribut();
    AttributeBoxes boxes() const;

private:
    void connectBoxRule();
    void showBoxes(const AttributeBoxes &boxes);
    // Stops at the first file that fails, with its error.
    AppError writeSelected(quint32 word);

    Form1Ui &m_ui;
    const FileSystem &m_fileSystem;
    Dialogs &m_dialogs;
    Browsing &m_browsing;
    QList<QMetaObject::Connection> m_boxRule;
};
