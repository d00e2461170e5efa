// PnDbDispRepNetwork.h — the display representation of networks.
#pragma once
#include <cstdint>

#include "ev/PnDbDispRep.h"
#include "frame/PnRuntimeClass.h"

class OxRxClass;
struct PnvReferenceDisplayContext;

// Makes the network class known to the display system; it draws nothing of its own (the
// parts draw themselves), but decides for a network that is a reference to another
// drawing's how it is shown. Its record is the framework's representation record and a
// 16-bit version of its own. Stored in drawings as "PN_DISP_REP_NETWORK".
class PnDbDispRepNetwork : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbDispRepNetwork)
  PN_DECLARE_OBJECT_VERSION()
public:
  // Records older than this version are refused (eUnsupportedVersion), as are newer ones
  // than the current version.
  static constexpr std::int16_t kOldestVersion = 127;
  // The exchange form's version group and its framework item.
  static constexpr int kVersionGroupCode = 170;
  static constexpr int kFrameworkItemCode = 33;
  static constexpr std::int32_t kFrameworkItemValue = 245;

  ~PnDbDispRepNetwork() override = default;

  // The class it draws and its per-object cache class.
  static OxRxClass* drawnClass();
  static OxRxClass* cacheClass();

  // How a network is shown: the base module's step first (its non-zero answer stands);
  // 3 (the context's object cleared) for anything that is not a network; 0 for a network
  // that is no locked reference copy or passes the base module's first reference test;
  // 2 while the drawing's project store is not ready; 0 when the second reference test
  // holds; otherwise the base module draws the reference (2).
  int checkReferenceDisplay(const OxDbObject* drawable, PnvReferenceDisplayContext& context) const;

  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;

private:
  // The read version checked and reported to the base module; the filer's status.
  Oxad::ErrorStatus acceptVersion(OxDbDatabase* db, std::int16_t version, bool fromFile) const;
};
