// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/support_ui_urlrecorder.h"

#include <QDesktopServices>

UrlRecorder::UrlRecorder(const QStringList &schemes) : m_schemes(schemes)
{
    // Each scheme is routed to this object's "open" slot by name, so open must stay a slot.
    for (const QString &scheme : m_schemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

UrlRecorder::~UrlRecorder()
{
    // The same schemes are released, so later URLs go back to the desktop.
    for (const QString &scheme : m_schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void UrlRecorder::open(const QUrl &url)
{
    urls.append(url);
}
