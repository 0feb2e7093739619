// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The texts of the program's own folder copy, move and delete, shown where the shell would
// have shown its own.
namespace OperationMessages {

enum class Operation { Copy, Move, Delete };

QString progressTitle(Operation operation);
QString errorTitle(Operation operation);
// Why an operation failed, naming the entry; empty for a cancel, which the user asked for.
// `description` is the system error's description (used when the failure has no text of its
// own).
QString failureText(Operation operation, int result, const QString &name,
                    const QString &description);
// "ERREUR N° " and the result in plain decimal.
QString resultText(int result);
QString deleteQuestion(const QString &folder);
QString deleteQuestionTitle();

} // namespace OperationMessages
