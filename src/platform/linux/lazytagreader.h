// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/tagreader.h"

#include <atomic>
#include <memory>
#include <mutex>

// The tag reader of the module beside the program (Exiv2 and TagLib), loaded when the first
// tags are read: a session that reads none neither loads the libraries nor pays for them.
class LazyTagReader : public TagReader
{
public:
    explicit LazyTagReader(QByteArray modulePath);
    ~LazyTagReader() override;
    // A module that cannot be loaded reads every file asked for as unreadable.
    MediaTags read(const QByteArray &path, const TagRequest &request) const override;
    // A look at the file: needs no module.
    bool stamp(const QByteArray &path, FileStamp *stamp) const override;
    // Whether the module is loaded (or was tried), for the tests.
    bool loaded() const;

private:
    const TagReader *reader() const;

    QByteArray m_modulePath;
    mutable std::once_flag m_loading;
    mutable std::unique_ptr<TagReader> m_reader;
    mutable std::atomic<bool> m_tried = false;
};
