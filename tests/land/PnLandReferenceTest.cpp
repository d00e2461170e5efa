// Land surfaces and alignments: their names, the changes they report to dependents, and their record.
#include <gtest/gtest.h>

#include <vector>

#include "land/PnDbAlignment.h"
#include "land/PnDbSurface.h"
#include "land/PnLandViewportDraw.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUndoFiler.h"
#include "ox/OxDbUtil.h"
#include "pnv/PnAttribute.h"

namespace {

// Remembers what its related objects report.
class Listener : public OxDbEntity {
public:
  // One report as it arrived. The test compares these in order of arrival, so the vector also
  // records the sequence.
  struct Heard {
    int kind;
    std::uint32_t description;
  };
  void handleRelatedObjectEx(const OxDbObject*, int kind, std::uint32_t description) override {
    heard.push_back({kind, description});
  }
  std::vector<Heard> heard;
};

// Puts a new land object into model space with the listener attached. The name is set before the
// reactor is added, so the first naming isn't reported and the listener starts out empty. The
// database owns the object after the append, and the returned pointer isn't for the caller to
// delete.
template <class Land>
Land* addLand(OxDbDatabase& db, const OxDbObjectId& listener, OxDbObjectId& id) {
  auto* land = new Land;
  land->setName(L"Original");
  land->addPersistentReactor(listener);
  EXPECT_EQ(oxdbAppendToModelSpace(&db, land, id), Oxad::eOk);
  return land;
}

TEST(PnLandReference, NamesReadThroughTheCommonNameAttribute) {
  PnDbSurface surface;
  surface.setName(L"Existing Ground");
  PnAttribute name = PnAttribute::forKind(PnAttribute::eString);
  // The attribute needs this id before the call, because the object decides by id which value to
  // fill in. A return of 1 means that it did.
  name.setId(0x0A001003);
  EXPECT_EQ(surface.getAttribute(name, nullptr), 1);
  EXPECT_EQ(name.text(), L"Existing Ground");
  std::wstring viaBin;
  EXPECT_TRUE(IPnAttributeBin::readName(&surface, viaBin));
  EXPECT_EQ(viaBin, L"Existing Ground");
}

TEST(PnLandReference, DependentsHearNameChangesDataChangesAndErasing) {
  // Runs the same steps on a surface and on an alignment. Both report a new name and an erase
  // alike, but markDataChanged() reaches dependents with a different description for each, which
  // is the value the case carries.
  struct Case {
    bool alignment;
    std::uint32_t dataDescription;
  };
  for (const Case c : {Case{false, PnLandChange::kDataChanged}, Case{true, PnLandChange::kAlignmentGeometryChanged}}) {
    SCOPED_TRACE(c.alignment);
    OxDbDatabase db;
    auto* listener = new Listener;
    OxDbObjectId listenerId;
    ASSERT_EQ(oxdbAppendToModelSpace(&db, listener, listenerId), Oxad::eOk);
    OxDbObjectId id;
    PnDbLandReference* land = c.alignment ? static_cast<PnDbLandReference*>(addLand<PnDbAlignment>(db, listenerId, id))
                                          : addLand<PnDbSurface>(db, listenerId, id);
    // The object is opened for write through its id while the edits go through the pointer from
    // addLand. Both refer to the same object.
    OxDbObject* opened = nullptr;
    ASSERT_EQ(oxdbOpenObject(opened, id, OxDb::kForWrite), Oxad::eOk);
    // Three reports are expected from four calls, because setting an equal name is no change.
    land->setName(L"Original");  // unchanged: nothing reported
    land->setName(L"Renamed");
    land->markDataChanged();
    land->erase();
    opened->close();
    ASSERT_EQ(listener->heard.size(), 3u);
    EXPECT_EQ(listener->heard[0].kind, PnLandChange::kChanged);
    EXPECT_EQ(listener->heard[0].description, PnLandChange::kNameChanged);
    EXPECT_EQ(listener->heard[1].kind, PnLandChange::kChanged);
    EXPECT_EQ(listener->heard[1].description, c.dataDescription);
    // For the erase the kind alone is compared, not the description.
    EXPECT_EQ(listener->heard[2].kind, PnLandChange::kErased);
  }
}

TEST(PnLandReference, TheNameIsFiledAfterTheBaseRecord) {
  // Neither alignment belongs to a database. The record goes from one to the other through the
  // filer, which is reset in between so that reading starts at the beginning.
  PnDbAlignment written;
  written.setName(L"Main Street");
  OxDbUndoFiler filer;
  ASSERT_EQ(written.dwgOutFields(&filer), Oxad::eOk);
  filer.reset();
  PnDbAlignment read;
  ASSERT_EQ(read.dwgInFields(&filer), Oxad::eOk);
  EXPECT_EQ(read.getName(), L"Main Street");
  // Without a viewport draw object nothing can be drawn, and the function reports that as false.
  EXPECT_FALSE(pnLandViewportDraw(read, nullptr));
}

}  // namespace
