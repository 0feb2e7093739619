#pragma once

#include "platform/filesystem.h"

#include <QComboBox>

// The drive list (Drive1): the mounted volumes. Change is raised whenever the shown drive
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

Q_SIGNALS:
    void driveChanged();

private:
    QList<Volume> m_volumes;
    bool m_filling = false;
};
