// EvClassId.cpp — the framework's class ids from their text form.
#include "ev/EvClassId.h"

Oxad::ErrorStatus evClassIdFromText(const std::wstring& text, WinGuid& classId) {
  return WinGuid::parse(text, classId) ? Oxad::eOk : Oxad::eInvalidInput;
}
