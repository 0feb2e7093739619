// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/filesystem.h"

#include <QComboBox>

#include <functional>

// The drive list (driveList): the mounted volumes. Change is raised whenever the shown drive
// changes, by the user or by the program.
class DriveList : public QComboBox
{
    Q_OBJECT
public:
    explicit DriveList(QWidget *parent = nullptr);

    void setVolumes(const QList<Volume> &volumes);
    const QList<Volume> &volumes() const { return m_volumes; }
    int driveIndex() const { return currentIndex(); }
    const Volume *currentVolume() const;
    // Index of the volume that holds a folder.
    int indexForFolder(const QByteArray &folder) const;
    void setDriveIndex(int index);
    // Where the list is read again each time it drops down, so a volume mounted since shows.
    void setVolumeSource(std::function<QList<Volume>()> source) { m_source = std::move(source); }
    void showPopup() override;

Q_SIGNALS:
    void driveChanged();

private:
    QList<Volume> m_volumes;
    bool m_filling = false;
    std::function<QList<Volume>()> m_source;
};
