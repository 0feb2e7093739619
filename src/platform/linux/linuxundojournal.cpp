// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/linuxundojournal.h"

#include "core/undo/undohistoryrule.h"
#include "platform/filesystem.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

const QByteArray Suffix = ".jsonl";

// Writes all of `bytes`, then makes them durable.
int writeSynced(int fd, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        written += n;
    }
    return ::fdatasync(fd) == 0 ? 0 : errno;
}

// A new name in a folder, or a name gone, is durable only once the folder is synced; 0 or the
// errno of the failure.
int syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

int makeFolders(const QByteArray &folder)
{
    for (qsizetype at = 1; at <= folder.size(); ++at) {
        if (at < folder.size() && folder.at(at) != '/')
            continue;
        if (::mkdir(folder.left(at).constData(), 0700) != 0 && errno != EEXIST)
            return errno;
    }
    return 0;
}

// False when the file cannot be opened: its content is not known to be unreadable.
bool readAll(const QByteArray &path, QByteArray *bytes)
{
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return true;
}

} // namespace

LinuxUndoJournal::LinuxUndoJournal(QByteArray folder) : m_folder(std::move(folder))
{
    while (m_folder.size() > 1 && m_folder.endsWith('/'))
        m_folder.chop(1);
    load();
}

QByteArray LinuxUndoJournal::defaultFolder()
{
    QByteArray state = qgetenv("XDG_STATE_HOME");
    // The base directory rules take only an absolute path.
    if (!state.startsWith('/'))
        state = QFile::encodeName(QDir::homePath()) + "/.local/state";
    return state + "/kalmero";
}

void LinuxUndoJournal::load()
{
    QList<QByteArray> names;
    if (DIR *dir = ::opendir(m_folder.constData())) {
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name.endsWith(Suffix) && !name.startsWith('.'))
                names.append(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    for (const QByteArray &name : names) {
        const QString id = QString::fromLatin1(name);
        QByteArray text;
        // One that cannot be opened now (permissions, a full table of files) is left where it
        // is for a later start, never set aside.
        if (!readAll(pathOf(id), &text))
            continue;
        const JournalReading reading = JournalFormat::read(text);
        if (reading.header.command.isEmpty()) {
            // Nothing of it can be used: kept aside for whoever wants to look, never read again.
            ::rename(pathOf(id).constData(), (pathOf(id) + ".illisible").constData());
            m_unreadable.append({id, reading.problem});
            continue;
        }
        m_batches.append({id, reading.header, reading.state, reading.problem});
        if (!reading.problem.isEmpty() || !reading.endsWithBreak)
            m_toMend.insert(id, {reading.readBytes, reading.endsWithBreak});
    }
}

QByteArray LinuxUndoJournal::pathOf(const QString &id) const
{
    return m_folder + '/' + id.toLatin1();
}

QString LinuxUndoJournal::newId() const
{
    qint64 number = 0;
    if (!m_batches.isEmpty())
        number = m_batches.last().id.section(QLatin1Char('-'), 0, 0).toLongLong();
    const QString time =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmsszzz'Z'"));
    return QStringLiteral("%1-%2.jsonl").arg(number + 1, 8, 10, QLatin1Char('0')).arg(time);
}

QList<StoredBatch> LinuxUndoJournal::batches() const
{
    return m_batches;
}

QList<QPair<QString, QString>> LinuxUndoJournal::takeUnreadable()
{
    return std::exchange(m_unreadable, {});
}

AppError LinuxUndoJournal::start(const JournalHeader &header, const QList<JournalStep> &steps,
                                 QString *id)
{
    QList<JournalState> states;
    for (const StoredBatch &batch : std::as_const(m_batches))
        states.append(batch.state);
    const QList<qsizetype> dropped = UndoHistoryRule::droppedBeforeNew(states);
    for (auto at = dropped.crbegin(); at != dropped.crend(); ++at)
        remove(m_batches.at(*at).id);
    if (const int error = makeFolders(m_folder))
        return FileSystem::errorFromErrno(error);
    JournalHeader stamped = header;
    if (stamped.started.isEmpty())
        stamped.started = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    const QByteArray text = JournalFormat::batchLines(stamped, steps);
    *id = newId();
    const int fd =
        ::open(pathOf(*id).constData(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return FileSystem::errorFromErrno(errno);
    int error = writeSynced(fd, text);
    ::close(fd);
    // A journal whose name may not survive a crash does not make the batch undoable.
    if (!error)
        error = syncFolder(m_folder);
    if (error) {
        ::unlink(pathOf(*id).constData());
        return FileSystem::errorFromErrno(error);
    }
    m_batches.append({*id, stamped, JournalState{}, QString()});
    return {};
}

AppError LinuxUndoJournal::append(const QString &id, const QByteArray &lines,
                                  const JournalState &state)
{
    const int fd = ::open(pathOf(id).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return FileSystem::errorFromErrno(errno);
    QByteArray text = lines;
    if (const auto mend = m_toMend.constFind(id); mend != m_toMend.constEnd()) {
        // What follows the lines read is left out: the new lines come right after them.
        if (::ftruncate(fd, mend->readBytes) != 0) {
            const int error = errno;
            ::close(fd);
            return FileSystem::errorFromErrno(error);
        }
        if (!mend->endsWithBreak)
            text.prepend('\n');
        m_toMend.erase(mend);
    }
    const int error = writeSynced(fd, text);
    ::close(fd);
    if (error)
        return FileSystem::errorFromErrno(error);
    for (StoredBatch &batch : m_batches)
        if (batch.id == id)
            batch.state = state;
    return {};
}

JournalReading LinuxUndoJournal::read(const QString &id) const
{
    QByteArray text;
    readAll(pathOf(id), &text);
    return JournalFormat::read(text);
}

void LinuxUndoJournal::remove(const QString &id)
{
    ::unlink(pathOf(id).constData());
    // Best effort: a removed journal that comes back after a crash is only an older batch.
    syncFolder(m_folder);
    m_toMend.remove(id);
    m_batches.removeIf([&id](const StoredBatch &batch) { return batch.id == id; });
}
