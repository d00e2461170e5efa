// OxDbDwgFiler.cpp — status keeping shared by every filer.
#include "ox/OxDbDwgFiler.h"

#include "ox/OxRxClass.h"

// Keeps the first error a filer meets, with its message, and refuses raw record access by default;
// a filer that can provide it overrides the two calls.
OX_DEFINE_MEMBERS(OxDbDwgFiler, OxRxObject)

void OxDbDwgFiler::setError(Oxad::ErrorStatus status, const std::wstring& message) {
  if (m_status != Oxad::eOk || status == Oxad::eOk) return;
  m_status = status;
  m_message = message;
}

// Empties the caller's buffer first, so no stale bytes survive the refusal.
Oxad::ErrorStatus OxDbDwgFiler::readRawRecordRest(std::vector<std::uint8_t>* bytes) {
  if (bytes) bytes->clear();
  setError(Oxad::eNotApplicable, L"raw record bytes exist only in drawing files");
  return filerStatus();
}

Oxad::ErrorStatus OxDbDwgFiler::writeRawRecordBytes(const std::uint8_t*, std::size_t) {
  setError(Oxad::eNotApplicable, L"raw record bytes exist only in drawing files");
  return filerStatus();
}
