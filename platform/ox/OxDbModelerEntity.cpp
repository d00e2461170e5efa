// OxDbModelerEntity.cpp — body, extents, audit and filing of modeler entities.
#include "ox/OxDbModelerEntity.h"

#include <vector>

#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxRxClass.h"
#include "win/WinText.h"

OX_DEFINE_MEMBERS(OxDbModelerEntity, OxDbEntity)

Oxad::ErrorStatus OxDbModelerEntity::statusOf(GkiStatus status) {
  switch (status) {
    case GkiStatus::kOk:
      return Oxad::eOk;
    case GkiStatus::kDamagedBody:
      return Oxad::eNotApplicable;
    case GkiStatus::kNullBody:
    case GkiStatus::kModelerFailure:
    case GkiStatus::kInvalidResult:
    case GkiStatus::kTimeLimit:
      break;
  }
  return Oxad::eInvalidInput;
}

Oxad::ErrorStatus OxDbModelerEntity::setBody(const GkiBody& body) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  if (m_locks > 0) return Oxad::eNotApplicable;
  m_body = body;
  return Oxad::eOk;
}

const GkiBody* OxDbModelerEntity::lockBody() const {
  if (assertReadEnabled() != Oxad::eOk) return nullptr;
  ++m_locks;
  return &m_body;
}

void OxDbModelerEntity::unlockBody() const {
  if (m_locks > 0) --m_locks;
}

Oxad::ErrorStatus OxDbModelerEntity::getGeomExtents(OxGeExtents3d& extents) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  double low[3];
  double high[3];
  if (!m_body.extents(low, high)) return Oxad::eInvalidExtents;
  extents = OxGeExtents3d(OxGePoint3d(low[0], low[1], low[2]), OxGePoint3d(high[0], high[1], high[2]));
  return Oxad::eOk;
}

// A damaged body cannot be repaired here: it is reported and kept as it was read, so a
// later version that can read it finds it unchanged.
Oxad::ErrorStatus OxDbModelerEntity::audit(OxDbAuditInfo* info) {
  if (const Oxad::ErrorStatus es = OxDbEntity::audit(info); es != Oxad::eOk) return es;
  if (info->auditPass() != OxDb::kAuditPass1 || !m_body.isDamaged()) return Oxad::eOk;
  info->errorsFound(1);
  info->printError(this, L"body", L"damaged (" + winFromUtf8(m_body.damage()) + L")", L"kept as read");
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbModelerEntity::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgOutFields(filer); es != Oxad::eOk) return es;
  std::vector<std::uint8_t> bytes;
  if (!m_body.write(bytes)) {
    filer->setError(Oxad::eFilerError, L"the modeler could not write a body");
    return filer->filerStatus();
  }
  return filer->writeBytes(bytes.data(), bytes.size());
}

// Body bytes that do not pass the checks are not a filing error: the entity keeps them
// as a damaged body, the rest of the drawing reads, and the next save writes them back.
Oxad::ErrorStatus OxDbModelerEntity::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgInFields(filer); es != Oxad::eOk) return es;
  std::vector<std::uint8_t> bytes;
  if (const Oxad::ErrorStatus es = filer->readBytes(&bytes); es != Oxad::eOk) return es;
  m_body = GkiBody::fromBytes(bytes.data(), bytes.size());
  return filer->filerStatus();
}
