// PnvNameHandles.h — the base module's name handles: object names as 32-bit handles and back.
#pragma once
#include <cstdint>
#include <string>

class PnAttribute;

// Property displays pass object names around as handles (values of the name-handle kind,
// 0x0A): the base module keeps one process-wide table in which every name it was asked
// for has its own handle, so two objects of the same name share it. A handle stays valid
// for the process.
class PnvNameHandles {
public:
  // The handle of a name (the empty name has handle 0, never given to another name).
  static std::int32_t handleOf(const std::wstring& name);
  // The name of a handle; false, `name` untouched, for a handle never given out.
  static bool nameOf(std::int32_t handle, std::wstring& name);
  // The text of a name-handle value as the base module shows it: the text the value
  // carries when it carries one (a value typed in), else the name of its handle.
  static std::wstring textOf(const PnAttribute& value);
};
