// PnInterferenceTestSupport.h — networks of pipes and box structures with bodies, and the check runs over them.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "interference/PnDbInterference.h"
#include "interference/PnDbInterferenceCheck.h"
#include "interference/PnInterferenceAttributeIds.h"
#include "interference/PnInterferenceCheckDefinition.h"
#include "interference/PnInterferenceCheckRun.h"
#include "interference/PnInterferenceRunSwitches.h"
#include "interference/PnSolidInterference.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxEditor.h"
#include "ox/OxGeExtents3d.h"
#include "pipe/PnPipeBodiesTestSupport.h"
#include "pnv/PnvDrawingSettings.h"
#include "solid/GkiInterference.h"

namespace pntest {

// The drawing is the host's working drawing while a test runs (checks and interferences
// look up their names there). Networks are made as network creation makes them; pipes
// are circular pipes of a definition per diameter, structures upright boxes whose body
// block is also their solid block (their alternative body).
class InterferenceDrawing : public PipeBodiesDrawing {
protected:
  void SetUp() override {
    PipeBodiesDrawing::SetUp();
    m_savedWorking = oxdbHostApplicationServices()->workingDatabase();
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
    m_savedSwitches = pnInterferenceRunSwitches();
    OxDb3dSolid::failNextInterferenceChecks(0);
  }
  void TearDown() override {
    pnInterferenceRunSwitches() = m_savedSwitches;
    OxDb3dSolid::failNextInterferenceChecks(0);
    clearInterferenceSolidCaches();
    oxdbHostApplicationServices()->setWorkingDatabase(m_savedWorking);
    PipeBodiesDrawing::TearDown();
  }

  OxDbObjectId network(const std::wstring& name) {
    PnDbNetwork* made = nullptr;
    EXPECT_EQ(PnDbNetwork::create(&db, name, made), Oxad::eOk);
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, made, id), Oxad::eOk);
    return id;
  }
  // A pipe of outer diameter `outer` (wall a tenth of it) in the network.
  OxDbObjectId pipe(const OxDbObjectId& networkId, const std::wstring& name, const OxGePoint3d& start,
                    const OxGePoint3d& end, double outer = 1.0) {
    const double wall = outer * 0.1;
    const OxDbObjectId id = addPipe(start, end, pipeDefinition(outer - 2 * wall, wall));
    if (!networkId.isNull()) joinNetwork(networkId, id, name, true);
    return id;
  }
  // A circular pipe definition of the pipe domain (inner diameter and wall in metres).
  OxDbObjectId pipeDefinition(double inner, double wall) {
    static int count = 0;
    const OxDbObjectId definition = addDefinitionOf(
        L"Pipe " + std::to_wstring(++count), L"Pipe_Domain", L"Pipe",
        {mm(L"PipeInnerDiameter", inner * 1000), mm(L"WallThickness", wall * 1000),
         textField(L"SweptShape", L"SweptShape_Circular")});
    EvCurveSet shape;
    shape.addCircle(OxGeCircArc3d(OxGePoint3d::kOrigin, OxGeVector3d::kZAxis, OxGeVector3d::kXAxis, inner / 2), 1);
    EvWriteScope<PnDbNetworkPartDef> part(definition);
    EXPECT_EQ(part->getViewDefForWrite()->setShape(&shape), Oxad::eOk);
    return definition;
  }
  // A structure whose body is the box from `low` to `high` of its own coordinates, placed
  // at `at` (its rim) turned by `rotation`.
  OxDbObjectId box(const OxDbObjectId& networkId, const std::wstring& name, const OxGePoint3d& at,
                   const OxGePoint3d& low, const OxGePoint3d& high, double rotation = 0.0,
                   std::initializer_list<PnDataField> fields = {}) {
    static int count = 0;
    const std::wstring definitionName = L"Box body " + std::to_wstring(++count);
    const OxDbObjectId block = addBlock(db, definitionName,
                                        {{GkiBody::box(low.x, low.y, low.z, high.x - low.x, high.y - low.y,
                                                       high.z - low.z)}});
    const OxDbObjectId definition = addDefinitionOf(definitionName, L"Structure_Domain", L"Struct_General", fields);
    {
      EvWriteScope<PnDbNetworkPartDef> part(definition);
      // A structure's view definition files its blocks.
      part->getViewDefForWrite()->setDomain(PnDomain::eStructure);
      part->getViewDefForWrite()->setBlockId(block);
      part->getViewDefForWrite()->setSolidBlockId(block);
    }
    const OxDbObjectId id = addStructure(at, rotation, at.z, at.z + low.z, definition);
    if (!networkId.isNull()) joinNetwork(networkId, id, name, false);
    return id;
  }
  // A box structure of the footprint about its location, `depth` below it.
  OxDbObjectId boxAt(const OxDbObjectId& networkId, const std::wstring& name, const OxGePoint3d& at, double dx,
                     double dy, double depth) {
    return box(networkId, name, at, {-dx / 2, -dy / 2, -depth}, {dx / 2, dy / 2, 0.0});
  }
  static void joinNetwork(const OxDbObjectId& networkId, const OxDbObjectId& partId, const std::wstring& name,
                          bool isPipe) {
    {
      PnOpenedObject<PnDbNetworkPartBase> part(partId, OxDb::kForWrite);
      ASSERT_TRUE(part);
      part->setName(name);
      part->setNetworkId(networkId);
    }
    PnOpenedObject<PnDbNetwork> opened(networkId, OxDb::kForWrite);
    ASSERT_TRUE(opened);
    if (isPipe) EXPECT_EQ(opened->addPipeId(partId), Oxad::eOk);
    else EXPECT_EQ(opened->addStructureId(partId), Oxad::eOk);
  }
  static std::vector<OxDbObjectId> partsOf(const OxDbObjectId& networkId) {
    PnOpenedObject<PnDbNetwork> opened(networkId, OxDb::kForRead);
    std::vector<OxDbObjectId> ids;
    if (opened) opened->getPartIds(ids);
    return ids;
  }

  // A definition of a check of the networks (the same for within one), named "Run".
  static PnInterferenceCheckDefinition definitionOf(const OxDbObjectId& source, const OxDbObjectId& target) {
    PnInterferenceCheckDefinition definition;
    definition.name = L"Run";
    definition.sourceNetworkId = source;
    definition.targetNetworkId = target;
    return definition;
  }
  // Interferences are named "Clash <counter>".
  void nameInterferences() {
    PnvDrawingSettings::setString(&db, PnDbInterferenceCheck::kSettingsNode, PnInterferenceAttribute::kNameTemplate,
                                  L"Clash <[Next Counter]>");
  }
  // The interferences of the check as (part one, part two), in the check's order.
  static std::vector<std::pair<OxDbObjectId, OxDbObjectId>> pairsOf(const OxDbObjectId& checkId) {
    std::vector<std::pair<OxDbObjectId, OxDbObjectId>> pairs;
    PnOpenedObject<PnDbInterferenceCheck> check(checkId, OxDb::kForRead);
    std::vector<OxDbObjectId> ids;
    if (!check || check->getInterferenceIds(ids) != Oxad::eOk) return pairs;
    for (const OxDbObjectId& id : ids) {
      PnOpenedObject<PnDbInterference> interference(id, OxDb::kForRead);
      OxDbObjectId one;
      OxDbObjectId two;
      if (interference) {
        interference->getPartOneId(one);
        interference->getPartTwoId(two);
      }
      pairs.emplace_back(one, two);
    }
    return pairs;
  }
  static std::vector<OxDbObjectId> interferencesOf(const OxDbObjectId& checkId) {
    PnOpenedObject<PnDbInterferenceCheck> check(checkId, OxDb::kForRead);
    std::vector<OxDbObjectId> ids;
    if (check) check->getInterferenceIds(ids);
    return ids;
  }
  static bool isOutOfDate(const OxDbObjectId& checkId) {
    PnOpenedObject<PnDbInterferenceCheck> check(checkId, OxDb::kForRead);
    return check && check->isOutOfDate();
  }
  static bool isErased(const OxDbObjectId& id) {
    const OxDbObject* object = id.stub() != nullptr ? id.stub()->object : nullptr;
    return object == nullptr || object->isErased();
  }
  static void erase(const OxDbObjectId& id) {
    PnOpenedObject<OxDbObject> object(id, OxDb::kForWrite);
    ASSERT_TRUE(object);
    ASSERT_EQ(object->erase(), Oxad::eOk);
  }
  // A command the host runs around edits: what is queued runs when it ends.
  static void endCommand() {
    oxedEditor()->commandWillStart(L"EDIT");
    oxedEditor()->commandEnded(L"EDIT");
  }
  // The plain clash test of two parts with the common solid, no subtraction, no caches.
  struct Clash {
    Oxad::ErrorStatus status = Oxad::eOk;
    bool interferes = false;
    bool usedAlternativeBodies = false;
    std::unique_ptr<OxDb3dSolid> common;
  };
  static Clash clash(const OxDbObjectId& a, const OxDbObjectId& b, const PnProximityCriteria& criteria = {},
                     const OxDbObjectId& subtract = {}) {
    Clash result;
    result.status = findSolidInterference(a, b, criteria, result.common, result.interferes,
                                          result.usedAlternativeBodies, true, subtract, false);
    return result;
  }
  static PnProximityCriteria proximity(double distance) {
    PnProximityCriteria criteria;
    criteria.applyProximity = true;
    criteria.proximityMode = PnProximityCriteria::kDistanceMode;
    criteria.proximityDistance = distance;
    return criteria;
  }
  static PnProximityCriteria scaled(double factor) {
    PnProximityCriteria criteria;
    criteria.applyProximity = true;
    criteria.proximityMode = PnProximityCriteria::kScaleFactorMode;
    criteria.proximityScaleFactor = factor;
    return criteria;
  }

private:
  OxDbDatabase* m_savedWorking = nullptr;
  PnInterferenceRunSwitches m_savedSwitches;
};

}  // namespace pntest
