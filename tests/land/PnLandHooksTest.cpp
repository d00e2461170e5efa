// PnLandHooksTest.cpp — hook registrations of the land module and its drawing-record delegate.
#include <gtest/gtest.h>

#include "ev/EvDelegate.h"
#include "land/PnLandDrawingDelegate.h"
#include "land/PnLandHooks.h"
#include "land/PnLandLabelStyleKind.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxRxClass.h"

namespace {

// Answers for odd codes alone and leaves *cls untouched for even ones. One callback thus gives the
// test below a hit (3, which yields the class of OxRxObject) and a miss (4).
bool classForOddCodes(std::int32_t code, OxRxClass** cls) {
  if (code % 2 == 0) return false;
  *cls = OxRxObject::desc();
  return true;
}

// The callback is a plain function and can't capture, so its count lives at file scope. The test
// sets it back to 0 before it runs the hooks.
int g_newDrawings = 0;
// Counts before it looks at its argument, so a run with a null object still adds 1 although the
// result is false.
bool countNewDrawing(OxDbObject* hookObject) {
  ++g_newDrawings;
  return hookObject != nullptr;
}

}  // namespace

TEST(PnLandHooks, RecordsEveryRegistrationAndCallsOnlyWhatIsRegisteredNow) {
  PnLandHooks& hooks = PnLandHooks::instance();
  // The hook table is shared by the whole process, so the log may already hold entries. Clearing
  // it makes the size of 3 and the indexes used below exact.
  hooks.clearRegistrationLog();
  // A null callback takes a log entry like the others, and with it still registered the lookup of
  // code 3 must reach the callback behind it.
  hooks.registerHook(PnLandHook::kClassForCode, nullptr);
  hooks.registerHook(PnLandHook::kClassForCode, pnLandCallback(&classForOddCodes), 0);
  hooks.registerHook(PnLandHook::kNewDrawingCatalog, pnLandCallback(&countNewDrawing));
  ASSERT_EQ(hooks.registrations().size(), 3u);
  // An explicit argument of 0 is logged as 0, while the registration without one is logged as
  // kNoArgument.
  EXPECT_EQ(hooks.registrations()[1].argument, 0);
  EXPECT_EQ(hooks.registrations()[2].argument, PnLandHooks::kNoArgument);

  OxRxClass* cls = nullptr;
  EXPECT_TRUE(hooks.classForCode(3, &cls));
  EXPECT_EQ(cls, OxRxObject::desc());
  EXPECT_FALSE(hooks.classForCode(4, &cls));
  g_newDrawings = 0;
  hooks.runNewDrawingHooks(nullptr);
  EXPECT_EQ(g_newDrawings, 1);

  // Everything registered above is taken out again, the null entry included, since the shared
  // instance would carry leftovers into later tests.
  hooks.unregisterHook(PnLandHook::kNewDrawingCatalog, pnLandCallback(&countNewDrawing));
  hooks.unregisterHook(PnLandHook::kClassForCode, pnLandCallback(&classForOddCodes));
  hooks.unregisterHook(PnLandHook::kClassForCode, nullptr);
  hooks.runNewDrawingHooks(nullptr);
  // Still 1 from the first run: the second run found no callback of this test to call.
  EXPECT_EQ(g_newDrawings, 1);
  EXPECT_FALSE(hooks.classForCode(3, &cls));
  EXPECT_EQ(hooks.registrations().size(), 3u);  // the log keeps what was registered
}

TEST(PnLandDrawingDelegate, KeepsOneRecordPerDrawingUntilNotifiedOrTheDrawingGoes) {
  // delegateClass() returns a factory function, and the second pair of parentheses calls it. The
  // unique_ptr then owns the new delegate.
  std::unique_ptr<EvDelegate> delegate(PnLandDrawingDelegate::delegateClass()());
  auto& land = static_cast<PnLandDrawingDelegate&>(*delegate);
  EXPECT_EQ(delegate->drawingRecord(nullptr), nullptr);
  {
    OxDbDatabase db;
    EvDrawingRecord* record = delegate->drawingRecord(&db);
    ASSERT_NE(record, nullptr);
    // The same pointer comes back for the same drawing, and the count of 1 shows that no second
    // record was made.
    EXPECT_EQ(delegate->drawingRecord(&db), record);
    EXPECT_EQ(land.recordCount(), 1u);
  }
  // The inner block has destroyed its drawing, and the record must go with it. Otherwise the
  // delegate would keep an entry for a dead database.
  EXPECT_EQ(land.recordCount(), 0u);
  OxDbDatabase db;
  delegate->drawingRecord(&db)->add(OxDbObjectId(), 1);
  // This drawing is still alive, so here it is the notification that drops the record, even one
  // with an entry in it.
  delegate->notify(&db);
  EXPECT_EQ(land.recordCount(), 0u);
}

TEST(PnLandLabelStyleKind, PairsAClassNameWithItsKindWhileItLives) {
  {
    // The pairing lasts as long as this object, hence the inner block. The lookup ignores case,
    // and after the block the name answers 0.
    const PnLandLabelStyleKind kind(EvRmCString(L"PnTestLabelled"), 0x0F00B000);
    EXPECT_EQ(PnLandLabelStyleKind::kindOf(L"pntestlabelled"), 0x0F00B000u);
  }
  EXPECT_EQ(PnLandLabelStyleKind::kindOf(L"PnTestLabelled"), 0u);
}
