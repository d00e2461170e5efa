// Whether a part subtype is free in a domain's catalog: the family being edited may keep its own.
#include <gtest/gtest.h>

#include "PnCatalogSearchFixture.h"
#include "win/WinText.h"

using namespace catalogtest;

namespace {

std::string subtypeCatalog() {
  const std::string id = winToUtf8(kPipeId);
  return catalogWithParts(id, {partEntry("Concrete pipe", "ID-CONCRETE", pipeAttributes("Concrete"), "c.xml"),
                               partEntry("Hidden concrete", "ID-HIDDEN", pipeAttributes("Concrete", "placeholder=\"False\" hidepart=\"True\""), "h.xml"),
                               partEntry("Hidden clay", "ID-CLAY", pipeAttributes("Clay", "placeholder=\"False\" hidepart=\"True\""), "k.xml"),
                               partEntry("PVC pipe", "ID-PVC", pipeAttributes("PVC"), "p.xml")});
}

PnDataPartLookup entryOf(const wchar_t* familyId) {
  PnDataPartLookup entry;
  entry.setPartFamilyId(familyId);
  return entry;
}

class SubtypeUniquenessTest : public CatalogSearchFixture {};

TEST_F(SubtypeUniquenessTest, TheFirstFamilyWithTheSubtypeDecides) {
  PnPartCatalog* catalog = catalogWith(subtypeCatalog());
  ASSERT_NE(catalog, nullptr);
  const PnDataPartLookup concrete = entryOf(L"id-concrete");
  const PnDataPartLookup pvc = entryOf(L"ID-PVC");
  const PnDataPartLookup hidden = entryOf(L"ID-HIDDEN");
  const struct {
    const wchar_t* subtype;
    const PnDataPartLookup* own;
    bool unique;
  } cases[] = {
      {L"concrete", &concrete, true},  // the family's own subtype, ids compared without case
      {L"Concrete", nullptr, false},   // taken when no family is being edited
      {L"Concrete", &pvc, false},      // another family's
      {L"Concrete", &hidden, false},   // the first family with it decides
      {L"Clay", nullptr, false},       // a hidden family's subtype is taken too
      {L"Steel", nullptr, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(catalog->isSubtypeUnique(PnDomain::ePipe, c.subtype, c.own), c.unique) << c.subtype;
  // Other domains keep no families: every subtype is free.
  EXPECT_TRUE(catalog->isSubtypeUnique(PnDomain::eWire, L"Concrete", nullptr));
}

TEST_F(SubtypeUniquenessTest, TheDomainsFamiliesAreReadOnceAndAnotherFileIsReadForTheCall) {
  PnPartCatalog* catalog = catalogWith(subtypeCatalog());
  setCatalogLastError(eCatErrBadArgument);
  EXPECT_FALSE(catalog->isSubtypeUnique(PnDomain::ePipe, L"PVC", nullptr));
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
  EXPECT_EQ(catalog->getPartFamilies(PnDomain::ePipe)->getCount(), 4);
  // The cached families answer while the file changes under them.
  folder.writeText("pipes.xml", catalogWithParts(winToUtf8(kPipeId), {}));
  EXPECT_FALSE(catalog->isSubtypeUnique(PnDomain::ePipe, L"PVC", nullptr));

  folder.writeText("other.xml", catalogWithParts(winToUtf8(kPipeId), {partEntry("Steel pipe", "ID-STEEL",
                                                                                pipeAttributes("Steel"), "s.xml")}));
  const PnDataPartLookup steel = entryOf(L"ID-STEEL");
  EXPECT_FALSE(catalog->isSubtypeUniqueInFile(folder.wide("other.xml"), PnDomain::ePipe, L"Steel", nullptr));
  EXPECT_TRUE(catalog->isSubtypeUniqueInFile(folder.wide("other.xml"), PnDomain::ePipe, L"Steel", &steel));
  EXPECT_TRUE(catalog->isSubtypeUniqueInFile(folder.wide("other.xml"), PnDomain::ePipe, L"PVC", nullptr));
  EXPECT_TRUE(catalog->isSubtypeUniqueInFile(folder.wide("missing.xml"), PnDomain::ePipe, L"Steel", nullptr));
  // The domain's cached families are not those of the other file.
  EXPECT_EQ(catalog->getPartFamilies(PnDomain::ePipe)->getCount(), 4);
}

}  // namespace
