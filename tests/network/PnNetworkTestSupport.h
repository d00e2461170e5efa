// PnNetworkTestSupport.h — a drawing with named networks holding pipes and structures.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network/PnDbNetwork.h"
#include "network/PnImpNetwork.h"
#include "ox/OxDbTransactionManager.h"
#include "parts/PnPlacedPartsTestSupport.h"

namespace pntest {

// Networks are made the way network creation makes them (defaults, a unique name) and
// appended to model space; parts join them the way parts do: their network id set, then
// the network's list.
class NetworkDrawing : public PlacedPartsDrawing {
protected:
  OxDbObjectId addNetwork(const std::wstring& name) {
    PnDbNetwork* network = nullptr;
    EXPECT_EQ(PnDbNetwork::create(&db, name, network), Oxad::eOk);
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, network, id), Oxad::eOk);
    return id;
  }
  // The definitions the fixture's pipes and structures share: of their domain and a
  // general part type, with a catalog part id.
  OxDbObjectId pipeDefinition() {
    if (m_pipeDefinition.isNull())
      m_pipeDefinition = addDefinitionOf(L"Pipe", L"Pipe_Domain", L"Pipe", {textField(L"Catalog_PartID", L"PIPE-1")});
    return m_pipeDefinition;
  }
  OxDbObjectId structureDefinition() {
    if (m_structureDefinition.isNull())
      m_structureDefinition = addDefinitionOf(L"Structure", L"Structure_Domain", L"Struct_General",
                                              {textField(L"Catalog_PartID", L"MH-1")});
    return m_structureDefinition;
  }
  // A named pipe of the network (a straight centreline).
  OxDbObjectId addPipeTo(const OxDbObjectId& networkId, const std::wstring& name,
                         const OxGePoint3d& start = {0, 0, 10}, const OxGePoint3d& end = {10, 0, 9}) {
    const OxDbObjectId id = addPipe(start, end, pipeDefinition());
    join(networkId, id, name, true);
    return id;
  }
  // A named structure of the network at the elevation given (z of its location, its rim).
  OxDbObjectId addStructureTo(const OxDbObjectId& networkId, const std::wstring& name, double elevation,
                              double x = 0.0) {
    const OxDbObjectId id = addStructure({x, 0, elevation}, 0.0, elevation, elevation - 1.0, structureDefinition());
    join(networkId, id, name, false);
    return id;
  }
  static void join(const OxDbObjectId& networkId, const OxDbObjectId& partId, const std::wstring& name, bool pipe) {
    {
      PnOpenedObject<PnDbNetworkPartBase> part(partId, OxDb::kForWrite);
      ASSERT_TRUE(part);
      part->setName(name);
      part->setNetworkId(networkId);
    }
    PnOpenedObject<PnDbNetwork> network(networkId, OxDb::kForWrite);
    ASSERT_TRUE(network);
    if (pipe) EXPECT_EQ(network->addPipeId(partId), Oxad::eOk);
    else EXPECT_EQ(network->addStructureId(partId), Oxad::eOk);
  }

  static std::vector<OxDbObjectId> pipesOf(const OxDbObjectId& networkId) {
    PnOpenedObject<PnDbNetwork> network(networkId, OxDb::kForRead);
    std::vector<OxDbObjectId> ids;
    if (network) network->getPipeIds(ids);
    return ids;
  }
  static std::vector<OxDbObjectId> structuresOf(const OxDbObjectId& networkId) {
    PnOpenedObject<PnDbNetwork> network(networkId, OxDb::kForRead);
    std::vector<OxDbObjectId> ids;
    if (network) network->getStructureIds(ids);
    return ids;
  }
  // The implementation of a network, without an access check (for the stored lists).
  static PnImpNetwork* networkImp(const OxDbObjectId& networkId) {
    return PnImpNetwork::cast(PnDbNetwork::cast(networkId.stub()->object)->implementation());
  }
  static std::wstring nameOf(const OxDbObjectId& id) {
    PnOpenedObject<OxDbObject> object(id, OxDb::kForRead);
    if (const auto* network = PnDbNetwork::cast(object.get())) return network->getName();
    if (const auto* part = PnDbNetworkPartBase::cast(object.get())) return part->getName();
    return std::wstring();
  }

private:
  OxDbObjectId m_pipeDefinition;
  OxDbObjectId m_structureDefinition;

protected:
  static void erase(const OxDbObjectId& id) {
    PnOpenedObject<OxDbObject> object(id, OxDb::kForWrite);
    ASSERT_TRUE(object);
    ASSERT_EQ(object->erase(), Oxad::eOk);
  }
  static void rename(const OxDbObjectId& id, const std::wstring& name) {
    PnOpenedObject<OxDbObject> object(id, OxDb::kForWrite);
    ASSERT_TRUE(object);
    if (auto* network = PnDbNetwork::cast(object.get())) ASSERT_EQ(network->setName(name), Oxad::eOk);
    else ASSERT_EQ(PnDbNetworkPartBase::cast(object.get())->setName(name), Oxad::eOk);
  }
};

}  // namespace pntest
