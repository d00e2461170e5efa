// PnPayItemId.cpp — filing of pay-item ids.
#include "siblings/PnPayItemId.h"

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"

// Files a pay-item id as a single string and ignores the version, so the reading and writing sides
// must change together.
Oxad::ErrorStatus PnPayItemId::dwgOutFields(OxDbDwgFiler* filer, std::int16_t) const {
  return filer->writeString(m_text);
}

Oxad::ErrorStatus PnPayItemId::dwgInFields(OxDbDwgFiler* filer, std::int16_t) {
  // The member is replaced only after a successful read.
  std::wstring text;
  if (const Oxad::ErrorStatus es = filer->readString(&text); es != Oxad::eOk) return es;
  m_text = std::move(text);
  return Oxad::eOk;
}

std::size_t PnPayItemId::minRecordBytes() { return oxdbMinItemBytes(OxDbItem::kString); }
