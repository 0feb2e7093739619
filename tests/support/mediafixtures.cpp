// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/mediafixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

// Exiv2 0.27's interface hands images over in std::auto_ptr, which C++17 deprecated.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#include <taglib/fileref.h>
#include <taglib/tag.h>

namespace {

// CRC of an Ogg page: polynomial 0x04C11DB7, nothing reflected, starting at 0.
quint32 oggCrc(const QByteArray &page)
{
    // Each byte is XORed into the top eight bits of the register, then eight shifts follow, XORing
    // in the polynomial whenever the top bit falls out; no final inversion is applied, so the
    // register is the checksum.
    quint32 crc = 0;
    for (const char byte : page) {
        crc ^= quint32(quint8(byte)) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// Writes the lowest `bytes` bytes of value, least significant first; for example 44100 with 4
// bytes gives 44 AC 00 00.
void appendLittle(QByteArray *to, quint64 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        to->append(char((value >> (8 * i)) & 0xFF));
}

// One Ogg page holding whole packets (each under 255 bytes).
QByteArray oggPage(const QList<QByteArray> &packets, int flags, quint32 sequence)
{
    QByteArray page("OggS");
    page.append(char(0));
    page.append(char(flags));
    appendLittle(&page, 0, 8);        // granule position
    appendLittle(&page, 0x4B414C, 4); // stream serial number
    appendLittle(&page, sequence, 4);
    appendLittle(&page, 0, 4); // CRC, filled below
    // The segment count, then one lacing byte per packet; a lacing value below 255 ends a packet,
    // which is why each packet must stay under 255 bytes to fit in a single segment.
    page.append(char(packets.size()));
    for (const QByteArray &packet : packets)
        page.append(char(packet.size()));
    for (const QByteArray &packet : packets)
        page.append(packet);
    // The CRC is taken over the whole page while its field is still zero, then written
    // little-endian at offset 22, which follows the 4-byte magic, version, flags, 8-byte granule
    // position, serial number and sequence number (4 + 1 + 1 + 8 + 4 + 4).
    const quint32 crc = oggCrc(page);
    for (int i = 0; i < 4; ++i)
        page[22 + i] = char((crc >> (8 * i)) & 0xFF);
    return page;
}

} // namespace

namespace MediaFixtures {

QByteArray plainJpeg(int noisySide)
{
    QImage image(noisySide > 0 ? noisySide : 8, noisySide > 0 ? noisySide : 6,
                 QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // A fixed linear congruential seed makes the noise the same on every call.
    quint32 seed = 12345;
    for (int y = 0; noisySide > 0 && y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            // seed >> 8 leaves a 24-bit colour with a zero top byte, which Format_RGB32 ignores as
            // alpha.
            image.setPixel(x, y, seed >> 8);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 100 keeps the noisy picture large; the plain one is saved at 50.
    image.save(&buffer, "JPG", noisySide > 0 ? 100 : 50);
    return bytes;
}

bool writeFile(const QByteArray &path, const QByteArray &bytes)
{
    // NewOnly makes open fail when the path already exists, so an existing file is never
    // overwritten; a short write also counts as failure.
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
           file.write(bytes) == bytes.size();
}

bool tagPicture(const QByteArray &path, const Fields &fields)
{
    try {
        // Exiv2 reports an unreadable or unsupported file by throwing, so every step sits inside
        // the try and any exception becomes false.
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(path.toStdString());
        image->readMetadata();
        for (const auto &[key, value] : fields) {
            // Keys starting with "Xmp." go to the XMP data and every other key to EXIF; operator[]
            // adds the key when it is not there yet.
            if (key.startsWith("Xmp."))
                image->xmpData()[key.toStdString()] = value.toStdString();
            else
                image->exifData()[key.toStdString()] = value.toStdString();
        }
        // The edited values stay in memory until writeMetadata writes them back to the file.
        image->writeMetadata();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QByteArray plainMp3()
{
    // MPEG-1 layer III frames, 128 kbit/s at 44.1 kHz: 417 bytes each, silent.
    QByteArray frame("\xFF\xFB\x90\x64", 4);
    // 413 zero bytes after the 4-byte header fill each frame to 417 bytes; four frames make 1668
    // bytes.
    frame.append(QByteArray(417 - 4, '\0'));
    return frame.repeated(4);
}

QByteArray plainFlac()
{
    // "fLaC" and one STREAMINFO block (the last): 4096-sample blocks, 44.1 kHz, stereo, 16 bits.
    QByteArray bytes("fLaC\x80\x00\x00\x22", 8);
    bytes.append(QByteArray::fromHex(
        "100010000000000000000ac442f00000000000000000000000000000000000000000"));
    return bytes;
}

QByteArray plainOgg()
{
    // The Vorbis identification packet: type 1 and the codec name, then version, channel count,
    // sample rate, and the maximum, nominal and minimum bitrates, of which only the nominal one is
    // set.
    QByteArray identification("\x01vorbis", 7);
    appendLittle(&identification, 0, 4);     // version
    identification.append(char(2));          // channels
    appendLittle(&identification, 44100, 4); // sample rate
    appendLittle(&identification, 0, 4);
    appendLittle(&identification, 128000, 4);
    appendLittle(&identification, 0, 4);
    identification.append(char(0xB8)); // block sizes 256 and 2048
    identification.append(char(1));    // framing
    // The comment packet: a vendor string of length 7 and its text, then a count of zero user
    // comments and the framing bit.
    QByteArray comment("\x03vorbis", 7);
    appendLittle(&comment, 7, 4);
    comment.append("Kalmero");
    appendLittle(&comment, 0, 4);
    comment.append(char(1));
    // The setup packet holds only its type, the codec name and eight zero bytes.
    const QByteArray setup = QByteArray("\x05vorbis", 7) + QByteArray(8, '\0');
    // Three pages with sequence numbers 0, 1 and 2: the first flagged beginning-of-stream (0x02)
    // carries the identification packet alone, the second the comment and setup packets, the last
    // is flagged end-of-stream (0x04) and carries sixteen zero bytes.
    return oggPage({identification}, 0x02, 0) + oggPage({comment, setup}, 0, 1) +
           oggPage({QByteArray(16, '\0')}, 0x04, 2);
}

bool tagMusic(const QByteArray &path, const MusicFields &fields)
{
    // The false argument turns off reading the audio properties, so TagLib parses only what it
    // needs for the tags.
    TagLib::FileRef file(path.constData(), false);
    // isNull covers a missing file or a format TagLib does not recognise; a file without a tag
    // object is refused as well.
    if (file.isNull() || !file.tag())
        return false;
    TagLib::Tag *tag = file.tag();
    // Each QString goes through UTF-8 with the encoding named, so the text does not depend on the
    // local 8-bit encoding.
    const auto text = [](const QString &value) {
        return TagLib::String(value.toUtf8().constData(), TagLib::String::UTF8);
    };
    tag->setArtist(text(fields.artist));
    tag->setAlbum(text(fields.album));
    tag->setTitle(text(fields.title));
    tag->setTrack(fields.track);
    tag->setYear(fields.year);
    // Nothing reaches the disk until save, and its result is the function's result.
    return file.save();
}

} // namespace MediaFixtures
