// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/tags/photometadata.h"

#include "core/rename/takendate.h"
#include "platform/linux/tags/mediatagreader.h"

// Exiv2 0.27's interface hands images over in std::auto_ptr, which C++17 deprecated.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

namespace {

void silent(int, const char *) {}

// The XMP toolkit inside Exiv2 parses one packet at a time.
std::mutex g_xmpMutex;

void lockXmp(void *, bool lock)
{
    if (lock)
        g_xmpMutex.lock();
    else
        g_xmpMutex.unlock();
}

// The keys read, made once: making one looks it up in Exiv2's tables.
struct Keys
{
    Exiv2::ExifKey original{"Exif.Photo.DateTimeOriginal"};
    Exiv2::ExifKey modified{"Exif.Image.DateTime"};
    Exiv2::ExifKey model{"Exif.Image.Model"};
    Exiv2::XmpKey xmpOriginal{"Xmp.exif.DateTimeOriginal"};
    Exiv2::XmpKey xmpCreated{"Xmp.xmp.CreateDate"};
};

const Keys &keys()
{
    static const Keys made;
    return made;
}

QString exifText(const Exiv2::ExifData &exif, const Exiv2::ExifKey &key)
{
    const auto found = exif.findKey(key);
    return found == exif.end() ? QString() : QString::fromStdString(found->toString());
}

QString xmpText(const Exiv2::XmpData &xmp, const Exiv2::XmpKey &key)
{
    const auto found = xmp.findKey(key);
    return found == xmp.end() ? QString() : QString::fromStdString(found->toString());
}

// The first date of the four places, in order, that holds one.
QDateTime takenDate(const Exiv2::ExifData &exif, const Exiv2::XmpData &xmp)
{
    const Keys &key = keys();
    QDateTime when = TakenDate::parse(exifText(exif, key.original));
    if (!when.isValid())
        when = TakenDate::parse(exifText(exif, key.modified));
    if (!when.isValid())
        when = TakenDate::parse(xmpText(xmp, key.xmpOriginal));
    if (!when.isValid())
        when = TakenDate::parse(xmpText(xmp, key.xmpCreated));
    return when;
}

// A picture this small is read whole in one call and parsed in memory: the same bytes Exiv2
// would read through its own file layer, a byte at a time.
constexpr qint64 WholeFileLimit = 256 * 1024;

// The whole file when it holds at most WholeFileLimit bytes; false otherwise.
bool readSmallFile(const PhotoMetadata::OpenedFile &file, QByteArray *bytes)
{
    if (file.size > WholeFileLimit)
        return false;
    bytes->resize(file.size);
    qsizetype done = 0;
    while (done < bytes->size()) {
        const ssize_t got = ::pread(file.fd, bytes->data() + done, bytes->size() - done, done);
        if (got <= 0)
            break;
        done += got;
    }
    // A file that changed size while read is read again through Exiv2's own layer.
    return done == bytes->size();
}

Exiv2::Image::AutoPtr openPicture(const QByteArray &path, const QByteArray &bytes)
{
    if (!bytes.isEmpty())
        return Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(bytes.constData()),
                                         long(bytes.size()));
    return Exiv2::ImageFactory::open(path.toStdString());
}

void readOpened(Exiv2::Image &image, MediaTags *tags)
{
    image.readMetadata();
    const Exiv2::ExifData &exif = image.exifData();
    const Exiv2::XmpData &xmp = image.xmpData();
    tags->taken = takenDate(exif, xmp);
    tags->camera = exifText(exif, keys().model);
    tags->width = std::max(0, image.pixelWidth());
    tags->height = std::max(0, image.pixelHeight());
    tags->photo = TagsRead::Read;
}

} // namespace

namespace PhotoMetadata {

void prepare()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::LogMsg::setHandler(silent);
        Exiv2::XmpParser::initialize(lockXmp, nullptr);
        keys();
    });
}

void read(const QByteArray &path, const OpenedFile &file, MediaTags *tags)
{
    prepare();
    // A file Exiv2 does not take for a picture is none, unless its name says it is one; a
    // picture whose metadata cannot be parsed is a broken one.
    QByteArray bytes;
    if (!readSmallFile(file, &bytes))
        bytes.clear();
    Exiv2::Image::AutoPtr image;
    try {
        image = openPicture(path, bytes);
    } catch (const std::exception &) {
    }
    tags->photo = hasPictureExtension(path) ? TagsRead::Unreadable : TagsRead::NoTags;
    if (image.get()) {
        try {
            readOpened(*image, tags);
        } catch (const std::exception &) {
            tags->photo = TagsRead::Unreadable;
        }
    }
    if (tags->photo != TagsRead::Read) {
        // Nothing half read stands.
        tags->taken = QDateTime();
        tags->camera.clear();
        tags->width = tags->height = 0;
    }
}

} // namespace PhotoMetadata
