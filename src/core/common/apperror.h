// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// An error as a value: a code from the error catalogue and its French description.
// A default-constructed AppError means success.
class AppError
{
public:
    AppError() = default;
    AppError(int code, QString description);

    int code() const { return m_code; }
    QString description() const { return m_description; }
    bool isError() const { return m_code != 0; }
    explicit operator bool() const { return isError(); }

    bool operator==(const AppError &other) const = default;

private:
    int m_code = 0;
    QString m_description;
};
