// PnDbNetworkPartBase.h — the base of network parts: name, network, part definition and part data.
#pragma once
#include <vector>

#include "catalog/PnDataField.h"
#include "ev/EvRmCString.h"
#include "ev/PnDbGeo.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxGePoint3d.h"
#include "parts/PnPartDataHolder.h"
#include "pnv/PnAttributeBinBase.h"

class OxDb3dSolid;
class OxDbEntity;
class OxGeExtents3d;
class PnDataRecord;
class PnImpNetworkPartBase;
class PnNetworkPartDataField;

// The common base of pipes and structures. It holds no data: every operation checks
// read or write access and forwards to PnImpNetworkPartBase (or the implementation class
// a derived class pairs with itself). Reads of an object that is not open for read answer
// the empty value; writes answer the status of the write access. Its attribute bin
// answers part data ids from the part data and leaves every other id to the framework's
// stored values. Stored in drawings as "PN_NETWORKPART_BASE".
//
// Pipes and structures give the geometry the whole model asks of parts (end points and
// slope, rim and sump, body) through the virtual queries below; the base has none.
class PnDbNetworkPartBase : public PnDbGeo, public PnPartDataHolder, public PnAttributeBinBase {
  PN_DECLARE_MEMBERS(PnDbNetworkPartBase)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbNetworkPartBase() override = default;

  // Opens the id as a network part: eNullObjectId for the null id, eWrongObjectType for
  // an object of another class (a proxy too, which is closed again), else the open's
  // status. openInTransaction fetches it through the id's database transaction manager
  // (eInvalidInput without one).
  static Oxad::ErrorStatus open(PnDbNetworkPartBase*& part, const OxDbObjectId& id, OxDb::OpenMode mode,
                                bool openErased = false);
  static Oxad::ErrorStatus openInTransaction(PnDbNetworkPartBase*& part, const OxDbObjectId& id,
                                             OxDb::OpenMode mode, bool openErased = false);

  OxDbObjectId getNetworkId() const;
  Oxad::ErrorStatus setNetworkId(const OxDbObjectId& networkId);
  // Empty for the bare base, which has no name.
  EvRmCString getName() const;
  Oxad::ErrorStatus setName(const EvRmCString& name);
  // The framework's description text of the part (read access; empty without).
  EvRmCString getDescriptionText() const;
  // The read check and nothing else; pipes and structures check their data too.
  virtual Oxad::ErrorStatus checkRead() const;

  // 1 pipe, 2 structure; 0 while unknown.
  int getPartDomain() const;
  // The PartType vocabulary id; 0 while unknown.
  int getPartType() const;
  virtual EvRmCString getCatalogId() const;
  virtual EvRmCString getCatalogPartId() const;
  EvRmCString getCatalogPartName() const;
  EvRmCString getCatalogPartDesc() const;

  // --- Geometry of pipes and structures. --------------------------------------------
  // The part's body in the given solid: the base has none and reports eNotImplemented,
  // leaving the solid as it is.
  virtual void getBodySolid(Oxad::ErrorStatus& status, OxDb3dSolid& solid) const;
  // A pipe's centreline ends; eNotApplicable for a part that has none.
  virtual Oxad::ErrorStatus getStartPoint(OxGePoint3d& point) const;
  virtual Oxad::ErrorStatus getEndPoint(OxGePoint3d& point) const;
  // A pipe's signed slope; false for a part without one (the value untouched).
  virtual bool getSlope(double& slope) const;
  // A structure's rim and sump elevations; 0 for a part without them.
  virtual double getRimElevation() const;
  virtual double getSumpElevation() const;
  // A pipe's plan bulge: false for a straight pipe or a part without a centreline (the
  // value then as the caller set it). The base's parts are straight.
  virtual bool getBulge(double& bulge) const;
  // The outer diameter or width in drawing units (read access): a structure's diameter
  // (else its width) from the part data; 0 for other parts or without access. Pipes
  // answer from their sizes (PnDbPipe).
  virtual double getOuterDiameterOrWidth() const;
  // Extends the extents by a pipe's centreline: the base takes its two end points;
  // eNotApplicable (the extents untouched) for a part without them.
  virtual Oxad::ErrorStatus getPipeExtents(OxGeExtents3d& extents) const;
  // Extends the extents by the part's body in its own coordinates (a structure's,
  // unplaced): eInvalidExtents, the extents untouched, for a part without a body.
  virtual Oxad::ErrorStatus getLocalExtents(OxGeExtents3d& extents) const;
  // The part's body enlarged by one factor per axis, in world coordinates (read access):
  // a pipe's cross-section scaled before its sweep, a structure's body scaled about the
  // centre of its own extents before it is placed; either only when no factor is exactly
  // 1. The base has none: eNotImplemented, the solid untouched.
  virtual Oxad::ErrorStatus getScaledBodySolid(OxDb3dSolid& solid, double sx, double sy, double sz) const;
  // Makes the solid a box of the spans of the part's extents, centred on them (read
  // access; a pipe's, see getPipeExtents): the box's status when it cannot be made. The
  // base has no extents box: eNotApplicable.
  virtual Oxad::ErrorStatus fitEntityToExtents(OxDb3dSolid& solid) const;
  // A structure's diameter or width, length and height from its part data (read access;
  // see PnDbStructure); the base has no dimensions: eNotApplicable, the outputs untouched.
  virtual Oxad::ErrorStatus getDimensions(double& diameterOrWidth, double& length, double& height) const;
  // Appends the points where the plan centreline between the part's end points meets the
  // entity, lifted onto the straight 3D centreline, in order from the start: the base
  // meets land alignments (eNotImplemented for another entity, eNotApplicable for a part
  // without end points). The mode is the host's intersection mode (the base has one).
  virtual Oxad::ErrorStatus intersectWithInPlan(const OxDbEntity* entity, int mode,
                                                std::vector<OxGePoint3d>& points) const;
  // The stations of the two points in the profile view (on its alignment): eInvalidInput
  // when the view or its alignment does not open or the alignment has no leg.
  virtual Oxad::ErrorStatus getProfileStations(const OxDbObjectId& profileViewId, const OxGePoint3d& start,
                                               const OxGePoint3d& end, double& startStation, double& endStation) const;
  // A structure re-resolves its part size through the parts lists (write access; see
  // PnDbStructure); the base answers eNotImplemented.
  virtual Oxad::ErrorStatus resizePart(bool resizeFlag, bool validateRules);

  // --- Profile views (the work is the profile-view side's, see PnImpNetworkPartBase). --
  Oxad::ErrorStatus removeAllProfileViews();                          // W, notify
  Oxad::ErrorStatus removeProfileView(const OxDbObjectId& viewId);   // W, notify
  std::vector<OxDbObjectId> getProfileViewIds() const;                // R
  OxDbObjectId getProfileViewPartId() const;                          // R

  // --- Part data (see PnImpNetworkPartBase). ------------------------------------------
  // Gives the part another part definition: nothing (eOk) for the current one; the
  // definition's open status when it does not open; otherwise the id is stored, the
  // cached part type and catalog texts are forgotten, the object is marked changed and
  // the definition-changed hook runs.
  Oxad::ErrorStatus setPartDefinition(const OxDbObjectId& partDefId);
  const PnNetworkPartDataField* findPartDataField(int contextId, int index) const;  // R
  bool getPartDataValueAsString(int contextId, int index, EvRmCString& text) const;  // R
  const PnDataField* getPartDataFieldValue(int contextId, int index) const;          // R
  double getPartDataDouble(int contextId, int index) const;                          // R
  // The definition's catalog record followed by copies of the part's own fields, rebuilt
  // on each call; null without read access.
  const PnDataRecord* getPartSizeRecord() const;
  bool getPartDataAttribute(PnAttribute& attribute) const;                           // R
  Oxad::ErrorStatus removePartDataField(int contextId, int index);                   // W

  // PnPartDataHolder. The record is handed out for changing (write access).
  OxDbObjectId getPartDefId() const override;
  PnNetworkPartRecord* getPartDataRecord() override;
  Oxad::ErrorStatus setRuntimePartDataField(const PnDataField& field) override;  // W

  // --- Attribute bin. ------------------------------------------------------------------
  // Part data ids of index 0 come from the part data (own record, then definition);
  // everything else from the stored values.
  int getAttribute(PnAttribute& attribute, void* context) const override;
  // Write access, then the stored values.
  int setAttribute(const PnAttribute& attribute, void* context) override;

  // --- Filing. ---------------------------------------------------------------------------
  // The record is read inside the framework's read scope of the object's class, so a
  // damaged record names its class; the framework's status, else the filer's.
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  // The exchange form: the base's data, then the subclass marker "PnDbNetworkPartBase".
  // The exchange file on disk is refused: writing answers eNotImplemented and writes
  // nothing, reading sets eBadDxfSequence.
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;

protected:
  PnImpObj* newImplementation() const override;
  PnImpObj* attributeImplementation() const override { return implementation(); }
  // The description setter pipes and structures share: write access; a text that differs
  // from the framework's description is stored after the change is described to the
  // framework (code 10, kind 2); the same text changes nothing.
  Oxad::ErrorStatus setDescriptionTextOfPart(const EvRmCString& text);
  // The exchange filing of one class level: the filer question, the parent's data, the
  // class's marker.
  static Oxad::ErrorStatus dxfOutLevel(Oxad::ErrorStatus parentStatus, OxDbDxfFiler* filer, const wchar_t* marker);
  static Oxad::ErrorStatus dxfInLevel(Oxad::ErrorStatus parentStatus, OxDbDxfFiler* filer, const wchar_t* marker);
  static bool refusesExchangeFile(const OxDbDxfFiler* filer);

  // `read` on the implementation (an I) open for read, or `fallback` without read access.
  template <class I, class Result, class Read>
  Result readImp(Result fallback, Read read) const {
    const I* imp = impForRead<I>();
    return imp ? read(*imp) : fallback;
  }
  // `write` on the implementation open for write, or the status of the write access.
  template <class I, class Write>
  Oxad::ErrorStatus writeImp(Write write) {
    Oxad::ErrorStatus es = Oxad::eOk;
    I* imp = impForWrite<I>(&es);
    return imp ? write(*imp) : es;
  }
  // The same after the framework's change notification (operations that change what the
  // part shows).
  template <class I, class Write>
  Oxad::ErrorStatus writeImpNotifying(Write write) {
    Oxad::ErrorStatus es = Oxad::eOk;
    I* imp = impForWrite<I>(&es);
    if (imp == nullptr) return es;
    notifyChanged();
    return write(*imp);
  }
};
