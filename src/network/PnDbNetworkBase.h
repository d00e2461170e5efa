// PnDbNetworkBase.h — the base of networks.
#pragma once
#include <cstdint>
#include <vector>

#include "ev/PnDbGeo.h"
#include "frame/PnRuntimeClass.h"
#include "pnv/PnAttributeBinBase.h"

// What every network object shares: its parts and their names. It holds no data: it
// checks access and forwards to PnImpNetworkBase (or the implementation class a derived
// class pairs with itself). Its attribute bin answers from the framework's stored values;
// networks answer their own attributes (PnDbNetwork). Stored in drawings as
// "PN_NETWORK_BASE".
class PnDbNetworkBase : public PnDbGeo, public PnAttributeBinBase {
  PN_DECLARE_MEMBERS(PnDbNetworkBase)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbNetworkBase() override = default;

  // Opens the id as a network base (see PnTypedOpen): eNullObjectId, eWrongObjectType
  // for another class, eInvalidInput without a transaction manager, else the open's status.
  static Oxad::ErrorStatus open(PnDbNetworkBase*& network, const OxDbObjectId& id, OxDb::OpenMode mode,
                                bool openErased = false);
  static Oxad::ErrorStatus openInTransaction(PnDbNetworkBase*& network, const OxDbObjectId& id, OxDb::OpenMode mode,
                                             bool openErased = false);

  // The ids of the network's parts: pipes first, then structures (read access). The base
  // lists none.
  virtual void getPartIds(std::vector<OxDbObjectId>& ids) const;

  // A fingerprint of the names and descriptions of the parts: the number of parts plus,
  // for every character of each part's name and then its description, the character's
  // code times its 1-based position. eNoResult, the checksum unwritten, at the first
  // part that does not open as a network part; 0 for a network without parts. Read access.
  Oxad::ErrorStatus getPartNamesChecksum(std::uint64_t& checksum) const;

  // The exchange form: the base's data, then the subclass marker "PnDbNetworkBase".
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;

protected:
  PnImpObj* newImplementation() const override;
  PnImpObj* attributeImplementation() const override { return implementation(); }
};
