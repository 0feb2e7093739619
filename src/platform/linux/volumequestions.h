// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// What the drive list asks of a mounted file system.
struct VolumeAnswer
{
    bool isDirectory = false; // false: a bind of a single file, not a drive
    bool ready = false;       // its free space could be read
    QString label;
};

struct MountToAsk
{
    QByteArray mountPoint;
    QByteArray source; // the device or the remote share, as the mount table names it
};

using VolumeQuestion = std::function<VolumeAnswer(const MountToAsk &mount)>;

// Asks each mount its question on a thread of its own and waits a short while for the answers,
// so that a hung network mount (NFS, sshfs) cannot freeze the window: a mount that has not
// answered in time has no answer, and is not asked again while its question is still pending.
// A question that never returns keeps its thread: the kernel alone can end the wait.
class VolumeQuestions
{
public:
    explicit VolumeQuestions(std::chrono::milliseconds limit);

    // One answer per mount, in order; std::nullopt for a mount that did not answer.
    QList<std::optional<VolumeAnswer>> ask(const QList<MountToAsk> &mounts,
                                           const VolumeQuestion &question) const;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    std::chrono::milliseconds m_limit;
};
