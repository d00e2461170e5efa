// OxDbModelerEntity.h — an entity whose geometry is a solid-modeler body.
#pragma once
#include "ox/OxDbEntity.h"
#include "solid/GkiBody.h"

class OxGeExtents3d;

// The common base of 3D solids and body entities: the body, its extents and its
// filing (the modeler's binary form as one byte item). Bodies are shared by reference,
// so copying one entity's body into another costs the same whatever its size. Body
// bytes that do not pass the solid layer's checks are kept as a damaged body, written
// back unchanged.
class OxDbModelerEntity : public OxDbEntity {
  OX_DECLARE_MEMBERS(OxDbModelerEntity)
public:
  const GkiBody& body() const { return m_body; }
  // Needs write access; eNotApplicable, the body kept, while the body is locked.
  Oxad::ErrorStatus setBody(const GkiBody& body);
  // Locked access for modeler work on the body itself: until every lock is released
  // the body cannot be replaced. Null without read access.
  const GkiBody* lockBody() const;
  void unlockBody() const;
  bool isBodyLocked() const { return m_locks > 0; }
  // True when the entity holds no body or a body without faces.
  bool isNull() const { return m_body.isEmpty(); }
  // eInvalidExtents for an empty entity and for a damaged body.
  Oxad::ErrorStatus getGeomExtents(OxGeExtents3d& extents) const override;
  // Reports a damaged body (one kept as the bytes it was read from); it is not repaired.
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;
  // The host status for a body operation's answer: eNotApplicable for a damaged body,
  // eInvalidInput for any other refusal or failure of the modeler.
  static Oxad::ErrorStatus statusOf(GkiStatus status);

  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;

private:
  GkiBody m_body;
  mutable int m_locks = 0;
};
