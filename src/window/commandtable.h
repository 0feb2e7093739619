// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>

#include <functional>

// Which procedure each menu entry, pop-up entry, toolbar key and push button runs, and the
// procedures built so far. A command whose procedure is not built yet does nothing.
class CommandTable
{
public:
    void setProcedure(const QString &procedure, std::function<void()> run);
    bool hasProcedure(const QString &procedure) const { return m_procedures.contains(procedure); }
    void run(const QString &procedure) const;
    // Called after every command, whatever it did (the undo entries follow what was done).
    void setAfterRun(std::function<void()> afterRun) { m_afterRun = std::move(afterRun); }

    // The toolbar's ButtonClick: the key is compared exactly; an unknown key does nothing.
    void runToolbarKey(const QString &key) const;

    static QString procedureForMenuEntry(const QString &entry);
    static QString procedureForToolbarKey(const QString &key);
    static QString procedureForButton(const QString &button);

private:
    QHash<QString, std::function<void()>> m_procedures;
    std::function<void()> m_afterRun;
};
