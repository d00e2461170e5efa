// Drawings whose solid bodies were damaged in one place: each reads with a status or as a
// drawing whose damaged bodies answer every operation with a status, within bounded time
// and memory, and is saved back with its body bytes unchanged.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "OxDbTestClasses.h"
#include "ev/EvSolidModeler.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbBody.h"
#include "ox/OxDbDwgFile.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxRxClass.h"
#include "support/PnChildProcess.h"

namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(PN_TEST_DATA_DIR) / "damaged-drawings";

const char* const kReproducers[] = {
    "dwg-body-alloc-42g.oxd",      "dwg-body-polygon-6g.oxd",      "dwg-body-rss-16g.oxd",
    "dwg-body-extents-uncaught.oxd", "dwg-body-extents-segv.oxd",  "dwg-body-isempty-segv.oxd",
    "dwg-body-isvalid-segv.oxd",   "dwg-body-unite-segv.oxd",      "dwg-body-unite-hang.oxd",
    "dwg-body-unite-leak.oxd",     "dwg-body-roundtrip.oxd",
};

// Every solid and body entity of the drawing, wherever it is owned (a damaged drawing
// may have lost its model space).
std::vector<OxDbObjectId> modelerEntities(const OxDbDatabase& db) {
  std::vector<OxDbObjectId> ids;
  for (const OxDbObjectId& id : db.objectIds())
    if (id.objectClass() != nullptr && id.objectClass()->isDerivedFrom(OxDbModelerEntity::desc())) ids.push_back(id);
  return ids;
}

// The items of the first solid or body record of a drawing file.
std::vector<std::uint8_t> bodyRecordItems(const fs::path& file) {
  const std::vector<std::uint8_t> bytes = readBytes(file);
  OxDbDwgFile::Info info;
  EXPECT_EQ(OxDbDwgFile::inspect(bytes.data(), bytes.size(), info), Oxad::eOk);
  for (const OxDbDwgFile::RecordInfo& record : info.records) {
    const std::wstring& name = info.classes.at(record.classIndex).className;
    if (name != L"OxDb3dSolid" && name != L"OxDbBody") continue;
    const auto begin = bytes.begin() + static_cast<long>(record.itemsOffset);
    return std::vector<std::uint8_t>(begin, begin + static_cast<long>(record.itemsSize));
  }
  return {};
}

struct Outcome {
  Oxad::ErrorStatus read = Oxad::eOk;
  int bodies = 0;
  int damaged = 0;
};

// Reads the drawing and puts every modeler entity through the
// operations that crashed, hung or leaked: extents, the empty and validity tests, union
// both ways, the audit, then a save and a second read.
Outcome exercise(const fs::path& file, const fs::path& saved) {
  Outcome outcome;
  OxDbDatabase db(false);
  outcome.read = db.readVexFile(file);
  if (outcome.read != Oxad::eOk) return outcome;
  for (const OxDbObjectId& id : modelerEntities(db)) {
    OxDbModelerEntity* entity = nullptr;
    if (oxdbOpenObject(entity, id, OxDb::kForWrite) != Oxad::eOk) continue;
    ++outcome.bodies;
    const bool damaged = entity->body().isDamaged();
    outcome.damaged += damaged ? 1 : 0;
    OxGeExtents3d extents;
    const Oxad::ErrorStatus extentsStatus = entity->getGeomExtents(extents);
    const bool empty = entity->isNull();
    const bool nullBody = EvSolidModeler::isNullBody(*entity);
    OxDb3dSolid box;
    box.setBody(GkiBody::box(0, 0, 0, 1, 1, 1));
    const Oxad::ErrorStatus boxUnion = box.booleanUnion(*entity);
    Oxad::ErrorStatus ownUnion = Oxad::eOk;
    const auto before = entity->body().shape();
    if (auto* solid = OxDb3dSolid::cast(entity)) ownUnion = solid->booleanUnion(box);
    if (damaged) {
      EXPECT_EQ(extentsStatus, Oxad::eInvalidExtents);
      EXPECT_FALSE(empty);
      EXPECT_TRUE(nullBody);
      EXPECT_FALSE(entity->body().isValid());
      EXPECT_EQ(boxUnion, Oxad::eNotApplicable);
      EXPECT_EQ(box.body().solidCount(), 1);
      if (OxDb3dSolid::cast(entity) != nullptr) {
        EXPECT_EQ(ownUnion, Oxad::eNotApplicable);
      }
      EXPECT_EQ(entity->body().shape(), before);
    }
    entity->close();
  }
  OxDbAuditInfo audit;
  db.audit(&audit);
  // Besides the damaged bodies, the audit reports a model or paper space the damage took.
  int lostSpaces = 0;
  for (const OxDbObjectId& space : {db.modelSpaceId(), db.paperSpaceId()}) {
    OxDbBlockTableRecord* record = nullptr;
    if (oxdbOpenObject(record, space, OxDb::kForRead) == Oxad::eOk) record->close();
    else ++lostSpaces;
  }
  EXPECT_EQ(audit.numErrors(), outcome.damaged + lostSpaces);
  EXPECT_EQ(db.saveAs(saved), Oxad::eOk);
  OxDbDatabase again(false);
  EXPECT_EQ(again.readVexFile(saved), Oxad::eOk);
  return outcome;
}

TEST(OxDbDamagedBody, EveryReproducerReadsWithAStatusOrAsDamagedBodiesThatAnswerStatuses) {
  TempFolder tmp;
  for (const char* name : kReproducers) {
    SCOPED_TRACE(name);
    const Outcome outcome = exercise(kData / name, tmp.file(name));
    if (outcome.read != Oxad::eOk) continue;
    EXPECT_EQ(outcome.bodies, 1);
    // Whatever was kept of the body is written back as it was read.
    EXPECT_EQ(bodyRecordItems(tmp.file(name)), bodyRecordItems(kData / name));
  }
}

TEST(OxDbDamagedBody, RoundTripReproducerIsKeptByteForByte) {
  TempFolder tmp;
  const Outcome outcome = exercise(kData / "dwg-body-roundtrip.oxd", tmp.file("once.oxd"));
  ASSERT_EQ(outcome.read, Oxad::eOk);
  EXPECT_EQ(outcome.damaged, 1);
  // Read and saved a second time: still the same body record.
  exercise(tmp.file("once.oxd"), tmp.file("twice.oxd"));
  const std::vector<std::uint8_t> original = bodyRecordItems(kData / "dwg-body-roundtrip.oxd");
  ASSERT_FALSE(original.empty());
  EXPECT_EQ(bodyRecordItems(tmp.file("once.oxd")), original);
  EXPECT_EQ(bodyRecordItems(tmp.file("twice.oxd")), original);
}

// Each reproducer in a child process of its own, so that a crash, a hang or a runaway
// allocation is seen as such: the child must finish within its time and grow by less
// than 256 MB.
TEST(OxDbDamagedBody, EveryReproducerRunsInBoundedTimeAndMemory) {
  TempFolder tmp;
  for (const char* name : kReproducers) {
    SCOPED_TRACE(name);
    std::string failure;
    const std::optional<long> grown = pntest::resultOfChild<long>(
        [&] {
          const long before = pntest::maxResidentKilobytes();
          exercise(kData / name, tmp.file(name));
          return pntest::maxResidentKilobytes() - before;
        },
        std::chrono::seconds(120), failure);
    if (!grown) {
      ADD_FAILURE() << "the child " << failure;
      continue;
    }
    EXPECT_LT(*grown, 256L * 1024) << "kilobytes";
  }
}

}  // namespace
