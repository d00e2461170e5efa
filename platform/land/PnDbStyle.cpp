// PnDbStyle.cpp — the description of styles and its filing.
#include "land/PnDbStyle.h"

#include <string>

#include "ox/OxDbDwgFiler.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(PnDbStyle, PnDbXTreeNode, 0, 0, OxProxyFlags::kEraseAllowed | OxProxyFlags::kCloningAllowed,
                     &PnDbStyle::create, L"PN_STYLE", L"PnLand130")

EvRmCString PnDbStyle::getDescription() const {
  return assertReadEnabled() == Oxad::eOk ? m_description : EvRmCString();
}

Oxad::ErrorStatus PnDbStyle::setDescription(const EvRmCString& description) {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  if (description == m_description) return Oxad::eOk;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_description = description;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbStyle::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnDbXTreeNode::vexOutFields(filer, version); es != Oxad::eOk) return es;
  return filer->writeString(m_description);
}

Oxad::ErrorStatus PnDbStyle::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnDbXTreeNode::vexInFields(filer, version); es != Oxad::eOk) return es;
  std::wstring description;
  if (const Oxad::ErrorStatus es = filer->readString(&description); es != Oxad::eOk) return es;
  m_description = std::move(description);
  return filer->filerStatus();
}
