#pragma once

#include <QByteArray>
#include <QString>

// Values the window's procedures share from one reaction to the next.
struct StateRecord
{
    qint64 compteur = 0; // entry being visited; after a full pass, the number of entries
    int suivi = 0;       // 1: a change of the selection runs selct
    QByteArray chemin;   // folder of File1 with its trailing "/" (renaming)
    int sanstexte = 0;   // 1: the mode last chosen needs no typed text
    QString nouvext;
    QByteArray destination;
    QByteArray racine;
    quint64 secteursparcluster = 0;
    quint64 octetsparsecteur = 0;
    quint64 clusterslibres = 0;
    quint64 totalclusters = 0;
    quint64 espacelibre = 0;
};
