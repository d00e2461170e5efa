// EvClassReadScope.h — the framework's read scope of one class's part of a drawing-file record.
#pragma once
#include <string>

#include "ox/OxadErrorStatus.h"

class OxDbDwgFiler;

// Opened by a class around the reading of its own part of a record and closed when the
// scope ends, whatever happened. A filer error that arises inside the scope is reported
// with the class named in front of the reader's message ("PnImpNetworkPart: ..."), so a
// damaged record says whose data broke; nested scopes name the path from the outside in.
// An error that was set before the scope opened is left as it is.
class EvClassReadScope {
public:
  EvClassReadScope(OxDbDwgFiler* filer, std::wstring className);
  ~EvClassReadScope();
  EvClassReadScope(const EvClassReadScope&) = delete;
  EvClassReadScope& operator=(const EvClassReadScope&) = delete;

  const std::wstring& className() const { return m_className; }

private:
  OxDbDwgFiler* m_filer;
  std::wstring m_className;
  Oxad::ErrorStatus m_statusAtOpen;
};
