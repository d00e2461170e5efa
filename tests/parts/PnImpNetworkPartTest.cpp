// The network part's own data: new parts, flags, cached catalog values, style, copy and rule parameters.
#include <gtest/gtest.h>

#include "PnNetworkPartTestSupport.h"
#include "PnPartsTestSupport.h"
#include "ev/EvOpenScope.h"
#include "ev/PnDbObject.h"
#include "parts/PnImpObjectHelpers.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnCorvelScriptParamMap.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnNetworkPartCatalogInfo.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnPartDataIds.h"
#include "pnv/IPnRuntimeParams.h"
#include "win/WinGuid.h"

namespace {

using Part = PnDbNetworkPart;

// Exercises a network part's own data, both on bare implementation objects and on parts opened
// from a drawing. Catalog values come from fields, first in the part's own record and then in its
// definition, and found values are cached until another definition is set. The tests therefore
// depend on order: they read a value, change the fields behind it, and read again. Helpers add
// definitions and fields through short write scopes that close before the part is opened again.
// The rest covers flags, views, rule parameters and how writes are checked and described.
bool failingGenerator(WinGuid&) { return false; }

PnDataField text(const wchar_t* contextName, const wchar_t* value) {
  // The field sits at index 0 of its context, the same index that findField is asked for later.
  PnDataField field = pntest::makeField(contextName, 0, PnDataType::eString);
  field.setStringValue(value);
  return field;
}

// Adds part definitions to the drawing fixture. Vocabularies are filled before each test, and
// tests build their definitions from named fields.
class NetworkPartTest : public pntest::NetworkPartDrawing {
protected:
  void SetUp() override { pntest::fillVocabularies(); }

  // A part definition holding the given fields.
  OxDbObjectId addDefinition(const wchar_t* name, std::initializer_list<PnDataField> fields) {
    OxDbObjectId id;
    EXPECT_EQ(PnDictNetworkPartDef(&db).findOrCreatePartDef(name, id), Oxad::eOk);
    EvWriteScope<PnDbNetworkPartDef> definition(id);
    // The fields go into the definition's own record. The write scope lasts until the function
    // returns, so the caller can open the definition again at once.
    for (const PnDataField& field : fields) definition->getPartRecordForWrite()->addDataField(field);
    return id;
  }
  static void addToDefinition(const OxDbObjectId& id, const PnDataField& field) {
    // The definition changes without the parts that use it being told, which is how the tests tell
    // a cached value from a fresh lookup.
    EvWriteScope<PnDbNetworkPartDef> definition(id);
    definition->getPartRecordForWrite()->addDataField(field);
  }
  static void setDefinition(const OxDbObjectId& partId, const OxDbObjectId& defId) {
    PnOpenedObject<Part> part(partId, OxDb::kForWrite);
    // A failed ASSERT leaves only this helper; the calling test goes on with the old definition.
    ASSERT_EQ(part->setPartDefinition(defId), Oxad::eOk);
  }
};

}  // namespace

TEST_F(NetworkPartTest, NewPartHasAGuidAndNothingElse) {
  PnImpNetworkPart first;
  PnImpNetworkPart second;
  EXPECT_FALSE(first.getGuidPtr()->isNull());
  // Each part makes its own guid, so two new parts must never share one.
  EXPECT_NE(*first.getGuidPtr(), *second.getGuidPtr());
  EXPECT_EQ(first.getConnectionCount(), 0);
  EXPECT_EQ(first.getFlags(), 0u);
  EXPECT_TRUE(first.getFlagList().empty());
  EXPECT_STREQ(first.getName(), L"");
  EXPECT_TRUE(first.getProfileViewIds().empty());
  EXPECT_TRUE(first.getSectionViewIds().empty());
  EXPECT_TRUE(first.getNetworkId().isNull());
  EXPECT_TRUE(first.getPartDefId().isNull());
  EXPECT_TRUE(first.getStyleId().isNull());
  EXPECT_TRUE(first.getOwnsProfileViewPart());
  ASSERT_NE(first.getPartDataRecord(), nullptr);
  // The record points back to the implementation that holds it, here the stack object itself.
  EXPECT_EQ(first.getPartDataRecord()->ownerImp(), &first);
  EXPECT_TRUE(first.ruleParams().isEmpty());
  EXPECT_TRUE(first.hasNoRuleStrings());
  // The bare base has no name and no record.
  PnImpNetworkPartBase base;
  // The base gives a null name, while a new part gives an empty string; code that handles both has
  // to check for null.
  EXPECT_EQ(base.getName(), nullptr);
  EXPECT_EQ(base.getPartDataRecord(), nullptr);
}

TEST_F(NetworkPartTest, NewPartKeepsTheZeroGuidWhenTheGeneratorFails) {
  // The generator is global, so the previous one is kept and put back before the checks run.
  const WinGuidGenerator previous = winSetGuidGenerator(&failingGenerator);
  PnImpNetworkPart part;
  Part viaDatabaseObject;
  // The database object makes its implementation lazily. Without this call the guid would be made
  // after the generator is restored, and it would not be zero.
  viaDatabaseObject.implementation();  // made on first use
  winSetGuidGenerator(previous);
  EXPECT_TRUE(part.getGuidPtr()->isNull());
  ASSERT_NE(viaDatabaseObject.getGuid(), nullptr);
  EXPECT_TRUE(viaDatabaseObject.getGuid()->isNull());
}

TEST_F(NetworkPartTest, NewObjectsFileAtTheCurrentObjectVersion) {
  // The database class, its implementation and the static class version must agree on this number.
  EXPECT_EQ(Part().objectVersion(), 1214);
  EXPECT_EQ(PnImpNetworkPart().objectVersion(), 1214);
  EXPECT_EQ(PnImpNetworkPart::getClassVersion(), 1214);
  EXPECT_EQ(PnDbNetworkPartBase().objectVersion(), 1214);
}

TEST_F(NetworkPartTest, ClassesAreRegisteredWithTheirParentsAndDrawingNames) {
  const OxRxClass* part = Part::desc();
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->dxfName(), L"PN_NETWORK_PART");
  EXPECT_EQ(part->myParent(), PnDbNetworkPartBase::desc());
  EXPECT_EQ(part->proxyFlags(), 893);
  EXPECT_EQ(PnDbNetworkPartBase::desc()->dxfName(), L"PN_NETWORKPART_BASE");
  EXPECT_EQ(PnDbNetworkPartBase::desc()->proxyFlags(), 893);
  EXPECT_EQ(PnImpNetworkPart::desc()->myParent(), PnImpNetworkPartBase::desc());
  EXPECT_EQ(PnImpNetworkPartBase::desc()->myParent()->name(), L"PnImpGeo");
  // Each database class makes its own implementation.
  EXPECT_NE(PnImpNetworkPart::cast(Part().implementation()), nullptr);
  PnDbNetworkPartBase base;
  EXPECT_EQ(base.implementation()->isA(), PnImpNetworkPartBase::desc());
}

TEST_F(NetworkPartTest, FlagListNamesTheSetBitsInOrder) {
  PnImpNetworkPart part;
  // The value is 0x17F. The six low bits are listed; 0x40 and 0x100 are stored as flags but get no
  // entry.
  part.setFlags(0x3F | 0x40 | 0x100);
  const auto& list = part.getFlagList();
  ASSERT_EQ(list.size(), 6u);
  const std::uint32_t bits[] = {1, 2, 4, 8, 16, 32};
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(bits[i]);
    EXPECT_EQ(list[i].first, bits[i]);
    // Bit 8 is the one listed bit without a name. It keeps its place in the list with an empty
    // text.
    EXPECT_EQ(list[i].second.isEmpty(), bits[i] == 8);
  }
  EXPECT_EQ(list[0].second, L"Part flag 1");
  EXPECT_EQ(list[4].second, L"Part flag 16");
  part.clearFlags(0x3F);
  // Clearing 0x3F from 0x17F leaves 0x140, so the flags are not zero although the list is empty.
  EXPECT_EQ(part.getFlags(), 0x140u);
  EXPECT_TRUE(part.getFlagList().empty());
  part.setFlags(0x10);
  part.clearFlags(0x10);
  // Setting and clearing one bit leaves the others alone.
  EXPECT_EQ(part.getFlags(), 0x140u);
}

TEST_F(NetworkPartTest, PartTypeIsLookedUpOnlyWithADefinitionAndRetriedUntilFound) {
  const OxDbObjectId partId = addPart();
  {
    PnOpenedObject<Part> part(partId, OxDb::kForWrite);
    // The part's own record has the type, but without a definition it is not looked up.
    ASSERT_EQ(part->getPartDataRecord()->addDataField(text(L"Catalog_PartType", L"Pipe")), Oxad::eOk);
    EXPECT_EQ(part->getPartType(), 0);
    EXPECT_EQ(part->getPartDomain(), 0);
  }
  const OxDbObjectId defId = addDefinition(L"Pipe 300", {});
  setDefinition(partId, defId);
  {
    PnOpenedObject<Part> part(partId, OxDb::kForRead);
    // The definition is empty, so the type comes from the field stored on the part earlier.
    // Setting a definition is what allows the lookup.
    EXPECT_EQ(part->getPartType(), PnPartTypeId::ePipe);
    // The definition does not name a domain yet: 0, and looked for again next time.
    EXPECT_EQ(part->getPartDomain(), 0);
  }
  addToDefinition(defId, text(L"Catalog_Domain", L"Structure_Domain"));
  PnOpenedObject<Part> part(partId, OxDb::kForRead);
  // The earlier answer of 0 was not cached; otherwise the field added since would go unnoticed.
  EXPECT_EQ(part->getPartDomain(), PnDomain::eStructure);
}

TEST_F(NetworkPartTest, CatalogTextsAreReadOnceFoundAndKeptAfterwards) {
  const OxDbObjectId partId = addPart();
  // The description is deliberately an integer field: the context matches, but the value is not
  // text, so the getter returns an empty string.
  const OxDbObjectId defId = addDefinition(L"Pipe 450", {text(L"Catalog_PartName", L"Concrete pipe"),
                                                           pntest::makeInteger(L"Catalog_PartDesc", 0, 7)});
  setDefinition(partId, defId);
  {
    PnOpenedObject<Part> part(partId, OxDb::kForRead);
    // This first read fills the cache, which the renaming below relies on.
    EXPECT_EQ(part->getCatalogPartName(), L"Concrete pipe");
    EXPECT_TRUE(part->getCatalogPartDesc().isEmpty());  // not a text field
    EXPECT_TRUE(part->getCatalogId().isEmpty());        // no such field yet
  }
  {
    EvWriteScope<PnDbNetworkPartDef> definition(defId);
    PnNetworkPartRecord* record = definition->getPartRecordForWrite();
    record->getFieldAt(record->findField(PnContextId::eCatalogPartName, 0))
        ->getDataField()
        ->setStringValue(L"Renamed pipe");
    record->addDataField(text(L"Catalog_ID", L"Metric catalog"));
  }
  PnOpenedObject<Part> part(partId, OxDb::kForRead);
  // The definition now says Renamed pipe, yet the text found first is kept. The catalog id was
  // empty before, was not cached, and is found now.
  EXPECT_EQ(part->getCatalogPartName(), L"Concrete pipe");
  EXPECT_EQ(part->getCatalogId(), L"Metric catalog");
  // The part's own record is asked before the definition.
  PnImpNetworkPart* data = imp(part);
  data->getPartDataRecord()->addDataField(text(L"Catalog_PartID", L"OWN"));
  addToDefinition(defId, text(L"Catalog_PartID", L"DEFINITION"));
  // Both fields exist before this first question, so the answer shows which record is asked first
  // and owes nothing to the cache.
  EXPECT_EQ(part->getCatalogPartId(), L"OWN");
  PnNetworkPartCatalogInfo info(*part);
  EvRmCString id;
  EXPECT_EQ(info.getCatalogId(id), L"Metric catalog");
  // Neither record has a type field, so the type id stays 0 even though a definition is set.
  EXPECT_EQ(info.getPartTypeId(), 0);
  // The material is read every time, from the same fields.
  EvRmCString material;
  // A missing material is reported by the return value; once the definition has the field, the
  // same open part finds it.
  EXPECT_FALSE(part->getMaterial(material));
  addToDefinition(defId, text(L"Material_Type", L"PVC"));
  EXPECT_TRUE(part->getMaterial(material));
  EXPECT_EQ(material, L"PVC");
}

TEST_F(NetworkPartTest, ANewDefinitionClearsTheCachedTypeAndTexts) {
  const OxDbObjectId partId = addPart();
  const OxDbObjectId pipe = addDefinition(L"Pipe 600", {text(L"Catalog_PartType", L"Pipe"),
                                                          text(L"Catalog_PartName", L"Pipe 600")});
  const OxDbObjectId manhole = addDefinition(L"Manhole", {text(L"Catalog_PartType", L"Struct_Null"),
                                                            text(L"Catalog_PartName", L"Manhole")});
  setDefinition(partId, pipe);
  {
    PnOpenedObject<Part> part(partId, OxDb::kForRead);
    // Type and name are read here so that they are cached before the definition changes; without
    // that, the checks below would prove nothing.
    EXPECT_EQ(part->getPartType(), PnPartTypeId::ePipe);
    EXPECT_EQ(part->getCatalogPartName(), L"Pipe 600");
  }
  setDefinition(partId, manhole);
  PnOpenedObject<Part> part(partId, OxDb::kForWrite);
  EXPECT_EQ(part->getPartType(), PnPartTypeId::eStructNull);
  EXPECT_EQ(part->getCatalogPartName(), L"Manhole");
  // A definition that does not open is refused; the current one is kept.
  EXPECT_EQ(part->setPartDefinition(addPart()), Oxad::eOk);  // any object that opens
  // The null id gets its own status and does not reset the part to having no definition.
  EXPECT_EQ(part->setPartDefinition(OxDbObjectId::kNull), Oxad::eNullObjectId);
  EXPECT_FALSE(part->getPartDefId().isNull());
}

TEST_F(NetworkPartTest, StyleIdRefusesTheNullId) {
  const OxDbObjectId partId = addPart();
  const OxDbObjectId style = addPart();
  PnOpenedObject<Part> part(partId, OxDb::kForWrite);
  // The id used here is that of another part: the setter does not demand a style object, it only
  // refuses null.
  EXPECT_EQ(part->setStyleId(style), Oxad::eOk);
  EXPECT_EQ(part->setStyleId(OxDbObjectId::kNull), Oxad::eNullObjectId);
  EXPECT_EQ(part->getStyleId(), style);
}

TEST_F(NetworkPartTest, CopyFromTakesTheBaseDataOfNetworkPartsOnly) {
  PnImpNetworkPart source;
  source.setDescription(L"from the source");
  source.setName(L"P-1");
  source.setFlags(4);
  PnImpNetworkPart target;
  EXPECT_EQ(target.copyFrom(&source), Oxad::eOk);
  // Of the three values set on the source, only the description belongs to the base data. Name and
  // flags keep the target's defaults.
  EXPECT_EQ(target.description(), L"from the source");
  EXPECT_STREQ(target.getName(), L"");
  EXPECT_EQ(target.getFlags(), 0u);
  PnImpNetworkPartBase base;
  // The parent class is refused too, although the copied data comes from the base.
  EXPECT_EQ(target.copyFrom(&base), Oxad::eInvalidInput);
  EXPECT_EQ(target.copyFrom(nullptr), Oxad::eInvalidInput);
}

TEST_F(NetworkPartTest, ReferenceNamesAskForWriteAccessOnlyWhenTheyChange) {
  const OxDbObjectId partId = addPart();
  {
    PnOpenedObject<Part> part(partId, OxDb::kForWrite);
    ASSERT_EQ(part->setReferenceSurfaceName(L"EG"), Oxad::eOk);
  }
  PnOpenedObject<Part> part(partId, OxDb::kForRead);
  // The new text is compared before access is checked, so writing the same name succeeds on a part
  // open for read.
  EXPECT_EQ(part->setReferenceSurfaceName(L"EG"), Oxad::eOk);
  EXPECT_EQ(part->setReferenceSurfaceName(L"FG"), Oxad::eNotOpenForWrite);
  // No alignment name was set, so Main is a change and needs write access.
  EXPECT_EQ(part->setReferenceAlignmentName(L"Main"), Oxad::eNotOpenForWrite);
  EXPECT_EQ(part->getReferenceSurfaceName(), L"EG");
}

TEST_F(NetworkPartTest, RuntimeParamsWriteOnlyThroughAWritablePart) {
  const OxDbObjectId partId = addPart();
  {
    PnOpenedObject<Part> part(partId, OxDb::kForWrite);
    IPnRuntimeParams* params = part->getRuntimeParams();
    ASSERT_NE(params, nullptr);
    // The parameter interface leads back to the database object, not to the implementation behind
    // it.
    EXPECT_EQ(params->getOwner(), part.get());
    PnRuleParameter* added = params->addParameter(L"Rule.Drop", PnRuleParameterKind::eReal);
    ASSERT_NE(added, nullptr);
    added->setRealValue(0.03);
    EXPECT_EQ(params->addParameter(L"Rule.Drop", 9), nullptr);
  }
  PnOpenedObject<Part> part(partId, OxDb::kForRead);
  // The cast picks the const overload, which also answers for a part open for read. The non-const
  // one returns null there, as the last line checks.
  const IPnRuntimeParams* readable = static_cast<const Part&>(*part).getRuntimeParams();
  ASSERT_NE(readable, nullptr);
  ASSERT_NE(readable->findParameter(L"Rule.Drop", PnRuleParameterKind::eReal), nullptr);
  EXPECT_DOUBLE_EQ(readable->findParameter(L"Rule.Drop", PnRuleParameterKind::eReal)->realValue(), 0.03);
  PnCorvelScriptParamMap reals;
  EXPECT_TRUE(readable->getRealParameters(reals));
  EXPECT_EQ(reals.size(), 1u);
  // The interface of a part open for read changes nothing.
  IPnRuntimeParams* params = imp(part)->getRuntimeParams();
  EXPECT_EQ(params->addParameter(L"Rule.Other", PnRuleParameterKind::eText), nullptr);
  EXPECT_EQ(params->findParameterForWrite(L"Rule.Drop", PnRuleParameterKind::eReal), nullptr);
  EXPECT_EQ(part->getRuntimeParams(), nullptr);
}

TEST_F(NetworkPartTest, ViewIdsAreListedOnceAndAnObjectThatIsNoViewIsNotJoined) {
  PnImpNetworkPart part;
  const OxDbObjectId view = addPart();
  // The id variant only lists the id and does not look at the object, so a part's id is accepted.
  // A duplicate is refused and the list keeps one entry.
  EXPECT_EQ(part.addProfileViewId(view), Oxad::eOk);
  EXPECT_EQ(part.addProfileViewId(view), Oxad::eInvalidInput);
  EXPECT_EQ(part.addSectionViewId(view), Oxad::eOk);
  EXPECT_EQ(part.addSectionViewId(view), Oxad::eInvalidInput);
  EXPECT_EQ(part.getProfileViewIds().size(), 1u);
  EXPECT_EQ(part.getSectionViewIds().size(), 1u);
  // Unlike addProfileViewId, this call wants an object that really is a view, and on failure it
  // leaves the list unchanged.
  EXPECT_EQ(part.addProfileView(view), Oxad::eInvalidInput) << "a part is no profile view";
  EXPECT_EQ(part.addSectionView(view), Oxad::eInvalidInput);
  EXPECT_EQ(part.applyRules(), Oxad::eKeyNotFound) << "a part in no drawing runs no rules";
  EXPECT_EQ(part.getProfileViewIds().size(), 1u);
  // A listed id leaves the list even when it opens as no view.
  EXPECT_EQ(part.removeProfileView(view), Oxad::eOk);
  EXPECT_TRUE(part.getProfileViewIds().empty());
}

TEST_F(NetworkPartTest, ANewRuleMessageMarksThePartChangedWithoutAnAccessCheck) {
  const OxDbObjectId partId = addPart();
  PnOpenedObject<Part> part(partId, OxDb::kForRead);
  // The count is taken first, because only the step of one matters, not the starting value.
  const std::uint32_t before = imp(part)->changeCount();
  // The part is open for read and the message is still stored. The change shows in the
  // implementation's count, not in isModified.
  part->setRuleMessage(L"Cover below minimum");
  EXPECT_EQ(part->getRuleMessage(), L"Cover below minimum");
  EXPECT_EQ(imp(part)->changeCount(), before + 1);
  EXPECT_FALSE(part->isModified()) << "the record itself did not change";
}

TEST_F(NetworkPartTest, EachTypedParameterListAnswersItsOwnKind) {
  PnImpNetworkPart part;
  using Query = bool (IPnRuntimeParams::*)(PnCorvelScriptParamMap&) const;
  const std::pair<int, Query> queries[] = {
      {PnRuleParameterKind::eBoolean, &IPnRuntimeParams::getBooleanParameters},
      {PnRuleParameterKind::eInteger, &IPnRuntimeParams::getIntegerParameters},
      {PnRuleParameterKind::eReal, &IPnRuntimeParams::getRealParameters},
      {PnRuleParameterKind::eText, &IPnRuntimeParams::getTextParameters},
      {PnRuleParameterKind::ePoint, &IPnRuntimeParams::getPointParameters},
      {PnRuleParameterKind::eKind6, &IPnRuntimeParams::getKind6Parameters},
      {PnRuleParameterKind::eKind7, &IPnRuntimeParams::getKind7Parameters},
      {PnRuleParameterKind::eKind8, &IPnRuntimeParams::getKind8Parameters},
  };
  const IPnRuntimeParams& params = *part.getRuntimeParams();
  for (const auto& [kind, query] : queries) {
    PnCorvelScriptParamMap out;
    // A leftover entry shows that the query empties the map: the size must be 0 afterwards even
    // when there is nothing to add.
    out.findOrAdd(L"stale");
    EXPECT_TRUE((params.*query)(out)) << "an empty kind answers true too";
    EXPECT_EQ(out.size(), 0u) << kind;
  }
  // One parameter of each kind, with the kind in its key.
  for (const auto& [kind, query] : queries)
    part.addParameter(L"Rule.Kind" + std::to_wstring(kind), kind);
  for (const auto& [kind, query] : queries) {
    PnCorvelScriptParamMap out;
    EXPECT_TRUE((params.*query)(out));
    // All kinds are filled by now, so a size of exactly 1 shows that no query picks up a parameter
    // of another kind.
    ASSERT_EQ(out.size(), 1u) << kind;
    EXPECT_EQ(out.begin()->first, L"Rule.Kind" + std::to_wstring(kind));
  }
}

TEST_F(NetworkPartTest, WritesThroughTheImplementationDescribeTheChangeToEntities) {
  const OxDbObjectId partId = addPart();
  PnOpenedObject<Part> part(partId, OxDb::kForWrite);
  PnAttribute old(0x0205D132);
  // The code 10 and kind 2 given here come back unchanged in the described change, and passing an
  // old value sets hadOldValue.
  EXPECT_EQ(assertWriteEnabledThroughImp(imp(part), 10, 2, &old), Oxad::eOk);
  EXPECT_EQ(part->describedChangeCount(), 1u);
  EXPECT_EQ(part->lastDescribedChange().code, 10);
  EXPECT_EQ(part->lastDescribedChange().kind, 2);
  EXPECT_TRUE(part->lastDescribedChange().hadOldValue);
  // An attribute write describes itself with its own codes.
  PnAttribute value(0x0205D132);
  value.setRealValue(1.25);
  EXPECT_EQ(setAttributeIfChanged(imp(part), value), Oxad::eOk);
  EXPECT_EQ(part->lastDescribedChange().code, 11);
  EXPECT_EQ(part->describedChangeCount(), 2u);
  // The result 1 means the value was already there. It is neither eOk nor a failure, so callers
  // must not treat every nonzero status as an error.
  EXPECT_EQ(setAttributeIfChanged(imp(part), value), 1);
  EXPECT_EQ(part->describedChangeCount(), 2u) << "an unchanged value describes nothing";

  // An object that is no entity only has its write checked.
  OxDbDatabase other;
  auto* object = new PnDbObject;
  OxDbObjectId objectId;
  ASSERT_EQ(other.addOxDbObject(objectId, object), Oxad::eOk);
  EXPECT_EQ(assertWriteEnabledThroughImp(object->implementation(), 10, 2, nullptr), Oxad::eOk);
  EXPECT_TRUE(object->isModified());
  // The database holds the object once it is added, so it is closed and not deleted. The pointer
  // is used again below to show that a write is refused after closing.
  object->close();
  EXPECT_EQ(assertWriteEnabledThroughImp(object->implementation(), 10, 2, nullptr), Oxad::eNotOpenForWrite);
  EXPECT_EQ(assertWriteEnabledThroughImp(nullptr, 10, 2, nullptr), Oxad::eInvalidInput);
}
