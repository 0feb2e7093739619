// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/filelisting.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <vector>

// The files of one folder packed for a long list: every name lives once, in one block shared by
// the whole table, and each file keeps a small fixed record. A million names cost two
// allocations, not two million; the display text is made when it is asked for.
class FileTable
{
public:
    struct Record
    {
        quint64 nameOffset : 48; // where the name starts in the shared block
        quint64 nameLength : 16; // a file name is at most 255 bytes on Linux
        qint64 size;             // length in bytes; -1 when it could not be read
        qint32 sizeErrno;        // errno of the failed size read, 0 otherwise
        quint32 attributes;      // attribute word (1, 2, 4, 32 ...)
    };

    qsizetype size() const { return qsizetype(m_records.size()); }
    bool isEmpty() const { return m_records.empty(); }

    // Adds a file with no size and no attribute yet and returns its position.
    qsizetype appendName(QByteArrayView name);
    void append(const ListedFile &file);

    const Record &record(qsizetype index) const { return m_records[size_t(index)]; }
    Record &record(qsizetype index) { return m_records[size_t(index)]; }
    // The name's bytes as stored on disk, followed by a NUL in the block.
    QByteArrayView name(qsizetype index) const
    {
        const Record &r = record(index);
        return QByteArrayView(m_names.data() + r.nameOffset, qsizetype(r.nameLength));
    }
    // The name shown: UTF-8, invalid bytes shown as replacement characters.
    QString displayName(qsizetype index) const;
    ListedFile file(qsizetype index) const;

    // Keeps the records for which `keep` is true, in their order; the names stay in the block.
    template <typename Keep> void keepIf(Keep keep)
    {
        auto end = m_records.begin();
        for (qsizetype i = 0; i < size(); ++i) {
            if (keep(i))
                *end++ = m_records[size_t(i)];
        }
        m_records.erase(end, m_records.end());
    }
    // Gives back the room kept for growth.
    void squeeze();
    std::vector<Record> &records() { return m_records; }

    static FileTable fromList(const QList<ListedFile> &files);
    QList<ListedFile> toList() const;

    // The display text of `bytes` into `out`, reusing its storage for plain ASCII names.
    static void decodeName(QByteArrayView bytes, QString *out);

private:
    std::vector<char> m_names; // each name followed by its NUL
    std::vector<Record> m_records;
};
Q_DECLARE_TYPEINFO(FileTable::Record, Q_PRIMITIVE_TYPE);

// Keeps the files the list shows and sorts them, as the filterAndSort of ListedFile lists does;
// the names stay where they are in the block, only the records move.
FileTable filterAndSort(FileTable files, const FilePattern &pattern, bool showHidden,
                        bool showSystem);
