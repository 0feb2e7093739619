// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/filetable.h"
#include "core/rename/namechange.h"
#include "core/rename/nametemplate.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One file of a change run: the name it has and the name the run gives it, computed once before
// the first rename so that what is shown, journaled and done is the same.
struct RenameRow
{
    QByteArray name; // the name's bytes as stored on disk
    // The name as the list shows it, made when a row is shown or reported.
    QString shownName() const
    {
        QString shown;
        FileTable::decodeName(name, &shown);
        return shown;
    }
    QByteArray newName;
    // False when the running number could not be increased after this file: the run goes on
    // with the same number. Always true where the names carry no number.
    bool numberAdvanced = true;
    // Why the row gets no new name (a template that needs a date the file does not hold …):
    // the row is shown with that reason and left out of the run.
    TemplateRefusal refusal = TemplateRefusal::None;
};
Q_DECLARE_TYPEINFO(RenameRow, Q_RELOCATABLE_TYPE);

// A whole change run, in list order, inside one folder.
struct RenameBatch
{
    ChangeKind kind = ChangeKind::Name;
    QByteArray folder; // with its trailing separator
    QList<RenameRow> rows;
};
