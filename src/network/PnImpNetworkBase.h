// PnImpNetworkBase.h — the data and filing of the network base.
#pragma once
#include "ev/PnImpGeo.h"
#include "frame/PnRuntimeClass.h"

// The implementation base of networks. It adds no data: its record level is the
// framework's geometry record (description, stored attributes, flag byte), read inside
// its own class scope, and its exchange form adds the subclass marker "PnImpNetworkBase".
class PnImpNetworkBase : public PnImpGeo {
  PN_DECLARE_MEMBERS(PnImpNetworkBase)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnImpNetworkBase() override = default;

  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;
  Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version) override;
};
