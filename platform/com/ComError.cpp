// ComError.cpp — the component error exception.
#include "com/ComError.h"

#include <pugixml.hpp>

ComError::ComError(ComHresult code, std::wstring message)
    : m_code(code), m_message(std::move(message)), m_what(pugi::as_utf8(m_message)) {}
