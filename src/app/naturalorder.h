#pragma once

#include <QString>
#include <QStringView>

// Natural, case-insensitive order of names: runs of digits compare by their numeric value
// (IMG_2 before IMG_10), everything else compares case-insensitively.
//
// naturalSortKey(a) < naturalSortKey(b) (plain QString comparison) exactly when a comes
// before b in natural order; names whose keys are equal (IMG_01 / img_1) are left to the
// caller's tie-break.
QString naturalSortKey(QStringView name);

// Convenience comparison built on the keys.
bool naturalLess(QStringView a, QStringView b);
