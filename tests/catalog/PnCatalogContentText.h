// PnCatalogContentText.h — catalog and family-table texts and a small size lookup for catalog tests and benchmarks.
#pragma once
#include <string>
#include <vector>

#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "parts/PnPartDataIds.h"

class PnPartCatalog;

// No test framework here: the benchmark programs include this file too.
namespace catalogtest {

// Text with the five XML characters written as entities, for attribute values and text.
inline std::string xmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

// One part entry of a catalog file: its search-attribute list carries `listAttributes`
// (written as they stand) and, unless `tableUrl` is empty, a table reference.
inline std::string partEntry(const std::string& name, const std::string& id, const std::string& listAttributes,
                             const std::string& tableUrl) {
  std::string text = "    <Part name=\"" + xmlEscaped(name) + "\" id=\"" + xmlEscaped(id) + "\">\n      <Desc>" +
                     xmlEscaped(name) + " described</Desc>\n";
  if (!tableUrl.empty()) text += "      <TableRef><URL xlink:href=\"" + xmlEscaped(tableUrl) + "\"/></TableRef>\n";
  text += "      <Extrinsics><Extrinsic name=\"PnPartSearchAttribList\"><PnPartSearchAttribList " + listAttributes +
          "/></Extrinsic></Extrinsics>\n    </Part>\n";
  return text;
}

// Search attributes of a pipe entry (hidden and placeholder "False" unless given).
inline std::string pipeAttributes(const std::string& subtype, const std::string& extra = {}) {
  std::string text = "domain=\"Pipe_Domain\" part_type=\"Pipe\"";
  if (!subtype.empty()) text += " part_subtype=\"" + xmlEscaped(subtype) + "\"";
  text += " part_shape=\"SweptShape_Circular\"";
  return text + (extra.empty() ? " placeholder=\"False\" hidepart=\"False\"" : " " + extra);
}

// A catalog file: the root with the id, rules, one chapter holding the entries, and
// `extra` placed directly under the root.
inline std::string catalogWithParts(const std::string& id, const std::vector<std::string>& parts,
                                    const std::string& extra = {}) {
  std::string text = "<?xml version=\"1.0\"?>\n<pXML name=\"Test\" id=\"" + id +
                     "\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n  <Desc>Test catalog</Desc>\n"
                     "  <PnCIRules><DomainSet><DomainEnum>Pipe_Domain</DomainEnum></DomainSet></PnCIRules>\n"
                     "  <Chapter name=\"Main\">Main\n    <Desc>Main chapter</Desc>\n";
  for (const std::string& part : parts) text += part;
  return text + "  </Chapter>\n" + extra + "</pXML>\n";
}

// A pipe family table whose rows hold the inner diameters (context 401, code "PID").
inline std::string pipeTable(const std::string& name, const std::string& id, const std::vector<double>& diameters) {
  std::string text =
      "<?xml version=\"1.0\"?>\n<pXMLTable xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n"
      "  <ColumnConstView viewName=\"PnPartRecipe\" pathsRelativeTo=\"Catalog\">\n"
      "    <Images><Image><URL xlink:href=\"\"/></Image></Images>\n    <Recipe></Recipe>\n  </ColumnConstView>\n"
      "  <ColumnUnique desc=\"Primary Key\" datatype=\"string\" name=\"UUID\" visible=\"0\">\n";
  for (std::size_t i = 0; i < diameters.size(); ++i)
    text += "    <RowUnique id=\"r" + std::to_string(i) + "\">row-" + std::to_string(i) + "</RowUnique>\n";
  text += "  </ColumnUnique>\n  <Column desc=\"Inner Pipe Diameter\" dataType=\"float\" unit=\"mm\" name=\"PID\" "
          "id=\"C1\" visible=\"1\" context=\"PipeInnerDiameter\" index=\"0\">\n";
  for (std::size_t i = 0; i < diameters.size(); ++i)
    text += "    <Row id=\"r" + std::to_string(i) + "\">" + std::to_string(diameters[i]) + "</Row>\n";
  text += "  </Column>\n";
  auto constant = [&](const char* desc, const char* code, const char* context, const char* type, const std::string& v) {
    text += std::string("  <ColumnConst desc=\"") + desc + "\" dataType=\"" + type + "\" unit=\"\" name=\"" + code +
            "\" visible=\"0\" context=\"" + context + "\" index=\"0\">" + xmlEscaped(v) + "</ColumnConst>\n";
  };
  constant("Part Domain", "PDom", "Catalog_Domain", "string", "Pipe_Domain");
  constant("Part Type", "PTyp", "Catalog_PartType", "string", "Pipe");
  constant("Part Name", "PrtNm", "Catalog_PartName", "string", name);
  constant("Part ID", "PrtID", "Catalog_PartID", "string", id);
  constant("Part Description", "PrtD", "Catalog_PartDesc", "string", name + " described");
  constant("Data Version", "DVer", "DataVersion", "string", "3.0");
  constant("Cross Sectional Shape", "CSS", "SweptShape", "string", "SweptShape_Circular");
  return text + "</pXMLTable>\n";
}

// The size lookup the tests register: the rows whose inner diameter equals the search
// record's diameter (every row for a record without one), up to the row limit.
struct DiameterLookup {
  static inline int calls = 0;
  static bool find(PnPartCatalog&, PnDataQuery& query, PnDataRawTable& table, PnDataExpandedTable& sizes) {
    ++calls;
    PnDataField* wanted = nullptr;
    query.getSearchRecord().findFieldByType(PnContextId::ePipeInnerDiameter, wanted);
    for (int i = 0; i < table.getRowCount(); ++i) {
      if (sizes.getRowCount() >= static_cast<int>(sizes.getRowLimit())) break;
      PnDataField* diameter = nullptr;
      if (!table.getRowAt(i)->findFieldByType(PnContextId::ePipeInnerDiameter, diameter)) continue;
      if (wanted != nullptr && diameter->getDoubleValue() != wanted->getDoubleValue()) continue;
      auto* row = new PnDataRecord;
      table.getRowAt(i)->copyTo(row);
      sizes.appendRow(row);
    }
    return sizes.getRowCount() > 0;
  }
};

}  // namespace catalogtest
