// PnStructureCreator.h — the structure creator every new structure of a network goes through.
#pragma once
#include <cstdint>
#include <string>

#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxadErrorStatus.h"

class PnImpNetwork;

// A new structure of the network from a parts-list size filter (or the null structure of
// the network's parts list): PnImpNetwork::createAndAddStructure with the rotation given
// by value. With `applyRules` the structure's rules run; with elevation mode 0 and no
// rules the location takes the reference surface's elevation, mode 1 keeps it.
Oxad::ErrorStatus swapNetworkPart(PnImpNetwork& network, const std::wstring& familyId,
                                  const OxDbObjectId& sizeFilterId, const OxGePoint3d& location, double rotation,
                                  OxDbObjectId& structureId, bool useNullStructure, bool applyRules,
                                  std::int32_t elevationMode);
