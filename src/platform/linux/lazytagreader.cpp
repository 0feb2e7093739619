// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/lazytagreader.h"

#include "platform/linux/filestamps.h"

#include <QDebug>

#include <dlfcn.h>

LazyTagReader::LazyTagReader(QByteArray modulePath) : m_modulePath(std::move(modulePath)) {}

// The module stays loaded until the program ends: its reader is deleted, the code kept.
LazyTagReader::~LazyTagReader() = default;

MediaTags LazyTagReader::read(const QByteArray &path, const TagRequest &request) const
{
    if (const TagReader *tags = reader())
        return tags->read(path, request);
    MediaTags unreadable;
    unreadable.photo = request.photo ? TagsRead::Unreadable : TagsRead::NotAsked;
    unreadable.music = request.music ? TagsRead::Unreadable : TagsRead::NotAsked;
    return unreadable;
}

bool LazyTagReader::stamp(const QByteArray &path, FileStamp *stamp) const
{
    return readFileStamp(path, stamp);
}

bool LazyTagReader::loaded() const
{
    return m_tried;
}

const TagReader *LazyTagReader::reader() const
{
    // The first tags are read on two threads at once: one loads, the other waits.
    std::call_once(m_loading, [this] {
        m_tried = true;
        void *module = ::dlopen(m_modulePath.constData(), RTLD_NOW | RTLD_LOCAL);
        using NewReader = TagReader *(*)();
        const auto make =
            module ? reinterpret_cast<NewReader>(::dlsym(module, "kalmeroNewTagReader")) : nullptr;
        if (make)
            m_reader.reset(make());
        else
            qWarning("Kalmero : le module des métadonnées %s ne se charge pas (%s)",
                     m_modulePath.constData(), ::dlerror());
    });
    return m_reader.get();
}
