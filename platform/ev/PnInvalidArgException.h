// PnInvalidArgException.h — the class library's invalid-argument exception.
#pragma once
#include <stdexcept>

// Raised where an operation is given an argument it cannot use at all, such as an
// index outside an array; callers that must not raise check counts first.
class PnInvalidArgException : public std::invalid_argument {
public:
  explicit PnInvalidArgException(const char* what = "invalid argument") : std::invalid_argument(what) {}
};
