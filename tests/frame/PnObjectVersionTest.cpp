// PnObjectVersionTest.cpp — new objects of the module's classes are filed at the framework's version.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "ev/EvClassRecord.h"
#include "ev/EvObjectVersion.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFile.h"
#include "ox/OxDbEntity.h"
#include "ox/OxDbUtil.h"
#include "ev/PnImpObj.h"
#include "ox/OxRxClass.h"

namespace {

// One new object of every stored class of the module, each in the drawing.
void addOneOfEachStoredClass(OxDbDatabase& db, std::vector<const OxRxClass*>& classes) {
  for (const EvClassRecord* r : EvClassRecord::recordsOf(g_pnModuleInstance)) {
    const OxRxClass* cls = r->createdClass();
    // A record may have no class created yet, and a class without a DXF name is not stored as an
    // object of its own; both are passed over.
    if (cls == nullptr || cls->dxfName().empty()) continue;
    OxDbObject* object = OxDbObject::cast(cls->create());
    // A failed assertion in this helper ends only the helper, and the test goes on. The count of
    // 68 checked by the caller then catches the classes that were not reached.
    ASSERT_NE(object, nullptr) << cls->name();
    OxDbObjectId id;
    Oxad::ErrorStatus es = Oxad::eOk;
    // Entities belong in model space, other objects in the named objects. The class name serves as
    // the key there, which keeps the entries from colliding.
    if (OxDbEntity* entity = OxDbEntity::cast(object))
      es = oxdbAppendToModelSpace(&db, entity, id);
    else
      es = oxdbAddToNamedObjects(&db, cls->name(), object, id);
    ASSERT_EQ(es, Oxad::eOk) << cls->name();
    classes.push_back(cls);
  }
}

}  // namespace

// The constant and the function are compared with the literal separately, so a change to either
// one shows up.
TEST(PnObjectVersion, IsTheFrameworkVersion1214) {
  EXPECT_EQ(kEvCurrentObjectVersion, 1214);
  EXPECT_EQ(evCurrentObjectVersion(), 1214);
}

TEST(PnObjectVersion, EveryStoredClassWritesNewObjectsAt1214AndReadsThemBackAsItself) {
  OxDbDatabase db;
  std::vector<const OxRxClass*> classes;
  addOneOfEachStoredClass(db, classes);
  ASSERT_EQ(classes.size(), 68u);

  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(OxDbDwgFile::encode(db, bytes), Oxad::eOk);
  OxDbDwgFile::Info info;
  ASSERT_EQ(OxDbDwgFile::inspect(bytes.data(), bytes.size(), info), Oxad::eOk);
  std::size_t moduleRecords = 0;
  for (const OxDbDwgFile::RecordInfo& record : info.records) {
    const OxDbDwgFile::ClassEntry& entry = info.classes.at(record.classIndex);
    const OxRxClass* cls = oxrxFindOxRxClass(entry.className.c_str());
    // The encoded drawing also holds records that the test did not add, such as the database's
    // own, and these may carry other versions.
    if (cls == nullptr || std::find(classes.begin(), classes.end(), cls) == classes.end()) continue;
    ++moduleRecords;
    EXPECT_EQ(record.objectVersion, 1214) << entry.className;
    EXPECT_EQ(entry.dxfName, cls->dxfName());
  }
  // Without this count the loop would pass even if none of the module's records had been written.
  EXPECT_EQ(moduleRecords, 68u);

  OxDbDatabase reread(false);
  ASSERT_EQ(OxDbDwgFile::decode(reread, bytes.data(), bytes.size()), Oxad::eOk);
  // Every record reads back; an interference without its check erases itself once read.
  EXPECT_EQ(reread.numObjects(true), db.numObjects());
}

TEST(PnObjectVersion, ImplementationClassesWithAVersionAnswer1214) {
  for (const wchar_t* name : {L"PnImpNetwork", L"PnImpNetworkPartDef", L"PnNetworkPartRecord", L"PnImpPipe"}) {
    const OxRxClass* cls = oxrxFindOxRxClass(name);
    ASSERT_NE(cls, nullptr) << name;
    // The object is never added to a drawing, so the test owns it and frees it here.
    std::unique_ptr<OxRxObject> object(cls->create());
    // The version is asked of the implementation base, which a plain OxRxObject pointer reaches
    // only through a cast.
    const PnImpObj* imp = dynamic_cast<const PnImpObj*>(object.get());
    ASSERT_NE(imp, nullptr) << name;
    EXPECT_EQ(imp->objectVersion(), 1214) << name;
  }
}
