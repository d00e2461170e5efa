// PnDbNetworkPartBase.h — the base of network parts: name, network, part definition and part data.
#pragma once
#include "catalog/PnDataField.h"
#include "ev/EvRmCString.h"
#include "ev/PnDbGeo.h"
#include "frame/PnRuntimeClass.h"
#include "parts/PnPartDataHolder.h"

class PnImpNetworkPartBase;

// The common base of pipes and structures. It holds no data: every operation checks
// read or write access and forwards to PnImpNetworkPartBase (or the implementation class
// a derived class pairs with itself). Reads of an object that is not open for read answer
// the empty value; writes answer the status of the write access. Stored in drawings as
// "PN_NETWORKPART_BASE".
class PnDbNetworkPartBase : public PnDbGeo, public PnPartDataHolder {
  PN_DECLARE_MEMBERS(PnDbNetworkPartBase)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbNetworkPartBase() override = default;

  OxDbObjectId getNetworkId() const;
  Oxad::ErrorStatus setNetworkId(const OxDbObjectId& networkId);
  // Empty for the bare base, which has no name.
  EvRmCString getName() const;
  Oxad::ErrorStatus setName(const EvRmCString& name);

  // 1 pipe, 2 structure; 0 while unknown.
  int getPartDomain() const;
  // The PartType vocabulary id; 0 while unknown.
  int getPartType() const;
  virtual EvRmCString getCatalogId() const;
  virtual EvRmCString getCatalogPartId() const;
  EvRmCString getCatalogPartName() const;
  EvRmCString getCatalogPartDesc() const;

  // Gives the part another part definition: nothing (eOk) for the current one; the
  // definition's open status when it does not open; otherwise the id is stored, the
  // cached part type and catalog texts are forgotten and the definition-changed hook runs.
  Oxad::ErrorStatus setPartDefinition(const OxDbObjectId& partDefId);

  // PnPartDataHolder. The record is handed out for changing (write access).
  OxDbObjectId getPartDefId() const override;
  PnNetworkPartRecord* getPartDataRecord() override;
  // A field of data source "Runtime_Append" replaces the own record's field of the same
  // key (eKeyNotFound without an own record); any other field is refused:
  // eCatBadArguments when the part has a valid definition, else eNullObjectId.
  Oxad::ErrorStatus setRuntimePartDataField(const PnDataField& field) override;

protected:
  PnImpObj* newImplementation() const override;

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
};
