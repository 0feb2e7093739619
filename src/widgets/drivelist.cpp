// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/drivelist.h"

#include "core/common/drivetext.h"

#include <QStyle>

DriveList::DriveList(QWidget *parent) : QComboBox(parent)
{
    // m_filling is true while setVolumes or showPopup rebuild the items, so the index changes from
    // clear() and addItem raise no driveChanged.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            Q_EMIT driveChanged();
    });
}

void DriveList::setVolumes(const QList<Volume> &volumes)
{
    m_filling = true;
    m_volumes = volumes;
    clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const Volume &volume : volumes)
        addItem(icon, driveText(QString::fromUtf8(volume.mountPoint), volume.label));
    m_filling = false;
}

const Volume *DriveList::currentVolume() const
{
    const int index = currentIndex();
    // An empty list (-1) gives null; the pointer goes into m_volumes and is invalid after the next
    // setVolumes.
    return index >= 0 && index < m_volumes.size() ? &m_volumes.at(index) : nullptr;
}

int DriveList::indexForFolder(const QByteArray &folder) const
{
    QList<QByteArray> mountPoints;
    for (const Volume &volume : m_volumes)
        mountPoints.append(volume.mountPoint);
    return volumeIndexForPath(mountPoints, folder);
}

void DriveList::setDriveIndex(int index)
{
    setCurrentIndex(index);
}

void DriveList::showPopup()
{
    if (m_source) {
        // The mount point is copied because setVolumes replaces the list the pointer refers to.
        const QByteArray shown = currentVolume() ? currentVolume()->mountPoint : QByteArray();
        setVolumes(m_source());
        m_filling = true;
        // A negative lookup result falls back to the first volume; m_filling keeps this restore
        // from raising driveChanged.
        setCurrentIndex(qMax(0, indexForFolder(shown)));
        m_filling = false;
    }
    QComboBox::showPopup();
}
