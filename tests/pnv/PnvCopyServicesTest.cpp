// What the base module keeps about copies of objects: links to a source drawing, copy flags, own data and its scope.
#include <gtest/gtest.h>

#include <memory>

#include "ev/PnDbGeo.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "pnv/PnvBaseScope.h"
#include "pnv/PnvCopyFlags.h"
#include "pnv/PnvCreationContext.h"
#include "pnv/PnvEntityFlags.h"
#include "pnv/PnvFrameworkLink.h"

namespace {

// Checks data that the base module keeps about drawing objects: links to a source, copy flags,
// entity settings and open scopes. The tests make their own drawings; where objects are needed,
// the helper below appends a plain one to model space and closes it, after which the drawing owns
// it. From then on an object is reached by its id or by the implementation behind it. Links and
// settings are passed from one object to another, and an empty source has to empty the target as
// well.
OxDbObjectId addGeo(OxDbDatabase& db) {
  auto* object = new PnDbGeo;
  OxDbObjectId id;
  EXPECT_EQ(oxdbAppendToModelSpace(&db, object, id), Oxad::eOk);
  object->close();
  return id;
}

// Goes straight through the stub without opening the object. The id must therefore refer to a
// loaded PnDbGeo, as neither the stub nor the cast result is tested.
const PnImpObj* impOf(const OxDbObjectId& id) { return PnDbGeo::cast(id.stub()->object)->implementation(); }

TEST(PnvFrameworkLink, ALinkBelongsToItsObjectAndAMemberTakesItsContainersOrNone) {
  OxDbDatabase db;
  const OxDbObjectId container = addGeo(db);
  const OxDbObjectId member = addGeo(db);
  PnvFrameworkLink::setLink(impOf(container), L"source", OxDbHandle(0x2A));
  PnvFrameworkLink::shareLink(impOf(container), impOf(member));
  std::wstring path;
  OxDbHandle handle;
  ASSERT_TRUE(PnvFrameworkLink::getSourcePath(impOf(member), path));
  ASSERT_TRUE(PnvFrameworkLink::getSourceHandle(impOf(member), handle));
  EXPECT_EQ(path, L"source");
  EXPECT_EQ(handle, OxDbHandle(0x2A));
  PnvFrameworkLink::clearLink(impOf(container));
  // The container has no link any more, so sharing again must take the member's away instead of
  // leaving the earlier one.
  PnvFrameworkLink::shareLink(impOf(container), impOf(member));
  EXPECT_FALSE(PnvFrameworkLink::getSourcePath(impOf(member), path));

  // An object deleted with its link: one made after it, wherever it lies, has none.
  {
    auto db2 = std::make_unique<OxDbDatabase>();
    const OxDbObjectId linked = addGeo(*db2);
    PnvFrameworkLink::setLink(impOf(linked), L"gone", OxDbHandle(1));
  }
  OxDbDatabase db3;
  // The linked object is gone and its memory may be used again, so a new object can get the same
  // address. Making four raises the chance that a link left behind would show up here.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(PnvFrameworkLink::getSourcePath(impOf(addGeo(db3)), path));
  // An object outside a drawing keeps none.
  PnDbGeo loose;
  PnvFrameworkLink::setLink(loose.implementation(), L"loose", OxDbHandle(3));
  EXPECT_FALSE(PnvFrameworkLink::getSourcePath(loose.implementation(), path));
}

TEST(PnvCopyFlags, BothFlagsPerObjectClearedTogether) {
  OxDbDatabase db;
  const OxDbObjectId id = addGeo(db);
  EXPECT_FALSE(PnvCopyFlags::isSet(id, PnvCopyFlags::kSecond)) << "never set";
  EXPECT_TRUE(PnvCopyFlags::set(id, PnvCopyFlags::kFirst, true));
  EXPECT_TRUE(PnvCopyFlags::set(id, PnvCopyFlags::kSecond, true));
  // Flag number 3 does not exist and the null id has no object; both are refused with false.
  EXPECT_FALSE(PnvCopyFlags::set(id, 3, true));
  EXPECT_FALSE(PnvCopyFlags::set(OxDbObjectId::kNull, PnvCopyFlags::kFirst, true));
  EXPECT_TRUE(PnvCopyFlags::isSet(id, PnvCopyFlags::kFirst));
  PnvCopyFlags::clear(id);
  EXPECT_FALSE(PnvCopyFlags::isSet(id, PnvCopyFlags::kFirst));
  EXPECT_FALSE(PnvCopyFlags::isSet(id, PnvCopyFlags::kSecond));
}

TEST(PnvEntitySettings, AnObjectsOwnDataGoesToTheCopyOrLeavesItWithNone) {
  OxDbDatabase db;
  OxDbDatabase other;
  const OxDbObjectId source = addGeo(db);
  const OxDbObjectId bare = addGeo(db);
  const OxDbObjectId copy = addGeo(other);
  {
    // The flags as the base module's two-flag setting stores them on the entity.
    OxDbObject* opened = nullptr;
    // The flags are stored on the entity itself, so it is opened for writing and closed again
    // before its data is copied.
    ASSERT_EQ(oxdbOpenObject(opened, source, OxDb::kForWrite), Oxad::eOk);
    EXPECT_TRUE(PnvEntityFlags::setFlags(PnDbGeo::cast(opened), true, false, PnvEntityFlags::kSetMode));
    opened->close();
  }
  PnvEntitySettings::setByte(source, 9);
  // The copy lies in another drawing, so the data has to cross from one database to the other.
  PnvEntitySettings::copyOwnData(source, copy);
  EXPECT_EQ(PnvEntityFlags::stored(copy), (std::pair{true, false}));
  EXPECT_EQ(PnvEntitySettings::get(copy).byte, 9);
  // Copying from an object without own data is not a no-op: it clears the flags and the byte that
  // the copy received before.
  PnvEntitySettings::copyOwnData(bare, copy);
  // An empty result means that no flags were stored, which differs from a stored pair of two false
  // values, as bare shows further down.
  EXPECT_FALSE(PnvEntityFlags::stored(copy));
  EXPECT_EQ(PnvEntitySettings::get(copy).byte, 0);
  // Defaults clear flags only where none were set.
  PnvEntitySettings::applyDefaults(bare, {});
  PnvEntitySettings::applyDefaults(source, {});
  EXPECT_EQ(PnvEntityFlags::stored(bare), (std::pair{false, false}));
  EXPECT_EQ(PnvEntityFlags::stored(source), (std::pair{true, false}));
}

TEST(PnvBaseScope, ScopesOfADrawingNestAndANullDrawingGetsNone) {
  OxDbDatabase db;
  {
    const PnvBaseScope outer(&db);
    {
      const PnvBaseScope inner(&db);
      // Both scopes name the same drawing and are counted together; leaving the inner block takes
      // off one, leaving the outer block the other.
      EXPECT_EQ(PnvBaseScope::openCount(&db), 2);
    }
    EXPECT_EQ(PnvBaseScope::openCount(&db), 1);
  }
  EXPECT_EQ(PnvBaseScope::openCount(&db), 0);
  // A scope may be built without a drawing, but it must not be counted, not even under null.
  const PnvBaseScope nothing(nullptr);
  EXPECT_EQ(PnvBaseScope::openCount(nullptr), 0);
}

}  // namespace
