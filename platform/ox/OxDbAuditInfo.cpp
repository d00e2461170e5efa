// OxDbAuditInfo.cpp — audit report lines.
#include "ox/OxDbAuditInfo.h"

#include "ox/OxDbObject.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxRxClass.h"

// Builds the text lines of an audit report, keeps them in order and echoes them on request; the
// overload for objects makes up a name and passes it to the one for strings.
OX_DEFINE_MEMBERS(OxDbAuditInfo, OxRxObject)

void OxDbAuditInfo::printError(const std::wstring& name, const std::wstring& value, const std::wstring& validation,
                               const std::wstring& defaultValue) {
  std::wstring line = name;
  // Each separator is added with its part, so "A" with only a default "B" reads "A, B".
  if (!value.empty()) line += L" " + value;
  if (!validation.empty()) line += L": " + validation;
  if (!defaultValue.empty()) line += L", " + defaultValue;
  m_lines.push_back(line);
  // Only the echoed text gets the line break; the stored line has none.
  if (m_echo) OxEdCommandLine::print(line + L"\n");
}

void OxDbAuditInfo::printError(const OxDbObject* obj, const std::wstring& value, const std::wstring& validation,
                               const std::wstring& defaultValue) {
  std::wstring name = L"(null object)";
  if (obj != nullptr) name = obj->isA()->name() + L"(" + obj->getDbHandle().toString() + L")";
  printError(name, value, validation, defaultValue);
}
