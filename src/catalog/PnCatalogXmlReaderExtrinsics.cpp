// PnCatalogXmlReaderExtrinsics.cpp — reading a part entry's name, id, search attributes and table reference.
#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnCatalogXmlReader.h"
#include "catalog/PnDataPartLookup.h"
#include "com/ComXmlDocument.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"

bool PnCatalogXmlReader::readPartLookup(const ComXmlNode& node, const EvRmCString& partId,
                                        PnDataPartLookup& lookup) const {
  if (node.isNull()) return false;
  const ComXmlNode part = node.selectSingleNode(L"//Part[@id={id}]", {{L"id", partId}});
  if (part.isNull()) return false;
  EvRmCString name;
  if (!getXmlAttributeText(part, L"name", name)) return false;
  lookup.setName(name);
  lookup.setPartFamilyId(partId);

  const ComXmlNode list = part.selectSingleNode(L".//Extrinsics//Extrinsic//PnPartSearchAttribList");
  if (!list.isNull()) {
    EvRmCString text;
    if (getXmlAttributeText(list, L"domain", text)) lookup.setDomain(PnNetworkPartEnumMapMgr::getDomainId(text));
    if (getXmlAttributeText(list, L"part_type", text)) lookup.setPartType(PnNetworkPartEnumMapMgr::getPartTypeId(text));
    // The shape belongs to the vocabulary of the domain the same list names.
    if (getXmlAttributeText(list, L"part_shape", text)) {
      if (lookup.getDomain() == PnDomain::ePipe) lookup.setSweptShape(PnNetworkPartEnumMapMgr::getSweptShapeId(text));
      else if (lookup.getDomain() == PnDomain::eStructure)
        lookup.setBoundingShape(PnNetworkPartEnumMapMgr::getBoundingShapeId(text));
    }
  }

  const ComXmlNode tableRef = part.selectSingleNode(L".//TableRef");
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
  if (!loadCatalogXmlDocument(document, root, rules, catalogFile)) return false;
  return readPartLookup(root, partId, lookup);
}
