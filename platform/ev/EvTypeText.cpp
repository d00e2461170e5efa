// EvTypeText.cpp — the framework's type text of an object.
#include "ev/EvTypeText.h"

#include "ox/OxDbObject.h"
#include "ox/OxRxClass.h"

// Joins category, colon and class name; a null category leaves the colon first, and an object
// without a class leaves nothing after it.
std::wstring evTypeText(const OxDbObject& object, const wchar_t* category, const OxDbDatabase*) {
  const OxRxClass* cls = object.isA();
  std::wstring name = cls == nullptr ? std::wstring() : cls->dxfName().empty() ? std::wstring(cls->name()) : cls->dxfName();
  return std::wstring(category != nullptr ? category : L"") + L":" + name;
}
