// ComError.h — the exception that component calls raise when they fail hard, and its codes.
#pragma once
#include <cstdint>
#include <exception>
#include <string>

// A 32-bit result code of a component call: 0 or positive succeeds, negative fails.
using ComHresult = std::int32_t;

// Result codes by name; the numbers are the component model's own.
namespace ComHr {
constexpr ComHresult kOk = 0;
constexpr ComHresult kFalse = 1;
constexpr ComHresult kNotImpl = static_cast<ComHresult>(0x80004001u);
constexpr ComHresult kPointer = static_cast<ComHresult>(0x80004003u);     // a null object used
constexpr ComHresult kFail = static_cast<ComHresult>(0x80004005u);        // the call cannot be done
constexpr ComHresult kUnexpected = static_cast<ComHresult>(0x8000FFFFu);
constexpr ComHresult kOutOfMemory = static_cast<ComHresult>(0x8007000Eu);
constexpr ComHresult kInvalidArg = static_cast<ComHresult>(0x80070057u);  // a bad argument
}  // namespace ComHr

// Thrown where a component call would return a failure code that its caller does
// not check: a null object used, a bad argument, a node put where it cannot go.
class ComError : public std::exception {
public:
  ComError(ComHresult code, std::wstring message);

  ComHresult code() const noexcept { return m_code; }
  const std::wstring& message() const noexcept { return m_message; }
  // The message in UTF-8.
  const char* what() const noexcept override { return m_what.c_str(); }

private:
  ComHresult m_code;
  std::wstring m_message;
  std::string m_what;
};
