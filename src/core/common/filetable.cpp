// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/filetable.h"

#include <algorithm>

qsizetype FileTable::appendName(QByteArrayView name)
{
    // Value-initialised so the unset fields start at zero; size -1 then marks a size not read yet.
    Record record{};
    record.nameOffset = m_names.size();
    record.nameLength = quint64(name.size());
    record.size = -1;
    // The name's bytes go to the end of the shared block and are followed by a NUL, so the offset
    // taken above points at its first byte.
    m_names.insert(m_names.end(), name.begin(), name.end());
    m_names.push_back('\0');
    m_records.push_back(record);
    return size() - 1;
}

void FileTable::append(const ListedFile &file)
{
    // appendName sets the name and the -1 size; the listed size, errno and attributes then
    // overwrite them in place.
    Record &added = record(appendName(file.name));
    added.size = file.size;
    added.sizeErrno = file.sizeErrno;
    added.attributes = file.attributes;
}

QString FileTable::displayName(qsizetype index) const
{
    return QString::fromUtf8(name(index));
}

ListedFile FileTable::file(qsizetype index) const
{
    const Record &r = record(index);
    const QByteArrayView bytes = name(index);
    return {bytes.toByteArray(), QString::fromUtf8(bytes), r.size, r.sizeErrno, r.attributes};
}

void FileTable::squeeze()
{
    m_names.shrink_to_fit();
    m_records.shrink_to_fit();
}

FileTable FileTable::fromList(const QList<ListedFile> &files)
{
    FileTable table;
    // Only the records are reserved here; the name block grows as each name is appended.
    table.m_records.reserve(size_t(files.size()));
    for (const ListedFile &file : files)
        table.append(file);
    return table;
}

QList<ListedFile> FileTable::toList() const
{
    QList<ListedFile> files;
    files.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        files.append(file(i));
    return files;
}

void FileTable::decodeName(QByteArrayView bytes, QString *out)
{
    // Pure ASCII names skip the UTF-8 decoder: each byte widens to one UTF-16 unit, and that unit
    // equals its code point.
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    if (!ascii) {
        *out = QString::fromUtf8(bytes);
        return;
    }
    out->resize(bytes.size());
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char16_t *>(out->data()));
}
