/*
 * Holds an error code together with the text describing it.
 */
#include "app/apperror.h"

#include <utility>

AppError::AppError(int code, QString description)
    : m_code(code), m_description(std::move(description))
{
}
