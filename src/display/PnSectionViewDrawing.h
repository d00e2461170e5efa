// PnSectionViewDrawing.h — draws what a section view's sample line cuts of the drawing's pipes and structures.
#pragma once
#include <cstddef>
#include <memory>

#include "land/PnLandSectionPartIndex.h"

class EvStreamOxad;
class OxDbDatabase;
class OxDbEntity;
class OxGeExtents2d;
class PnDbDispRepPipeCSV;
class PnDbDispRepStructureCSV;
class PnDbSampleLine;
struct PnLandSectionViewFrame;

// The display configuration of section views: pipes and structures by their
// view-relative representations. One drawing object per view keeps the view's spatial
// index and the representations' caches, so drawing the view again handles only what its
// segments meet and computes no hidden lines.
class PnSectionViewDrawing {
public:
  PnSectionViewDrawing();
  ~PnSectionViewDrawing();
  PnSectionViewDrawing(const PnSectionViewDrawing&) = delete;
  PnSectionViewDrawing& operator=(const PnSectionViewDrawing&) = delete;

  // Draws the view's parts segment by segment (pipes and structures the view does not
  // hide); the number of entities that drew.
  std::size_t draw(OxDbDatabase& db, const PnLandSectionViewFrame& frame, const PnDbSampleLine& line,
                   EvStreamOxad& stream);
  // One entity through its representation, with the stream's section state as it is;
  // true when it drew.
  bool drawEntity(EvStreamOxad& stream, const OxDbEntity& entity);
  // The view's frame in drawing coordinates: its section extents moved to its location.
  static OxGeExtents2d frameExtents(const PnLandSectionViewFrame& frame);

  PnDbDispRepPipeCSV& pipes() { return *m_pipes; }
  PnDbDispRepStructureCSV& structures();
  PnLandSectionPartIndex& index() { return m_index; }

private:
  std::unique_ptr<PnDbDispRepPipeCSV> m_pipes;
  PnLandSectionPartIndex m_index;
};
