// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/itemurl.h"

QUrl itemUrl(const QByteArray &path)
{
    // Every byte except '/' and unreserved characters is percent-encoded, so fromEncoded can parse
    // it strictly.
    return QUrl::fromEncoded(QByteArrayLiteral("file://") + path.toPercentEncoding("/"),
                             QUrl::StrictMode);
}
