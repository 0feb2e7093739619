// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/photometadata.h"

#include "core/rename/takendate.h"
#include "platform/linux/mediatagreader.h"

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

QString exifText(const Exiv2::ExifData &exif, const char *key)
{
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    return found == exif.end() ? QString() : QString::fromStdString(found->toString());
}

QString xmpText(const Exiv2::XmpData &xmp, const char *key)
{
    const auto found = xmp.findKey(Exiv2::XmpKey(key));
    return found == xmp.end() ? QString() : QString::fromStdString(found->toString());
}

// A picture this small is read whole in one call and parsed in memory: the same bytes Exiv2
// would read through its own file layer, a byte at a time.
constexpr qint64 WholeFileLimit = 256 * 1024;

// The whole file when it is a regular file of at most WholeFileLimit bytes; false otherwise.
bool readSmallFile(const QByteArray &path, QByteArray *bytes)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st;
    bool whole = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= WholeFileLimit;
    if (whole) {
        bytes->resize(st.st_size);
        qsizetype done = 0;
        while (done < bytes->size()) {
            const ssize_t got = ::read(fd, bytes->data() + done, bytes->size() - done);
            if (got <= 0)
                break;
            done += got;
        }
        // A file that changed size while read is read again through Exiv2's own layer.
        whole = done == bytes->size();
    }
    ::close(fd);
    return whole;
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
    tags->taken = TakenDate::firstValid(
        {exifText(exif, "Exif.Photo.DateTimeOriginal"), exifText(exif, "Exif.Image.DateTime"),
         xmpText(xmp, "Xmp.exif.DateTimeOriginal"), xmpText(xmp, "Xmp.xmp.CreateDate")});
    tags->camera = exifText(exif, "Exif.Image.Model");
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
    });
}

void read(const QByteArray &path, MediaTags *tags)
{
    prepare();
    // A file Exiv2 does not take for a picture is none, unless its name says it is one; a
    // picture whose metadata cannot be parsed is a broken one.
    QByteArray bytes;
    if (!readSmallFile(path, &bytes))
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
