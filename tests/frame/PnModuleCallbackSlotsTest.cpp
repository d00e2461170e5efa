// PnModuleCallbackSlotsTest.cpp — the network-copy and external callback slots other modules fill.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "frame/PnNetworkModule.h"
#include "ox/OxDbDatabase.h"

namespace {

// Receives the argument of recordCopy. The slot holds a plain function pointer that can carry no
// state of its own, so the test reads the result from this global.
OxDbDatabase* g_copiedFrom = nullptr;
void recordCopy(OxDbDatabase* db) { g_copiedFrom = db; }
// Neither function is called; only their addresses are compared. Two distinct ones let a write
// through the symbol be told from the value the setter stored before.
void externalA() {}
void externalB() {}

// One external slot: its getter, its setter, its exported data symbol.
struct ExternalSlot {
  const char* symbol;
  PnExternalCallback (*get)();
  void (*set)(PnExternalCallback);
};

const ExternalSlot kExternalSlots[] = {
    {"pnExternalCallback1", &getExternalCallback1, &setExternalCallback1},
    {"pnExternalCallback2", &getExternalCallback2, &setExternalCallback2},
    {"pnExternalCallback3", &getExternalCallback3, &setExternalCallback3},
};

}  // namespace

// The slots are shared by the whole process, so this holds only because the tests below put null
// back into each slot they fill.
TEST(PnModuleCallbackSlots, AllFourSlotsAreNullOnceTheModuleIsLoaded) {
  EXPECT_EQ(getNetworkCopyCallback(), nullptr);
  for (const ExternalSlot& slot : kExternalSlots) EXPECT_EQ(slot.get(), nullptr) << slot.symbol;
}

TEST(PnModuleCallbackSlots, TheNetworkCopySlotKeepsWhatIsStoredAndIsAnExportedDataSymbol) {
  setNetworkCopyCallback(&recordCopy);
  ASSERT_EQ(getNetworkCopyCallback(), &recordCopy);
  OxDbDatabase source;
  // Calling through the getter's result proves that the stored pointer is usable, not merely
  // equal.
  getNetworkCopyCallback()(&source);
  EXPECT_EQ(g_copiedFrom, &source);

  // Another module may write the data symbol directly; the getter reads the same slot.
  auto* data = static_cast<PnNetworkCopyCallback*>(::dlsym(RTLD_DEFAULT, "pnNetworkCopyCallback"));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(*data, &recordCopy);
  *data = nullptr;
  EXPECT_EQ(getNetworkCopyCallback(), nullptr);
}

TEST(PnModuleCallbackSlots, EachExternalSlotIsItsOwnAndIsAnExportedDataSymbol) {
  for (const ExternalSlot& slot : kExternalSlots) {
    slot.set(&externalA);
    // On the second pass, for example, slot 1 is null because the first pass ended with
    // set(nullptr), and slot 3 has not been filled yet. A non-null value here therefore means
    // shared storage.
    for (const ExternalSlot& other : kExternalSlots) {
      // Comparing addresses works because both loops bind references to elements of the same
      // array.
      if (&other == &slot) continue;
      EXPECT_EQ(other.get(), nullptr) << slot.symbol << " leaked into " << other.symbol;
    }
    auto* data = static_cast<PnExternalCallback*>(::dlsym(RTLD_DEFAULT, slot.symbol));
    ASSERT_NE(data, nullptr) << slot.symbol;
    EXPECT_EQ(*data, &externalA) << slot.symbol;
    *data = &externalB;
    EXPECT_EQ(slot.get(), &externalB) << slot.symbol;
    slot.set(nullptr);
    EXPECT_EQ(*data, nullptr) << slot.symbol;
  }
}
