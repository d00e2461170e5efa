// PnNetworkPartClassesTest.cpp — the runtime class the land module gets for a class code.
#include <gtest/gtest.h>

#include "frame/PnNetworkPartClasses.h"
#include "ox/OxRxClass.h"

// Checks how getNetworkPartClassForCode turns an integer code into a runtime class, answering by
// bool and handing the class back through a pointer. Accepted codes must yield the class
// registered under the expected name; the codes on either side of that range must be refused.
TEST(PnNetworkPartClasses, TheFourCodesGiveTheirClasses) {
  const struct {
    std::int32_t code;
    const wchar_t* className;
  } cases[] = {
      {377131, L"PnDbPipe"},
      {377132, L"PnDbStructure"},
      {377133, L"PnDbSectionPipeNetwork"},
      {377134, L"PnDbGraphProfileNetworkPart"},
  };
  for (const auto& c : cases) {
    OxRxClass* cls = nullptr;
    EXPECT_TRUE(getNetworkPartClassForCode(c.code, &cls)) << c.code;
    ASSERT_NE(cls, nullptr) << c.code;
    EXPECT_EQ(cls, oxrxFindOxRxClass(c.className)) << c.code;
  }
}

TEST(PnNetworkPartClasses, OtherCodesAnswerFalseAndLeaveTheClassAlone) {
  for (std::int32_t code : {377130, 377135, 0, -377131}) {
    // Starting from a non-null class shows that a refused code writes nothing; a function that
    // cleared the pointer would slip past a null start.
    OxRxClass* cls = OxRxObject::desc();
    EXPECT_FALSE(getNetworkPartClassForCode(code, &cls)) << code;
    EXPECT_EQ(cls, OxRxObject::desc()) << code;
  }
}
