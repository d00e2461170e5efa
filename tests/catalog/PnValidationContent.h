// PnValidationContent.h — family table files and catalog files for the validation tests and benchmark.
#pragma once
#include <string>
#include <vector>

#include "PnCatalogContentText.h"

// No test framework here: the validation benchmark includes this file too.
namespace catalogtest {

// What a validation table file holds; the defaults give a pipe family that passes every
// check when its catalog entry is validationEntry(name, id) and its image and recipe
// files exist in the catalog folder.
struct ValidationTable {
  std::string name = "Good";
  std::string id = "3F2504E0-4F89-11D3-9A0C-000000000001";
  std::string domain = "Pipe_Domain";
  std::string partType = "Pipe";
  std::string subtype = "Concrete";
  std::string description;  // empty: the name + " described", as partEntry writes it
  std::string dataVersion = "3.0";
  std::string image = "pipe.png";
  std::string recipe = "pipe.pnd";
  std::vector<std::string> rowIds = {"r0", "r1"};
  bool placeholder = false;  // a Placeholder_Flag column
  bool placeholderValue = false;
  std::string sizeName = "CStr($PID) &amp; \" mm\"";  // the calculated size name
  std::string extra;  // more columns, placed before the end
};

inline std::string validationTableText(const ValidationTable& t) {
  std::string text =
      "<?xml version=\"1.0\"?>\n<pXMLTable xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n"
      "  <ColumnConstView viewName=\"PnPartRecipe\" pathsRelativeTo=\"Catalog\">\n"
      "    <Images><Image><URL xlink:href=\"" +
      xmlEscaped(t.image) + "\"/></Image></Images>\n    <Recipe>" + xmlEscaped(t.recipe) +
      "</Recipe>\n  </ColumnConstView>\n"
      "  <ColumnUnique desc=\"Primary Key\" datatype=\"string\" name=\"UUID\" visible=\"0\">\n";
  for (std::size_t i = 0; i < t.rowIds.size(); ++i)
    text += "    <RowUnique id=\"r" + std::to_string(i) + "\">" + xmlEscaped(t.rowIds[i]) + "</RowUnique>\n";
  text += "  </ColumnUnique>\n  <Column desc=\"Inner Pipe Diameter\" dataType=\"float\" unit=\"mm\" name=\"PID\" "
          "id=\"C1\" visible=\"1\" context=\"PipeInnerDiameter\" index=\"0\">\n";
  for (std::size_t i = 0; i < t.rowIds.size(); ++i)
    text += "    <Row id=\"r" + std::to_string(i) + "\">" + std::to_string(300 + 150 * i) + ".0</Row>\n";
  text += "  </Column>\n";
  auto constant = [&](const char* desc, const char* code, const char* context, const char* type, const std::string& v) {
    text += std::string("  <ColumnConst desc=\"") + desc + "\" dataType=\"" + type + "\" unit=\"\" name=\"" + code +
            "\" visible=\"0\" context=\"" + context + "\" index=\"0\">" + xmlEscaped(v) + "</ColumnConst>\n";
  };
  constant("Part Domain", "PDom", "Catalog_Domain", "string", t.domain);
  constant("Part Type", "PTyp", "Catalog_PartType", "string", t.partType);
  constant("Part SubType", "PSTyp", "Catalog_SubType", "string", t.subtype);
  constant("Part Name", "PrtNm", "Catalog_PartName", "string", t.name);
  constant("Part ID", "PrtID", "Catalog_PartID", "string", t.id);
  constant("Part Description", "PrtD", "Catalog_PartDesc", "string",
           t.description.empty() ? t.name + " described" : t.description);
  constant("Data Version", "DVer", "DataVersion", "string", t.dataVersion);
  constant("Cross Sectional Shape", "CSS", "SweptShape", "string", "SweptShape_Circular");
  constant("Wall Thickness", "WTh", "WallThickness", "float", "25.0");
  if (t.placeholder) constant("Placeholder Flag", "PlcHF", "Placeholder_Flag", "bool", t.placeholderValue ? "1" : "0");
  text += t.extra;
  text += "  <ColumnCalc desc=\"Part Size Name\" dataType=\"string\" unit=\"\" name=\"PrtSN\" id=\"CCA0\" visible=\"1\" "
          "context=\"Catalog_PartSizeName\" index=\"0\">" +
          t.sizeName + "</ColumnCalc>\n";
  return text + "</pXMLTable>\n";
}

// The catalog entry of a validation table: a pipe of subtype "Concrete" unless given.
inline std::string validationEntry(const std::string& name, const std::string& id, const std::string& tableUrl,
                                   const std::string& subtype = "Concrete") {
  return partEntry(name, id, pipeAttributes(subtype), tableUrl);
}

}  // namespace catalogtest
