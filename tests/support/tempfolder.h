// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QTemporaryDir>

// A temporary folder for tests, with helpers that make files by raw byte names.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    bool isValid() const { return m_dir.isValid(); }
    QByteArray path() const; // native bytes, no trailing "/"
    QByteArray filePath(const QByteArray &name) const;

    // Writes `size` bytes ('x') into a new file; returns false on failure.
    bool makeFile(const QByteArray &name, qint64 size = 0) const;
    bool makeFileWithContent(const QByteArray &name, const QByteArray &content) const;
    bool makeFolder(const QByteArray &name) const;
    // Stores an attribute word as user.DOSATTRIB hex text ("0x22").
    bool setStoredAttributes(const QByteArray &name, quint32 word) const;
    // Sets the last-write (and access) time, whole seconds.
    bool setLastWrite(const QByteArray &name, const QDateTime &when) const;

private:
    QTemporaryDir m_dir;
};
