/*
 * Filters a folder's entries by their hidden and system attributes and by a name pattern, then
 * sorts the entries that remain in natural order.
 */
#include "app/filelisting.h"

#include "app/attributetable.h"
#include "app/naturalorder.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

bool isShown(const ListedFile &file, const FilePattern &pattern, bool showHidden, bool showSystem)
{
    // The attribute checks come first; after them, only the display name has to match the pattern.
    if ((file.attributes & Attribute::Hidden) && !showHidden)
        return false;
    if ((file.attributes & Attribute::System) && !showSystem)
        return false;
    return pattern.matches(file.displayName);
}

} // namespace

QList<ListedFile> filterAndSort(QList<ListedFile> files, const FilePattern &pattern,
                                bool showHidden, bool showSystem)
{
    // Keys are built once per file: a folder may hold a hundred thousand names.
    std::vector<std::pair<QString, qsizetype>> order;
    order.reserve(files.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (isShown(files[i], pattern, showHidden, showSystem))
            order.emplace_back(naturalSortKey(files[i].displayName), i);
    }
    // Files whose natural keys are equal fall back to comparing raw names, so their order is
    // fixed.
    std::sort(order.begin(), order.end(), [&files](const auto &a, const auto &b) {
        if (const int order = a.first.compare(b.first))
            return order < 0;
        return files[a.second].name < files[b.second].name;
    });
    QList<ListedFile> sorted;
    sorted.reserve(qsizetype(order.size()));
    for (const auto &entry : order)
        sorted.append(std::move(files[entry.second]));
    return sorted;
}
