// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of the tag module, which the program loads when it first reads tags: Exiv2 and
// TagLib are loaded with it, not when the program starts.
#include "platform/linux/tags/mediatagreader.h"

extern "C" Q_DECL_EXPORT TagReader *kalmeroNewTagReader()
{
    return new MediaTagReader;
}
