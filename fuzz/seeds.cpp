// seeds.cpp — writes the fuzz seeds: drawings this project writes itself, and their bodies.
//
// fuzz_seeds FOLDER writes FOLDER/drawing/*.oxd and FOLDER/body/*.bin (the body bytes of
// the solids), the starting corpora of the two harnesses. The drawings: solids, a body
// entity, a network part and a part definition whose body block holds solids; one drawing
// per stored class (a new object of it, class-<name>.oxd); and the demo's drawings, a whole
// laid-out network (demo.oxd) and the same with its profile view, section views and
// section pipe networks (sections.oxd), made by the shell's own commands.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzModule.h"
#include "HostCommandEntries.h"
#include "ev/EvClassRecord.h"
#include "ev/EvOpenScope.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbBody.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbUtil.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxRxClass.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnDbNetworkPartConnector.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnNetworkPartViewDef.h"
#include "parts/PnPartDataIds.h"
#include "win/WinText.h"

namespace fs = std::filesystem;

namespace {

GkiBody unionBody() {
  GkiBody body = GkiBody::box(0, 0, 0, 2, 2, 2);
  (void)body.unite(GkiBody::cylinder(2, 1, 0, 0.5, 3));
  return body;
}

void appendSolid(OxDbBlockTableRecord* block, OxDbModelerEntity* entity, const GkiBody& body) {
  entity->setBody(body);
  block->appendOxDbEntity(entity);
  entity->close();
}

bool writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// A drawing with solids in model space; with `parts`, also a network part with a
// connector and a structure definition whose body block holds two cylinders.
bool writeDrawing(const fs::path& path, bool parts) {
  OxDbDatabase db;
  OxDbObjectId id;
  auto* solid = new OxDb3dSolid;
  solid->setBody(GkiBody::box(0, 0, 0, 1, 2, 3));
  if (oxdbAppendToModelSpace(&db, solid, id) != Oxad::eOk) return false;
  auto* body = new OxDbBody;
  body->setBody(GkiBody::cylinder(5, 0, 0, 0.5, 2));
  if (oxdbAppendToModelSpace(&db, body, id) != Oxad::eOk) return false;
  if (parts) {
    auto* united = new OxDb3dSolid;
    united->setBody(unionBody());
    if (oxdbAppendToModelSpace(&db, united, id) != Oxad::eOk) return false;
    OxDbObjectId partId;
    if (oxdbAppendToModelSpace(&db, new PnDbNetworkPart, partId) != Oxad::eOk) return false;
    OxDbObjectId connectorId;
    PnDbNetworkPartConnector::createForPart(&db, partId, connectorId);

    OxDbBlockTable* table = nullptr;
    if (oxdbOpenObject(table, db.blockTableId(), OxDb::kForWrite) != Oxad::eOk) return false;
    auto* block = new OxDbBlockTableRecord;
    block->setName(L"StructureBody");
    OxDbObjectId blockId;
    table->add(blockId, block);
    table->close();
    appendSolid(block, new OxDb3dSolid, GkiBody::cylinder(0, 0, 0, 0.5, 1.0));
    appendSolid(block, new OxDb3dSolid, GkiBody::cylinder(2, 0, 0, 0.5, 1.0));
    block->close();
    OxDbObjectId definitionId;
    PnDictNetworkPartDef(&db).findOrCreatePartDef(L"Structure", definitionId);
    EvWriteScope<PnDbNetworkPartDef> definition(definitionId);
    if (!definition.isOpen()) return false;
    PnNetworkPartViewDef* view = definition->getViewDefForWrite();
    view->setDomain(PnDomain::eStructure);
    view->setBlockId(blockId);
  }
  return db.saveAs(path) == Oxad::eOk;
}

// The platform's stored classes (the module's are found through its class records).
constexpr const wchar_t* kPlatformClasses[] = {
    L"OxDbLine", L"OxDbArc", L"OxDbCircle", L"OxDbEllipse", L"OxDbSpline", L"OxDb3dPolyline", L"OxDbPolyline",
    L"OxDbHatch", L"OxDbBlockReference", L"OxDbBody", L"OxDb3dSolid", L"OxDbMaterial", L"OxDbLinetype",
    L"OxDbDictionary", L"PnDbTreeNode", L"PnDbXTreeNode", L"PnDbSettingsNode", L"PnDbAlignment", L"PnDbBaseline",
    L"PnDbProfile", L"PnDbProfileView", L"PnDbProfileViewStyle", L"PnDbSampleLine", L"PnDbSampleLineGroup",
    L"PnDbSectionView", L"PnDbSurface", L"PnDbBandLabelStyle", L"PnDbLabelStyleNode", L"PnDbLandCollection",
    L"PnDbStyle", L"PnParamModel", L"PnParamProfile", L"PnParamDependent", L"PnParamSketch", L"PnParamConstraint",
    L"PnParamBody", L"PnParamFeature", L"PnParamWorkGeometry", L"PnParamParameter", L"PnParamInsertionPoint",
};

// One drawing per stored class holding a new object of it: in model space for an entity,
// in the named objects dictionary otherwise. A class whose new object does not save is
// named on standard error and left out.
bool writeClassDrawings(const fs::path& folder) {
  std::vector<const OxRxClass*> classes;
  for (const EvClassRecord* record : EvClassRecord::recordsOf(g_pnModuleInstance))
    if (const OxRxClass* cls = record->createdClass(); cls != nullptr && !cls->dxfName().empty()) classes.push_back(cls);
  for (const wchar_t* name : kPlatformClasses) {
    if (const OxRxClass* cls = oxrxFindOxRxClass(name)) classes.push_back(cls);
    else std::fprintf(stderr, "no class %s\n", winToUtf8(name).c_str());
  }
  std::size_t written = 0;
  for (const OxRxClass* cls : classes) {
    OxDbDatabase db;
    OxDbObject* object = OxDbObject::cast(cls->create());
    if (object == nullptr) continue;
    OxDbObjectId id;
    const Oxad::ErrorStatus added = OxDbEntity::cast(object) != nullptr
                                        ? oxdbAppendToModelSpace(&db, OxDbEntity::cast(object), id)
                                        : oxdbAddToNamedObjects(&db, cls->name(), object, id);
    if (added != Oxad::eOk) {
      delete object;
      continue;
    }
    if (db.saveAs(folder / ("class-" + winToUtf8(cls->name()) + ".oxd")) == Oxad::eOk) ++written;
    else std::fprintf(stderr, "a new %s does not save\n", winToUtf8(cls->name()).c_str());
  }
  return written > 0;
}

// The demo's drawings, made as the shell's demo makes them: the laid-out network saved as
// demo.oxd, then reopened with a profile view, a section view and the section pipe
// networks added and saved as sections.oxd. Pictures and other files go to `scratch`.
bool writeDemoDrawings(const fs::path& folder, const fs::path& scratch) {
  OxDbHostApplicationServices* services = oxdbHostApplicationServices();
  {
    OxDbDatabase db;
    services->setWorkingDatabase(&db);
    const bool built = pnHostPlaceSampleParts(&db) == 0 && pnHostBuildSampleNetworks(&db) == 0 &&
                       pnHostJoinSampleStructures(&db) == 0 && pnHostAddSamplePartsList(&db) == 0 &&
                       pnHostSizeSampleParts(&db) == 0 && pnHostLayOutNetwork(&db) == 0 &&
                       pnHostApplyLaidOutRules(&db) == 0 && pnHostStructureOutlines(&db, 1) == 0;
    services->setWorkingDatabase(nullptr);
    if (!built || db.saveAs(folder / "demo.oxd") != Oxad::eOk) return false;
  }
  OxDbDatabase reopened(false);
  if (reopened.readVexFile(folder / "demo.oxd") != Oxad::eOk) return false;
  services->setWorkingDatabase(&reopened);
  const bool added = pnHostAddProfileView(&reopened) == 0 && pnHostAddSectionView(&reopened) == 0 &&
                     pnHostProjectIntoSectionView(&reopened, scratch.wstring().c_str()) == 0 &&
                     pnHostSectionNetworks(&reopened, (folder / "sections.oxd").wstring().c_str()) == 0;
  services->setWorkingDatabase(nullptr);
  return added;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
    return 2;
  }
  if (!pnfuzz::loadModuleOnce()) return 1;
  const fs::path folder(argv[1]);
  fs::create_directories(folder / "drawing");
  fs::create_directories(folder / "body");
  fs::create_directories(folder / "scratch");
  // The shell's listings are not wanted here.
  OxEdCommandLine::setCaptureSink([](const std::wstring&) {});
  bool ok = writeDrawing(folder / "drawing" / "solids.oxd", false) &&
            writeDrawing(folder / "drawing" / "parts.oxd", true) && writeClassDrawings(folder / "drawing") &&
            writeDemoDrawings(folder / "drawing", folder / "scratch");
  const std::pair<const char*, GkiBody> bodies[] = {
      {"box", GkiBody::box(0, 0, 0, 1, 2, 3)},
      {"cylinder", GkiBody::cylinder(1, 2, 3, 0.5, 4)},
      {"union", unionBody()},
  };
  for (const auto& [name, body] : bodies) {
    std::vector<std::uint8_t> bytes;
    ok = ok && body.write(bytes) && writeFile(folder / "body" / (std::string(name) + ".bin"), bytes);
  }
  if (!ok) std::fprintf(stderr, "could not write the seeds\n");
  return ok ? 0 : 1;
}
