// PnDbXTreeNode.cpp — the item flag and reference of extended tree nodes and their filing.
#include "pnv/PnDbXTreeNode.h"

#include "ox/OxDbDwgFiler.h"
#include "ox/OxRxClass.h"

// Adds a flag and a soft object reference to the tree node and files them behind the base class's
// fields. The setters touch a member only once write access is granted, while filing in assigns
// the members directly. vexOutFields and vexInFields form a pair: base part, flag, reference, in
// that sequence, so a change to one needs the same change in the other.
OX_DEFINE_MEMBERS_EX(PnDbXTreeNode, PnDbTreeNode, 0, 0, OxProxyFlags::kEraseAllowed | OxProxyFlags::kCloningAllowed,
                     &PnDbXTreeNode::create, L"PN_XTREE_NODE", L"PnvBase130")

bool PnDbXTreeNode::getItemFlag() const { return assertReadEnabled() == Oxad::eOk && m_itemFlag; }

Oxad::ErrorStatus PnDbXTreeNode::setItemFlag(bool flag) {
  // Read access comes first because the comparison below reads the member; an equal value then
  // returns eOk without asking for write access.
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  if (flag == m_itemFlag) return Oxad::eOk;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_itemFlag = flag;
  return Oxad::eOk;
}

OxDbObjectId PnDbXTreeNode::getItemReference() const {
  return assertReadEnabled() == Oxad::eOk ? m_itemReference : OxDbObjectId::kNull;
}

Oxad::ErrorStatus PnDbXTreeNode::setItemReference(const OxDbObjectId& id) {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  if (id == m_itemReference) return Oxad::eOk;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_itemReference = id;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbXTreeNode::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnDbTreeNode::vexOutFields(filer, version); es != Oxad::eOk) return es;
  filer->writeBool(m_itemFlag);
  filer->writeSoftPointerId(m_itemReference);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbXTreeNode::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnDbTreeNode::vexInFields(filer, version); es != Oxad::eOk) return es;
  // Read into locals so that a filer failure leaves the flag and reference as they were, although
  // the base part may already have been replaced.
  bool flag = true;
  OxDbSoftPointerId reference;
  filer->readBool(&flag);
  filer->readSoftPointerId(&reference);
  if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
  m_itemFlag = flag;
  m_itemReference = reference;
  return filer->filerStatus();
}
