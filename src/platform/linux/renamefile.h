#pragma once

#include "app/apperror.h"

#include <QByteArray>

namespace RenameFile {

// Renames a file without ever replacing another one: a taken name is failure 58. A name the
// file already has is left as it is, which is no failure.
AppError rename(const QByteArray &from, const QByteArray &to);

} // namespace RenameFile
