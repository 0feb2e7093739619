// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/apperror.h"

#include <utility>

// Both values are stored as given; a code of 0 still reads as success.
AppError::AppError(int code, QString description)
    : m_code(code), m_description(std::move(description))
{
}
