// OxDbEntity.h — an object that lives in a block table record and has a layer and colour.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ox/OxDbObject.h"

class OxDbFullSubentPath;
class OxGeExtents3d;
class OxGeMatrix3d;
class OxGiViewportDraw;

// Entities are appended to a block (model space, paper space or a block
// definition), which is their owner. The layer is a hard pointer to a layer record.
class OxDbEntity : public OxDbObject {
  OX_DECLARE_MEMBERS(OxDbEntity)
public:
  OxDbObjectId blockId() const { return ownerId(); }
  OxDbObjectId layerId() const { return m_layerId; }
  // The layer's name ("" when the layer does not open).
  std::wstring layer() const;
  Oxad::ErrorStatus setLayer(const OxDbObjectId& layerId);
  // eKeyNotFound when the drawing has no layer of that name.
  Oxad::ErrorStatus setLayer(const std::wstring& layerName);
  // 256 means "by layer".
  std::int16_t colorIndex() const { return m_colorIndex; }
  Oxad::ErrorStatus setColorIndex(std::int16_t index);
  // Layer "0" and colour by layer, from `db` (the entity's own database when null).
  void setDatabaseDefaults(OxDbDatabase* db = nullptr);

  // Geometry edits. The base has no geometry and answers eNotImplemented.
  virtual Oxad::ErrorStatus transformBy(const OxGeMatrix3d& xform);
  // The box around the entity's geometry; the base has none and answers eInvalidExtents,
  // the box untouched.
  virtual Oxad::ErrorStatus getGeomExtents(OxGeExtents3d& extents) const;
  // The host's listing of the entity on the command line: its class, its handle and its
  // layer, one line each. Classes add their own lines after it.
  virtual void list() const;
  // Highlighting in the host's views (kept in memory): the whole entity, or one part of
  // it named by the path. The entity needs no write access.
  virtual Oxad::ErrorStatus highlight(const OxDbFullSubentPath& path);
  virtual Oxad::ErrorStatus unhighlight(const OxDbFullSubentPath& path);
  bool isHighlighted() const { return m_highlighted; }
  // Viewport-dependent graphics: the graphics layer hands each viewport's drawing context
  // to the entity. The base has none and draws nothing.
  virtual void subViewportDraw(OxGiViewportDraw* draw) const {}
  // Marks the entity's graphics for regeneration (a write-enabled change).
  Oxad::ErrorStatus recordGraphicsModified(bool setModified = true);
  bool isGraphicsModified() const { return m_graphicsModified; }
  // The host's explode: the entity broken into simpler entities, appended to `entities`
  // (the caller owns them). The base breaks into nothing: eNotApplicable.
  virtual Oxad::ErrorStatus explode(std::vector<OxDbEntity*>& entities) const;

  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;

  // --- Linetype, linetype scale and lineweight, as styled entities take them from a
  // display component; kept in memory with the entity (write access to set).
  const OxDbObjectId& linetypeId() const { return m_linetypeId; }
  Oxad::ErrorStatus setLinetypeId(const OxDbObjectId& linetypeId);
  double linetypeScale() const { return m_linetypeScale; }
  Oxad::ErrorStatus setLinetypeScale(double scale);
  std::int32_t lineweight() const { return m_lineweight; }
  Oxad::ErrorStatus setLineweight(std::int32_t weight);

protected:
  // The three as a part of their own, for classes whose records hold them from a version
  // on (the base record does not: its layout is every entity's). A class reads them into
  // `fields` and sets them once its whole record was read (the defaults for a record
  // without them); a linetype scale that is no positive number is eFilerError.
  struct StyleFields {
    OxDbHardPointerId linetypeId;
    double linetypeScale = 1.0;
    std::int32_t lineweight = -1;
  };
  void writeStyleFields(OxDbDwgFiler* filer) const;
  static Oxad::ErrorStatus readStyleFields(OxDbDwgFiler* filer, StyleFields& fields);
  void setStyleFields(const StyleFields& fields);

private:
  OxDbObjectId m_linetypeId;
  double m_linetypeScale = 1.0;
  std::int32_t m_lineweight = -1;
  OxDbHardPointerId m_layerId;
  std::int16_t m_colorIndex = 256;
  bool m_graphicsModified = false;
  bool m_highlighted = false;
};
