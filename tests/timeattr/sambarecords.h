// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Test records laid out as Samba packs them: hex text and NUL, padding, version, version again as
// the union's level, padding, then the fields. Each has the creation time 0x01d2a1b2c3d4e5f6.
inline QByteArray record(const char *hex)
{
    return QByteArray::fromHex(hex); // the spaces between fields are skipped
}

inline constexpr char V1[] = "3078323000 00 0100 0100 0000  20000000 11000000 3322000000000000 "
                             "0040000000000000 f6e5d4c3b2a1d201 ffeeddccbbaad001";
inline constexpr char V1Read[] = "3078323100 00 0100 0100 0000  21000000 11000000 3322000000000000 "
                                 "0040000000000000 f6e5d4c3b2a1d201 ffeeddccbbaad001";
inline constexpr char V2[] =
    "3078323000 00 0200 0200 0000  01000000 20000000 00000000 0000000000000000 "
    "0000000000000000 f6e5d4c3b2a1d201 0000000000000000 0000000000000000 6e6f6d00";
inline constexpr char V3[] =
    "3078323000 00 0300 0300 0000  11000000 20000000 11000000 3322000000000000 "
    "0040000000000000 f6e5d4c3b2a1d201 ffeeddccbbaad001";
inline constexpr char V3Hidden[] =
    "3078323200 00 0300 0300 0000  11000000 22000000 11000000 3322000000000000 "
    "0040000000000000 f6e5d4c3b2a1d201 ffeeddccbbaad001";
inline constexpr char V3None[] = "30783000 0300 0300  11000000 00000000 11000000 3322000000000000 "
                                 "0040000000000000 f6e5d4c3b2a1d201 ffeeddccbbaad001";
inline constexpr char V3Other[] =
    "307832303230 00 00 0300 0300  11000000 20200000 11000000 3322000000000000 "
    "0040000000000000 f6e5d4c3b2a1d201 ffeeddccbbaad001";
inline constexpr char V3OtherAll[] =
    "307832303237 00 00 0300 0300  11000000 27200000 11000000 "
    "3322000000000000 0040000000000000 f6e5d4c3b2a1d201 ffeeddccbbaad001";
inline constexpr char V4[] =
    "00 00 0400 0400 0000  11000000 20000000 665544332211d101 f6e5d4c3b2a1d201";
inline constexpr char V4Hidden[] =
    "00 00 0400 0400 0000  11000000 22000000 665544332211d101 f6e5d4c3b2a1d201";
inline constexpr char V5[] = "00 00 0500 0500 0000  11000000 20000000 f6e5d4c3b2a1d201";
inline constexpr char V5All[] = "00 00 0500 0500 0000  11000000 23000000 f6e5d4c3b2a1d201";
// Only the creation time marked valid: the attribute field holds nothing.
inline constexpr char V5NoAttribute[] = "00 00 0500 0500 0000  10000000 78563412 f6e5d4c3b2a1d201";
inline constexpr char V5System[] = "00 00 0500 0500 0000  11000000 24000000 f6e5d4c3b2a1d201";
