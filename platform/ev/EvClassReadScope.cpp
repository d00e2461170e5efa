// EvClassReadScope.cpp — naming the class whose data a filer error arose in.
#include "ev/EvClassReadScope.h"

#include <utility>

#include "ox/OxDbDwgFiler.h"

EvClassReadScope::EvClassReadScope(OxDbDwgFiler* filer, std::wstring className)
    : m_filer(filer), m_className(std::move(className)),
      m_statusAtOpen(filer ? filer->filerStatus() : Oxad::eOk) {}

EvClassReadScope::~EvClassReadScope() {
  if (m_filer == nullptr || m_statusAtOpen != Oxad::eOk) return;
  const Oxad::ErrorStatus status = m_filer->filerStatus();
  if (status == Oxad::eOk) return;
  // The filer keeps its first error only: it is taken back and set again with the name.
  const std::wstring message = m_filer->errorMessage();
  m_filer->resetFilerStatus();
  m_filer->setError(status, message.empty() ? m_className : m_className + L": " + message);
}
