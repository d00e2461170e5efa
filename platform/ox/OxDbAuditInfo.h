// OxDbAuditInfo.h — the context of an audit run: fix flag, counters, report lines, pass.
#pragma once
#include <string>
#include <vector>

#include "ox/OxDb.h"
#include "ox/OxRxObject.h"

class OxDbObject;

// Objects count what they find with errorsFound and what they repair with
// errorsFixed (only when fixErrors() is true) and describe each finding with
// printError; the report lines are kept in order and also go to the command line
// when echoing is on.
class OxDbAuditInfo : public OxRxObject {
  OX_DECLARE_MEMBERS(OxDbAuditInfo)
public:
  explicit OxDbAuditInfo(bool fixErrors = false) : m_fixErrors(fixErrors) {}

  bool fixErrors() const { return m_fixErrors; }
  void setFixErrors(bool fix) { m_fixErrors = fix; }
  void errorsFound(int count) { m_found += count; }
  void errorsFixed(int count) { m_fixed += count; }
  int numErrors() const { return m_found; }
  int numFixes() const { return m_fixed; }

  OxDb::AuditPass auditPass() const { return m_pass; }
  void setAuditPass(OxDb::AuditPass pass) { m_pass = pass; }

  // One line: "<name> <value>: <validation>, <defaultValue>" (empty parts left out).
  void printError(const std::wstring& name, const std::wstring& value, const std::wstring& validation,
                  const std::wstring& defaultValue);
  // The same, naming the object by class and handle.
  void printError(const OxDbObject* obj, const std::wstring& value, const std::wstring& validation,
                  const std::wstring& defaultValue);
  const std::vector<std::wstring>& reportLines() const { return m_lines; }
  void setEchoToCommandLine(bool echo) { m_echo = echo; }

private:
  std::vector<std::wstring> m_lines;
  int m_found = 0;
  int m_fixed = 0;
  OxDb::AuditPass m_pass = OxDb::kAuditPass1;
  bool m_fixErrors;
  bool m_echo = false;
};
