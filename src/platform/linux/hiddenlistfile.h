// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/apperror.h"

#include <QByteArray>
#include <QList>
#include <QSet>

// A folder's ".hidden" file, through which the desktop file managers hide names.
namespace HiddenListFile {

// The names a ".hidden" lists, kept in the file's own text: a large list costs no copy of
// each name.
class Names
{
public:
    Names() = default;
    explicit Names(QByteArray text);
    bool isEmpty() const { return m_names.isEmpty(); }
    bool contains(QByteArrayView name) const { return m_names.contains(name); }

private:
    QByteArray m_text; // never changed, so that the views stay on its bytes
    QSet<QByteArrayView> m_names;
};

// The names the ".hidden" of the folder open as dirFd lists; none when it has none or it
// cannot be read.
Names read(int dirFd);

// True when the ".hidden" of the folder holding `path` lists the path's last name.
bool lists(const QByteArray &path);

// Adds `names` to the ".hidden" of the folder open as dirFd (`hidden`), or takes them out;
// `folder` is its path, for the message. The file is replaced as a whole (a new file in the
// same folder, with the old one's permissions, renamed over it), so that a reader never sees
// half of it; it goes when it names nothing any more. A file changed by another program
// meanwhile is read again. On a failure the file is left as it was and the error says which
// names the file managers still show or hide.
AppError update(int dirFd, const QByteArray &folder, const QList<QByteArray> &names, bool hidden);

} // namespace HiddenListFile
