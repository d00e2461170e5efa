// PnDbTrueSectionPipeNetwork.h — the true section of a network: a section cut turned into ordinary drawing entities.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "ox/OxDbObject.h"
#include "sectionview/PnSectionGeometry.h"
#include "sectionview/PnTrueSectionDrawRequest.h"
#include "sectionview/PnTrueSectionPartRecord.h"

class EvStreamOxad;
class OxGeMatrix3d;

// Records the drawing entities made from one network cut by one section: per cut part and
// section segment, the outline and hatch entities generated in the drawing's true-section
// block. Owned by its section pipe network, which keeps its id. Stored in drawings as
// "PN_NETWORK_TRUESECTION"; a plain object without an implementation half.
class PnDbTrueSectionPipeNetwork : public OxDbObject {
  PN_DECLARE_MEMBERS(PnDbTrueSectionPipeNetwork)
  PN_DECLARE_OBJECT_VERSION()
public:
  static constexpr std::int16_t kFirstVersion = 127;
  static constexpr int kVersionGroupCode = 170;
  using PartMap = std::map<OxDbObjectId, std::unique_ptr<PnTrueSectionPartRecord>>;

  // Destroying the object leaves its generated entities in the block.
  ~PnDbTrueSectionPipeNetwork() override;

  // R: the block of the generated entities (null before the first generation), the records.
  OxDbObjectId blockId() const;
  const PartMap& parts() const;
  // W: empties the object; with `erase` every generated entity is erased first.
  Oxad::ErrorStatus clearTrueSections(bool erase);

  // --- Generation, styling and drawing. ------------------------------------------------
  // Erases every generated entity, then cuts the listed parts anew: eOk; eInvalidInput for
  // an empty list; eNoResult when the section's geometry cannot be made.
  Oxad::ErrorStatus refreshTrueSections(const std::vector<OxDbObjectId>& partIds);
  // Erases and rebuilds one part: the build's status; eNoResult without section geometry
  // or when the part's solid cannot be made (its earlier record then stays).
  Oxad::ErrorStatus refreshPartTrueSection(const OxDbObjectId& partId);
  // Gives the entities of every part drawn with the style the style's section properties.
  void refreshStyle(const OxDbObject* style);
  // Draws the part's entities into the stream, segment by segment placed in the section
  // view, each under the marker of the cut position nearest to it.
  void drawPartTrueSection(EvStreamOxad* draw, const PnTrueSectionDrawRequest& request) const;
  // Where a segment's entities are drawn in the view: false without geometry for the
  // segment, when the section or the view's conversion fails.
  bool segmentViewTransform(std::uint32_t segment, const OxDbObjectId& sectionViewId, OxGeMatrix3d& xform) const;

  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;

private:
  Oxad::ErrorStatus writeOwnFields(OxDbDwgFiler* filer) const;
  Oxad::ErrorStatus readOwnFields(OxDbDwgFiler* filer);
  void empty(bool erase);
  // The section's polyline, read from the owning section pipe network's sample line.
  std::unique_ptr<PnSectionGeometry> makeSectionGeometry() const;
  void ensureBlock();
  Oxad::ErrorStatus buildPart(const OxDbObjectId& partId, PnSectionGeometry& geometry);

  OxDbObjectId m_blockId;
  PartMap m_parts;
};
