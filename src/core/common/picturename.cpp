// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/picturename.h"

bool isPreviewPictureName(const QString &name)
{
    // No dot is required: the test looks only at the last letters of the name.
    for (const char16_t *ending : {u"bmp", u"gif", u"jpg", u"jpe", u"jpeg"}) {
        if (name.endsWith(QStringView(ending), Qt::CaseInsensitive))
            return true;
    }
    return false;
}
