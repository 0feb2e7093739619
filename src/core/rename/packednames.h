// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The names of a folder in one block, each followed by a NUL (no name holds one): a folder of a
// hundred thousand entries is read into one allocation, not a hundred thousand.
class PackedNames
{
public:
    PackedNames() = default;
    // A table of names, as tests and small callers write them.
    PackedNames(const QList<QByteArray> &names); // NOLINT(google-explicit-constructor)

    void reserve(qsizetype bytes) { m_block.reserve(bytes); }
    void append(QByteArrayView name);
    qsizetype size() const { return m_count; }
    bool contains(QByteArrayView name) const;
    QList<QByteArray> toList() const;

    // Calls `visit` with each name, in the order they were added; the views live as long as the
    // block is not changed.
    template <typename Visit> void forEach(Visit visit) const
    {
        const char *at = m_block.constData();
        const char *const end = at + m_block.size();
        while (at < end) {
            const qsizetype length = qstrlen(at);
            visit(QByteArrayView(at, length));
            at += length + 1;
        }
    }

private:
    QByteArray m_block;
    qsizetype m_count = 0;
};
