// PnPseNetwork.h — the project-store extension of networks.
#pragma once
#include <string>

#include "pnv/PnProjectStoreExtension.h"

// Through it the base module shares networks between drawings as references (data
// shortcuts): a shared network is described by its location in the project, a reference
// to one is made by "_PnCreateNetworkReference" as a PnDbNetwork. Its store type code is
// the one networks answer (PnDbNetwork::kShareTypeCode).
class PnPseNetwork : public PnPseShareObjectBase {
  OX_DECLARE_MEMBERS(PnPseNetwork)
public:
  PnPseNetwork();
  ~PnPseNetwork() override = default;

  // A new extension object, for the base module.
  static PnPseNetwork* create() { return new PnPseNetwork; }

  // The shared object's folder (in normal form), joined with its name and the two
  // sub-paths of its project.
  std::wstring getDescriptionText() const override;
  std::wstring referencedClassName() const override { return L"PnDbNetwork"; }
  std::wstring createReferenceCommand() const override { return L"_PnCreateNetworkReference"; }
  OxRxClass* referencedClass() const override;
};
