// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "safety/safetychecker.h"
#include "safety/safetytree.h"
#include "support/mainwindowfixture.h"

#include <QHash>

#include <optional>
#include <random>

// Plays one random command through the real window, as a user would: a folder opened, files
// selected, the mode lists, texts, dates and boxes set, the dialogs answered (OK, a picked
// folder, sometimes a cancel). Says what the command was allowed to do.
class SafetyRunner
{
public:
    SafetyRunner(MainWindowFixture &fixture, std::mt19937_64 &random, const SafetyLayout &layout)
        : m_fixture(fixture), m_random(random), m_layout(layout)
    {
    }
    // Runs one command; *description says which, for a replay.
    BatchScope runBatch(const Snapshot &before, QString *description);
    // Problems only the window's answers show (a rename that silently did not happen).
    QStringList outcomeProblems(const Snapshot &after) const;

private:
    struct Plan
    {
        QString command;
        QByteArray shown;
        std::optional<QByteArray> destination;
        QList<QByteArray> selected;
        bool confirmed = true;
        bool secondConfirmed = true;
        qint64 cancelAt = -1;
        QHash<QByteArray, QByteArray> expectedNames; // renames: old name -> new name
        QHash<QByteArray, QByteArray> fingerprints;  // selected name -> its fingerprint
    };

    QByteArray pickShownFolder(const Snapshot &before);
    std::optional<QByteArray> pickDestination();
    void selectRandomly();
    void setUpRename();
    void setUpTimes();
    void setUpAttributes();
    void answerDialogs();
    void expectRenames();
    BatchScope scopeFor(const Snapshot &before) const;
    QString describe() const;
    bool fileCommand() const;
    bool cancelShown() const;
    static void allowSameFile(const Snapshot &before, const QByteArray &path, BatchScope *scope);
    int below(int bound) { return int(m_random() % quint64(qMax(1, bound))); }
    bool chance(int percent) { return below(100) < percent; }

    MainWindowFixture &m_fixture;
    std::mt19937_64 &m_random;
    const SafetyLayout &m_layout;
    Plan m_plan;
};
