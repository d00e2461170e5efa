// seeds.cpp — writes the fuzz seeds: drawings this project writes itself, and their bodies.
//
// fuzz_seeds FOLDER writes FOLDER/drawing/*.oxd (solids, a body entity, a network part
// and a part definition whose body block holds solids) and FOLDER/body/*.bin (the body
// bytes of those solids), the starting corpora of the two harnesses.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzModule.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbBody.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnDbNetworkPartConnector.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnNetworkPartViewDef.h"
#include "parts/PnPartDataIds.h"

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
  bool ok = writeDrawing(folder / "drawing" / "solids.oxd", false) &&
            writeDrawing(folder / "drawing" / "parts.oxd", true);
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
