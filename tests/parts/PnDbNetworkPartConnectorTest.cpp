// Connectors: links between mates, the owning part, disconnecting, audit, filing, class id.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "PnConnectorTestSupport.h"
#include "frame/PnResourceModule.h"
#include "network/PnDbNetwork.h"
#include "structure/PnDbStructure.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxEditor.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnImpNetworkPartConnector.h"
#include "parts/PnPartStatus.h"
#include "win/WinGuid.h"

namespace {

using Connector = PnDbNetworkPartConnector;
using pntest::ConnectorDrawing;

// Checks how connectors hold their mate and their owning part, and what becomes of both links when
// objects are erased, audited, filed or copied. The fixture gives each test a fresh drawing. A
// link is one-directional: a connector stores its mate's id, so a full join takes two writes, one
// on each side. The fixture's helpers open and close an object within the call, so a test that
// asks through ids after its own opening lets that opening end first. Filing and copy tests go
// past the database object to its implementation through impOf.
class ConnectorTest : public ConnectorDrawing {};

// The implementation object of a connector, for the filing and copy tests.
PnImpNetworkPartConnector* impOf(const Connector& connector) {
  // The connector is taken as const while the returned implementation is writable, so a test can
  // set fields that it does not reach through the database class.
  return PnImpNetworkPartConnector::cast(connector.implementation());
}

}  // namespace

TEST_F(ConnectorTest, ConnectToASecondMateIsRefusedAndTheFirstKept) {
  const OxDbObjectId part = addPart();
  const OxDbObjectId a = addConnector(part);
  const OxDbObjectId b = addConnector(addPart());
  const OxDbObjectId c = addConnector(addPart());
  {
    PnOpenedObject<Connector> conn(a, OxDb::kForWrite);
    EXPECT_EQ(conn->connectTo(b), Oxad::eOk);
    // A different mate is refused while one is held; the caller has to clear the link first. The
    // refusal leaves b in place.
    EXPECT_EQ(conn->connectTo(c), PnPartStatus::eAlreadyJoined);
    EXPECT_EQ(conn->getConnectedConnectorId(), b);
    // The null id always clears.
    EXPECT_EQ(conn->connectTo(OxDbObjectId::kNull), Oxad::eOk);
    EXPECT_TRUE(conn->getConnectedConnectorId().isNull());
    // Clearing an already empty link is no error, so callers need not ask first.
    EXPECT_EQ(conn->connectTo(OxDbObjectId::kNull), Oxad::eOk);
    EXPECT_EQ(conn->connectTo(c), Oxad::eOk);
    EXPECT_EQ(conn->getConnectedConnectorId(), c);
  }
  // Writes need a write opening.
  PnOpenedObject<Connector> readOnly(a, OxDb::kForRead);
  // Even clearing is refused through a read opening, and c stays named.
  EXPECT_EQ(readOnly->connectTo(OxDbObjectId::kNull), Oxad::eNotOpenForWrite);
  EXPECT_EQ(readOnly->getConnectedConnectorId(), c);
}

TEST_F(ConnectorTest, PartIsSetOnceAndNeverToNull) {
  const OxDbObjectId first = addPart();
  const OxDbObjectId second = addPart();
  const OxDbObjectId connector = addConnector(first);
  PnOpenedObject<Connector> conn(connector, OxDb::kForWrite);
  // createForPart has already filled the part, which is why the setPartId that follows meets an
  // occupied slot.
  EXPECT_EQ(conn->getPartId(), first);
  EXPECT_EQ(conn->setPartId(second), PnPartStatus::eAlreadyJoined);
  EXPECT_EQ(conn->getPartId(), first);
  // The unconditional setter replaces it, also with null; setPartId then refuses null.
  EXPECT_EQ(conn->setConnectionEx(OxDbObjectId::kNull), Oxad::eOk);
  // The part is null at this point, so the refusal concerns the argument, although the status is
  // the same one an occupied slot gives.
  EXPECT_EQ(conn->setPartId(OxDbObjectId::kNull), PnPartStatus::eAlreadyJoined);
  EXPECT_EQ(conn->setPartId(second), Oxad::eOk);
  EXPECT_EQ(conn->getPartId(), second);
  OxDbObjectId none;
  // A null part is an error here, and the output id stays null, so no half-made connector reaches
  // the caller.
  EXPECT_EQ(Connector::createForPart(&db, OxDbObjectId::kNull, none), Oxad::eNullObjectId);
  EXPECT_TRUE(none.isNull());
}

TEST_F(ConnectorTest, JoinedPartsSeeEachOtherUntilEitherMateIsCleared) {
  const OxDbObjectId partA = addPart();
  const OxDbObjectId partB = addPart();
  const OxDbObjectId a = addConnector(partA);
  const OxDbObjectId b = addConnector(partB);
  join(a, b);
  // The answer needs a to name b and b to name a; only then is b's part given. A bare mate id is
  // not enough, as the clearing of b below shows.
  EXPECT_EQ(connectedPartOf(a), partB);
  EXPECT_EQ(connectedPartOf(b), partA);

  setMate(b, OxDbObjectId::kNull);
  EXPECT_TRUE(connectedPartOf(a).isNull());
  EXPECT_TRUE(connectedPartOf(b).isNull());
  // A still names B: only the answer about the part needs both sides.
  EXPECT_EQ(mateOf(a), b);
}

TEST_F(ConnectorTest, IsConnectedClearsAMateThatNoLongerOpens) {
  const OxDbObjectId a = addConnector(addPart());
  const OxDbObjectId b = addConnector(addPart());
  const OxDbObjectId c = addConnector(addPart());
  join(a, b);
  // This second join rewrites b's mate from a to c while a still names b. So a and c both hold the
  // id that the erase turns stale.
  join(c, b);
  erase(b);
  {
    // Open for read only: the stale id is dropped through a write opening of its own.
    PnOpenedObject<Connector> conn(a, OxDb::kForRead);
    // Reading the id checks nothing: b is erased and still reported. It must be read before
    // isConnected, which changes the stored value.
    EXPECT_EQ(conn->getConnectedConnectorId(), b);
    EXPECT_FALSE(conn->isConnected());
    EXPECT_TRUE(conn->getConnectedConnectorId().isNull());
  }
  EXPECT_TRUE(mateOf(a).isNull());
  {
    // The clearing has to work as well while the caller itself holds the connector open for write.
    PnOpenedObject<Connector> conn(c, OxDb::kForWrite);
    EXPECT_FALSE(conn->isConnected());
    EXPECT_TRUE(conn->getConnectedConnectorId().isNull());
  }
  // A mate of another class does not open as a connector either.
  const OxDbObjectId d = addConnector(addPart());
  // setConnection does not look at the class behind the id, so the id of a part ends up as the
  // mate.
  setMate(d, addPart());
  PnOpenedObject<Connector> conn(d, OxDb::kForRead);
  EXPECT_FALSE(conn->isConnected());
  EXPECT_TRUE(conn->getConnectedConnectorId().isNull());
}

TEST_F(ConnectorTest, DisconnectOutsideTheListDoesNothing) {
  const OxDbObjectId a = addConnector(addPart());
  const OxDbObjectId b = addConnector(addPart());
  join(a, b);
  const std::vector<OxDbObjectId> list{a, OxDbObjectId::kNull};
  // Positions count from 1. In this list of two, 1 is a and 2 is the null entry, so -1, 0, 3 and
  // 100 all miss. A miss returns eOk, so the status does not tell a caller whether anything was
  // disconnected.
  for (const int position : {-1, 0, 3, 100}) {
    SCOPED_TRACE(position);
    EXPECT_EQ(Connector::disconnect(position, list), Oxad::eOk);
    EXPECT_TRUE(a.isValid());
    EXPECT_EQ(mateOf(a), b);
    EXPECT_EQ(mateOf(b), a);
  }
  // A null entry also does nothing.
  EXPECT_EQ(Connector::disconnect(2, list), Oxad::eOk);
  EXPECT_EQ(mateOf(b), a);
}

TEST_F(ConnectorTest, DisconnectUnlinksBothSidesAndErasesTheConnector) {
  const OxDbObjectId a = addConnector(addPart());
  const OxDbObjectId b = addConnector(addPart());
  const OxDbObjectId lone = addConnector(addPart());
  join(a, b);
  // Position 2 of {lone, a} picks a. Its mate b stays in the drawing and only loses its link, so b
  // does not keep an id of an erased connector.
  EXPECT_EQ(Connector::disconnect(2, {lone, a}), Oxad::eOk);
  EXPECT_TRUE(a.isErased());
  EXPECT_TRUE(b.isValid());
  EXPECT_TRUE(mateOf(b).isNull());
  // An unjoined connector is erased too; an erased one is left alone.
  EXPECT_EQ(Connector::disconnect(1, {lone}), Oxad::eOk);
  EXPECT_TRUE(lone.isErased());
  // The list still holds the erased id; a repeated call on it succeeds and changes nothing.
  EXPECT_EQ(Connector::disconnect(1, {lone}), Oxad::eOk);
}

TEST_F(ConnectorTest, AuditOfTheSecondPassRemovesAConnectorWhosePartIsGone) {
  const OxDbObjectId part = addPart();
  const OxDbObjectId orphan = addConnector(part);
  // The healthy connector's part is whole: a network lists it and it has a definition,
  // so the drawing's audit keeps it (a part without them is erased when fixing).
  OxDbObjectId healthyPart;
  // A structure serves as the part because the network lists it through addStructureId, while the
  // setters below open it as a plain network part.
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new PnDbStructure, healthyPart), Oxad::eOk);
  const OxDbObjectId healthy = addConnector(healthyPart);
  {
    PnDbNetwork* network = nullptr;
    ASSERT_EQ(PnDbNetwork::create(&db, L"Listing", network), Oxad::eOk);
    OxDbObjectId networkId;
    ASSERT_EQ(db.addOxDbObject(networkId, network, db.modelSpaceId()), Oxad::eOk);
    ASSERT_EQ(network->addStructureId(healthyPart), Oxad::eOk);
    // The network is held by a raw pointer with no PnOpenedObject around it, so it has to be
    // closed by hand before the audit.
    network->close();
    OxDbObjectId definition;
    ASSERT_EQ(PnDictNetworkPartDef(&db).findOrCreatePartDef(L"Healthy", definition), Oxad::eOk);
    PnOpenedObject<PnDbNetworkPart> opened(healthyPart, OxDb::kForWrite);
    ASSERT_EQ(opened->setNetworkId(networkId), Oxad::eOk);
    ASSERT_EQ(opened->setPartDefinition(definition), Oxad::eOk);
  }
  erase(part);
  struct Case {
    bool fix;
    Oxad::ErrorStatus expected;
  };
  // The looking case must come first: the fixing case erases the orphan, and nothing would be left
  // to report.
  for (const Case& c : {Case{false, Oxad::eLeftErrorsUnfixed}, Case{true, Oxad::eFixedAllErrors}}) {
    SCOPED_TRACE(c.fix);
    OxDbAuditInfo first(c.fix);
    // Fixing erases the connector through this opening, so it needs write access; looking needs
    // only read.
    PnOpenedObject<Connector> conn(orphan, c.fix ? OxDb::kForWrite : OxDb::kForRead);
    ASSERT_TRUE(conn);
    // The first pass leaves references alone.
    EXPECT_EQ(conn->audit(&first), Oxad::eOk);
    EXPECT_EQ(first.numErrors(), 0);
    OxDbAuditInfo second(c.fix);
    // Without this the info stays at the first pass, where the missing part is not counted as an
    // error.
    second.setAuditPass(OxDb::kAuditPass2);
    EXPECT_EQ(conn->audit(&second), c.expected);
    EXPECT_EQ(second.numErrors(), 1);
    EXPECT_EQ(second.numFixes(), c.fix ? 1 : 0);
    EXPECT_EQ(second.reportLines().size(), 1u);
    EXPECT_EQ(conn->isErased(), c.fix);
  }
  OxDbAuditInfo info(true);
  EXPECT_EQ(db.audit(&info), Oxad::eOk);
  EXPECT_TRUE(info.reportLines().empty()) << "the orphan is gone already; the whole part reports nothing";
  EXPECT_TRUE(healthy.isValid());
}

TEST_F(ConnectorTest, DatabaseAuditErasesOrphansOnlyWhenFixing) {
  const OxDbObjectId part = addPart();
  const OxDbObjectId orphan = addConnector(part);
  erase(part);
  OxDbAuditInfo look(false);
  // No pass is set here, so the database audit has to reach the second pass by itself to find the
  // orphan.
  EXPECT_EQ(db.audit(&look), Oxad::eLeftErrorsUnfixed);
  EXPECT_TRUE(orphan.isValid());
  OxDbAuditInfo fix(true);
  EXPECT_EQ(db.audit(&fix), Oxad::eFixedAllErrors);
  EXPECT_TRUE(orphan.isErased());
}

TEST_F(ConnectorTest, DrawingFilesKeepMatePartAndValue) {
  const OxDbObjectId partA = addPart();
  const OxDbObjectId a = addConnector(partA);
  const OxDbObjectId b = addConnector(addPart());
  join(a, b);
  {
    PnOpenedObject<Connector> conn(a, OxDb::kForWrite);
    impOf(*conn)->setValue(77);
    impOf(*conn)->setDescription(L"upstream end");
  }
  // The process id in the name keeps test processes that run at the same time from writing the
  // same file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("pn-connector-" + std::to_string(::getpid()) + ".oxd");
  ASSERT_EQ(db.saveAs(path), Oxad::eOk);
  OxDbDatabase loaded(false);
  const Oxad::ErrorStatus read = loaded.readVexFile(path);
  // The file is removed before the read status is asserted, so a failed read leaves nothing
  // behind.
  std::filesystem::remove(path);
  ASSERT_EQ(read, Oxad::eOk);

  OxDbObjectId loadedA, loadedB, loadedPartA;
  // Object ids belong to one database, while handles are saved with the drawing, so handles lead
  // to the matching objects in the loaded one.
  ASSERT_EQ(loaded.getOxDbObjectId(loadedA, false, a.handle()), Oxad::eOk);
  ASSERT_EQ(loaded.getOxDbObjectId(loadedB, false, b.handle()), Oxad::eOk);
  ASSERT_EQ(loaded.getOxDbObjectId(loadedPartA, false, partA.handle()), Oxad::eOk);
  PnOpenedObject<Connector> conn(loadedA, OxDb::kForRead);
  ASSERT_TRUE(conn);
  EXPECT_EQ(conn->getConnectedConnectorId(), loadedB);
  EXPECT_EQ(conn->getPartId(), loadedPartA);
  // This goes beyond comparing ids: the loaded mate must really open as a connector, or the link
  // would be cleared and the answer false.
  EXPECT_TRUE(conn->isConnected());
  const PnImpNetworkPartConnector* imp = impOf(*conn);
  EXPECT_EQ(imp->value(), 77u);
  EXPECT_EQ(imp->description(), L"upstream end");
}

TEST_F(ConnectorTest, ExchangeFormCarriesOnlyTheMarkers) {
  const OxDbObjectId a = addConnector(addPart());
  PnOpenedObject<Connector> conn(a, OxDb::kForRead);
  OxDbDxfBagFiler out;
  ASSERT_EQ(conn->dxfOutFields(&out), Oxad::eOk);
  std::vector<std::wstring> markers;
  for (const OxDbDxfItem& item : out.items())
    if (item.groupCode == kOxDxfSubclassMarker) markers.push_back(std::get<std::wstring>(item.value));
  // At least two markers are needed before indexing, since size() - 2 is unsigned and would wrap
  // around.
  ASSERT_GE(markers.size(), 2u);
  EXPECT_EQ(markers[markers.size() - 2], L"PnImpGeo");
  EXPECT_EQ(markers.back(), L"PnImpNetworkPartConnector");

  Connector back;
  // The filer was just written to; it is reset so that reading starts at the first item.
  out.reset();
  EXPECT_EQ(back.dxfInFields(&out), Oxad::eOk);

  // Without its own marker the record is refused.
  OxDbDxfBagFiler cut;
  // The loop stops one short and drops the last item. For the refusal below, that item has to be
  // the connector's own marker.
  for (std::size_t i = 0; i + 1 < out.items().size(); ++i) cut.writeItem(out.items()[i].groupCode, out.items()[i].value);
  Connector refused;
  EXPECT_EQ(refused.dxfInFields(&cut), Oxad::eBadDxfSequence);
}

TEST_F(ConnectorTest, CopyTakesTheBaseDataOnly) {
  Connector source;
  impOf(source)->setDescription(L"copied");
  impOf(source)->setValue(5);
  impOf(source)->setPartId(addPart());
  Connector target;
  PnImpNetworkPartConnector* imp = impOf(target);
  // Source and target differ in description, value and part, so the checks show that only the
  // description crosses over.
  EXPECT_EQ(imp->copyFrom(impOf(source)), Oxad::eOk);
  EXPECT_EQ(imp->description(), L"copied");
  EXPECT_EQ(imp->value(), 0u);
  EXPECT_TRUE(imp->partId().isNull());

  PnImpGeo foreign;
  foreign.setDescription(L"geo");
  // PnImpGeo carries the description that a copy takes, yet it is refused: sharing the base data
  // is not enough.
  EXPECT_EQ(imp->copyFrom(&foreign), Oxad::eInvalidInput);
  EXPECT_EQ(imp->copyFrom(nullptr), Oxad::eInvalidInput);
}

TEST_F(ConnectorTest, ClassIdComesFromTheResourcesExceptDuringQuickSelect) {
  Connector conn;
  WinGuid expected;
  ASSERT_TRUE(WinGuid::parse(loadModuleString(1156).c_str(), expected));
  WinGuid id;
  EXPECT_EQ(conn.subGetClassID(id), Oxad::eOk);
  EXPECT_EQ(id, expected);

  // The editor is shared state, so commandEnded must follow. The checks in between are EXPECT,
  // which do not leave the test early and skip it.
  oxedEditor()->commandWillStart(L"QSELECT");
  WinGuid untouched;
  EXPECT_EQ(conn.subGetClassID(untouched), Oxad::eRefusedInCommand);
  EXPECT_TRUE(untouched.isNull());
  oxedEditor()->commandEnded(L"QSELECT");
  EXPECT_EQ(conn.subGetClassID(id), Oxad::eOk);
}
