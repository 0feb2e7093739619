// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/packednames.h"

PackedNames::PackedNames(const QList<QByteArray> &names)
{
    for (const QByteArray &name : names)
        append(name);
}

void PackedNames::append(QByteArrayView name)
{
    // The NUL marks where the name ends for forEach's qstrlen scan, and m_count is kept because
    // the block alone gives no count without a scan.
    m_block.append(name).append('\0');
    ++m_count;
}

bool PackedNames::contains(QByteArrayView name) const
{
    bool found = false;
    // Every name is visited even after a match, and the || only skips the comparisons once found
    // is true.
    forEach([&](QByteArrayView held) { found = found || held == name; });
    return found;
}

QList<QByteArray> PackedNames::toList() const
{
    QList<QByteArray> names;
    // m_count sizes the list in advance.
    names.reserve(m_count);
    forEach([&](QByteArrayView name) { names.append(name.toByteArray()); });
    return names;
}
