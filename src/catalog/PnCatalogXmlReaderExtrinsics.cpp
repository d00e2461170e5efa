// PnCatalogXmlReaderExtrinsics.cpp — a part entry's search attributes: derived from its table, written, read back.
#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnCatalogXmlReader.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "com/ComXmlDocument.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"

namespace {

// Carries a part's search attributes between three forms: the columns of its data table, a
// PnDataQuery, and the attribute list inside the part's catalog entry. fillQueryFromTable turns
// columns into a query, addPartExtrinsics writes such a query below a part element, and
// readPartLookup reads the list back together with the name and table reference. Names stand in
// the table and the XML, ids in the query and the lookup, and PnNetworkPartEnumMapMgr converts
// between them. The domain has to be known before the shape, because it decides which shape
// vocabulary applies.
constexpr int kElementNode = 1;
constexpr wchar_t kSearchAttributeList[] = L"PnPartSearchAttribList";

// How a column of the table stands: missing, of the wanted data type, or of another.
enum class Column { eMissing, eTyped, eMistyped };

// Sets `field` for a typed and for a mistyped column but leaves it as it was for a missing one.
// Callers reuse one pointer over several lookups, so they must test the result before they touch
// the field.
Column findTyped(const PnDataRawTable& table, int contextId, std::uint32_t dataType, const PnDataField*& field) {
  PnDataField* found = nullptr;
  if (table.findColumnField(contextId, found) == PnDataRawTable::eAnyKind || found == nullptr) return Column::eMissing;
  field = found;
  const PnDataFieldHeader* header = found->getHeader();
  // A field without a header counts as mistyped, not as missing, so it makes the callers fail
  // instead of falling back to a default.
  return header != nullptr && header->getDataType() == dataType ? Column::eTyped : Column::eMistyped;
}

EvRmCString textOf(const PnDataField* field) {
  EvRmCString text;
  field->getValueString(text);
  return text;
}

// A flag filter from a boolean column: 1 when it is true, 2 when false or absent; false
// for a column that is not boolean.
bool readFlagFilter(const PnDataRawTable& table, int contextId, std::int32_t& filter) {
  const PnDataField* field = nullptr;
  const Column column = findTyped(table, contextId, PnDataType::eBoolean, field);
  if (column == Column::eMistyped) return false;
  filter = column == Column::eTyped && field->getBoolValue() ? PnDataQuery::eOnlyMarked : PnDataQuery::eOnlyUnmarked;
  return true;
}

const wchar_t* flagText(std::int32_t filter) { return filter == PnDataQuery::eOnlyMarked ? L"True" : L"False"; }

}  // namespace

// Domain and part type are required, while subtype, shape and both flags may be missing. The query
// is filled step by step, so after a false result it can hold some of the values and must not be
// used.
bool PnCatalogXmlReader::fillQueryFromTable(const PnDataRawTable& table, PnDataQuery& query) {
  query.reset();
  const PnDataField* field = nullptr;
  if (findTyped(table, PnContextId::eCatalogDomain, PnDataType::eString, field) != Column::eTyped) return false;
  query.setDomain(PnNetworkPartEnumMapMgr::getDomainId(textOf(field)));
  if (findTyped(table, PnContextId::eCatalogPartType, PnDataType::eString, field) != Column::eTyped) return false;
  query.setPartType(PnNetworkPartEnumMapMgr::getPartTypeId(textOf(field)));
  // An absent subtype column is accepted and leaves the subtype as reset() set it; a column of
  // another data type ends the fill.
  switch (findTyped(table, PnContextId::eCatalogSubType, PnDataType::eString, field)) {
    case Column::eMistyped: return false;
    case Column::eTyped: query.setPartSubtype(textOf(field)); break;
    case Column::eMissing: break;
  }

  // A mistyped shape does not stop the fill at once, but it fails it in the end.
  bool shapeFailed = false;
  const std::int32_t domain = query.getDomain();
  if (domain == PnDomain::eStructure || domain == PnDomain::ePipe) {
    // Structures are described by their bounding shape and pipes by their swept shape, each in its
    // own column. For any other domain neither column is looked at, so a mistyped one there does
    // no harm.
    const int context = domain == PnDomain::eStructure ? PnContextId::eStructBoundingShape : PnContextId::eSweptShape;
    const Column shape = findTyped(table, context, PnDataType::eString, field);
    if (shape == Column::eMistyped) shapeFailed = true;
    else if (shape == Column::eTyped)
      query.setPartShape(domain == PnDomain::eStructure ? PnNetworkPartEnumMapMgr::getBoundingShapeId(textOf(field))
                                                        : PnNetworkPartEnumMapMgr::getSweptShapeId(textOf(field)));
  }

  std::int32_t placeholder = PnDataQuery::eOnlyUnmarked;
  if (!readFlagFilter(table, PnContextId::ePlaceholderFlag, placeholder)) return false;
  query.setPlaceholderFilter(placeholder);
  // Checked after the placeholder filter is stored and before the hidden column is read, so a
  // mistyped shape leaves the query with its placeholder filter set but its hidden filter
  // untouched.
  if (shapeFailed) return false;
  std::int32_t hidden = PnDataQuery::eOnlyUnmarked;
  if (!readFlagFilter(table, PnContextId::eCatalogPartHide, hidden)) return false;
  query.setHiddenFilter(hidden);
  return true;
}

// Builds Extrinsics/Extrinsic/PnPartSearchAttribList below the part. That depth matters: makeHit
// in the search climbs exactly three parents from the list to find the part entry. The results of
// the attribute writes are not checked; false comes from a null argument or an element that could
// not be appended.
bool PnCatalogXmlReader::addPartExtrinsics(ComXmlDocument& document, const ComXmlNode& part,
                                           const PnDataQuery& query) {
  if (document.isNull() || part.isNull()) return false;
  ComXmlNode extrinsics;
  ComXmlNode extrinsic;
  ComXmlNode list;
  if (!appendXmlChildNode(document, part, extrinsics, L"Extrinsics", kElementNode) ||
      !appendXmlChildNode(document, extrinsics, extrinsic, L"Extrinsic", kElementNode) ||
      !appendXmlChildNode(document, extrinsic, list, kSearchAttributeList, kElementNode))
    return false;
  setXmlAttribute(extrinsic, L"name", kSearchAttributeList);
  const std::int32_t domain = query.getDomain();
  setXmlAttribute(list, L"domain", PnNetworkPartEnumMapMgr::getDomainName(domain));
  setXmlAttribute(list, L"part_type", PnNetworkPartEnumMapMgr::getPartTypeName(query.getPartType()));
  if (!query.getPartSubtype().isEmpty()) setXmlAttribute(list, L"part_subtype", query.getPartSubtype());
  // A shape of 0 or less, or a domain that is neither structure nor pipe, writes no part_shape
  // attribute.
  if (query.getPartShape() > 0 && domain == PnDomain::eStructure)
    setXmlAttribute(list, L"part_shape", PnNetworkPartEnumMapMgr::getBoundingShapeName(query.getPartShape()));
  else if (query.getPartShape() > 0 && domain == PnDomain::ePipe)
    setXmlAttribute(list, L"part_shape", PnNetworkPartEnumMapMgr::getSweptShapeName(query.getPartShape()));
  // An eEither filter writes no attribute, and a list without one matches neither the 'True' nor
  // the 'False' predicate of searchCatalogFile. Queries filled by fillQueryFromTable carry one of
  // the two definite values.
  if (query.getPlaceholderFilter() != PnDataQuery::eEither)
    setXmlAttribute(list, L"placeholder", flagText(query.getPlaceholderFilter()));
  if (query.getHiddenFilter() != PnDataQuery::eEither)
    setXmlAttribute(list, L"hidepart", flagText(query.getHiddenFilter()));
  return true;
}

bool PnCatalogXmlReader::readPartLookup(const ComXmlNode& node, const EvRmCString& partId,
                                        PnDataPartLookup& lookup) const {
  if (node.isNull()) return false;
  // The path starts at the document root, so any node of the document serves as `node`. The id is
  // bound as a variable and needs no quoting.
  const ComXmlNode part = node.selectSingleNode(L"//Part[@id={id}]", {{L"id", partId}});
  if (part.isNull()) return false;
  EvRmCString name;
  if (!getXmlAttributeText(part, L"name", name)) return false;
  lookup.setName(name);
  lookup.setPartFamilyId(partId);

  // The search attributes are optional: an entry without the list still succeeds if it has a name
  // and a table URL.
  const ComXmlNode list = part.selectSingleNode(L".//Extrinsics//Extrinsic//PnPartSearchAttribList");
  if (!list.isNull()) {
    EvRmCString text;
    if (getXmlAttributeText(list, L"domain", text)) lookup.setDomain(PnNetworkPartEnumMapMgr::getDomainId(text));
    if (getXmlAttributeText(list, L"part_type", text)) lookup.setPartType(PnNetworkPartEnumMapMgr::getPartTypeId(text));
    // The shape belongs to the vocabulary of the domain the same list names.
    if (getXmlAttributeText(list, L"part_shape", text)) {
      // Uses the domain stored a few lines above, so the domain attribute has to be read first.
      if (lookup.getDomain() == PnDomain::ePipe) lookup.setSweptShape(PnNetworkPartEnumMapMgr::getSweptShapeId(text));
      else if (lookup.getDomain() == PnDomain::eStructure)
        lookup.setBoundingShape(PnNetworkPartEnumMapMgr::getBoundingShapeId(text));
    }
  }

  const ComXmlNode tableRef = part.selectSingleNode(L".//TableRef");
  // Without a table reference the lookup fails, although name, id and search attributes have
  // already been stored in it.
  if (tableRef.isNull()) return false;
  const ComXmlNode url = tableRef.selectSingleNode(L".//URL[@xlink:href]");
  EvRmCString href;
  if (!getXmlAttributeText(url, L"xlink:href", href)) return false;
  lookup.setTableUrl(href);
  return true;
}

bool PnCatalogXmlReader::readPartLookupFromFile(const EvRmCString& catalogFile, const EvRmCString& partId,
                                                PnDataPartLookup& lookup) const {
  ComXmlDocument document;
  ComXmlElement root;
  ComXmlElement rules;
  // False covers both a file that did not load and an entry that is absent or incomplete; the
  // caller cannot tell them apart.
  if (!loadCatalogXmlDocument(document, root, rules, catalogFile)) return false;
  return readPartLookup(root, partId, lookup);
}
