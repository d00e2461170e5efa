// PnDbDispRepSectionProjectionNetworkPart.h — the display representation of section projection parts.
#pragma once
#include <cstdint>
#include <memory>

#include "ev/PnDbDispRep.h"
#include "frame/PnRuntimeClass.h"

class OxRxClass;
class PnDbStructure;
class PnDispRepTDataSectionProjectionNetworkPart;

// Draws a part projected into section views: binding takes the drawn part, the
// projection draw hands it the stream (filled in plan and model views only), and the
// closing draw makes a null structure's joined parts draw again when a joined pipe's
// style joins pipe ends at junctions (their end lines depend on each other). Stored in
// drawings as "PN_DISP_REP_SECTION_PROJECTION_NETWORKPART"; its record is the version
// only.
class PnDbDispRepSectionProjectionNetworkPart : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbDispRepSectionProjectionNetworkPart)
  PN_DECLARE_OBJECT_VERSION()
public:
  static constexpr std::int16_t kOldestVersion = 127;
  static constexpr int kVersionGroupCode = 170;
  // The pipe style's boolean that joins pipe ends at null structures.
  static constexpr std::uint32_t kJunctionFlagId = 0x03045148;

  ~PnDbDispRepSectionProjectionNetworkPart() override = default;

  // The class of the objects drawn: the section projection part.
  static const OxRxClass* getObjectClass();
  // The representation itself, or null for another object.
  static PnDbDispRepSectionProjectionNetworkPart* castRep(OxDbObject* object) { return cast(object); }

  // 0 with the record bound to the stream's projection part; eInvalidInput (the drawn
  // object null) for another entity.
  Oxad::ErrorStatus bindObject(EvStreamOxad& stream, PnDispRepTDataSectionProjectionNetworkPart& record) const;
  // Whether projections drawn into the stream are filled: when its view class is below 2
  // (plan or model views).
  static bool fillsIn(const EvStreamOxad& stream);
  // False without a bound object; otherwise the part's projection is drawn (filled as
  // fillsIn says) and the answer is true.
  bool drawProjection(EvStreamOxad& stream, PnDispRepTDataSectionProjectionNetworkPart& record) const;
  // The closing draw: for a null structure whose joined pipe's style holds the junction
  // flag, one refresh pass over the structure's joined parts' projection parts; the record
  // is released. The base's answer.
  int draw(EvStreamOxad& stream, PnDispRepTDataSectionProjectionNetworkPart& record);
  // Whether a joined pipe's style holds the junction flag (the walk stops at the first).
  static bool nullStructureJoinsPipeEnds(const PnDbStructure& structure);

  std::unique_ptr<EvDispRepTData> createData() const override;
  int prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) override;
  bool draw(EvStreamOxad& stream, EvDispRepTData& data) override;
  int finishDraw(EvStreamOxad& stream, EvDispRepTData& data) override;

  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  // Not to or from exchange files, refused before any field (eNotImplemented writing,
  // eBadDxfSequence reading with the filer's error set); other exchange filers get the
  // base fields, the class marker and (but for bag filers) the version.
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;
};
