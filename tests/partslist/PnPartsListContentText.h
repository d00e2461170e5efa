// PnPartsListContentText.h — generated catalog files and family tables for the parts-list content tests and benchmarks.
#pragma once
#include <string>
#include <vector>

#include "../catalog/PnCatalogContentText.h"

// No test framework here: the benchmark programs include this file too.
namespace contenttext {

using catalogtest::xmlEscaped;

// One family of a generated catalog: its entry's name, id, search attributes and the
// family table's text (written to "Tables/<id>.xml").
struct Family {
  // Goes into the catalog entry. pipeFamily writes it into the table's constants too.
  std::string name;
  // Names the table file as well as the family, so two families of one catalog need different ids.
  std::string id;
  // Ready-made XML attribute text as pipeSearch and structureSearch return it; it is handed to the
  // catalog entry as it is.
  std::string attributes;
  // The complete XML document, from tableStart to tableEnd.
  std::string table;
};

// The path on disk, with a forward slash. The catalog entry refers to the same file with a
// backslash, so a change of folder or name has to be made here and in catalog.
inline std::string tableFile(const Family& family) { return "Tables/" + family.id + ".xml"; }

// A catalog file of the id holding the families in one chapter.
inline std::string catalog(const std::string& id, const std::string& description, const std::vector<Family>& families) {
  // Only the description is escaped. The id goes into an attribute as given and must hold no
  // quotes or markup.
  std::string text = "<?xml version=\"1.0\"?>\n<pXML name=\"Generated\" id=\"" + id +
                     "\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n  <Desc>" + xmlEscaped(description) +
                     "</Desc>\n  <PnCIRules><DomainSet><DomainEnum>Pipe_Domain</DomainEnum>"
                     "<DomainEnum>Structure_Domain</DomainEnum></DomainSet></PnCIRules>\n"
                     "  <Chapter name=\"Main\">Main\n    <Desc>Main chapter</Desc>\n";
  // The reference must lead to the file that tableFile names. For the id "A" the entry says
  // Tables\A.xml and the file is written as Tables/A.xml.
  for (const Family& family : families)
    text += catalogtest::partEntry(family.name, family.id, family.attributes, "Tables\\" + family.id + ".xml");
  return text + "  </Chapter>\n</pXML>\n";
}

// Starts with a space because the callers append it directly to the attribute before it.
inline std::string flags(bool hidden) {
  return std::string(" placeholder=\"False\" hidepart=\"") + (hidden ? "True" : "False") + "\"";
}
// Gives a pipe entry its domain, type and shape. These match what pipeFamily writes into the
// table's identity constants.
inline std::string pipeSearch(bool hidden = false) {
  return "domain=\"Pipe_Domain\" part_type=\"Pipe\" part_shape=\"SweptShape_Circular\"" + flags(hidden);
}
// The shape is a parameter, unlike for pipes, so that a test can make structures of other shapes.
inline std::string structureSearch(const std::string& shape = "BoundingShape_Cylinder", bool hidden = false) {
  return "domain=\"Structure_Domain\" part_type=\"Struct_Junction\" part_shape=\"" + shape + "\"" + flags(hidden);
}

// Pieces of a family table.
inline std::string tableStart(int rows) {
  // Opens the root element and leaves it open. Columns and constants are appended next, and
  // tableEnd has to come last.
  std::string text =
      "<?xml version=\"1.0\"?>\n<pXMLTable xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n"
      "  <ColumnConstView viewName=\"PnPartRecipe\" pathsRelativeTo=\"Catalog\">\n"
      "    <Images><Image><URL xlink:href=\"\"/></Image></Images>\n    <Recipe></Recipe>\n  </ColumnConstView>\n"
      "  <ColumnUnique desc=\"Primary Key\" datatype=\"string\" name=\"UUID\" visible=\"0\">\n";
  // Sets the row ids that the columns refer to: two rows give r0 with the key row-0 and r1 with
  // row-1.
  for (int i = 0; i < rows; ++i)
    text += "    <RowUnique id=\"r" + std::to_string(i) + "\">row-" + std::to_string(i) + "</RowUnique>\n";
  return text + "  </ColumnUnique>\n";
}
// A column with one value per row, joined to the rows by position: values[0] belongs to r0,
// values[1] to r1.
inline std::string column(const std::string& code, const std::string& context, const std::string& type,
                          const std::vector<std::string>& values) {
  // Only a "float" column gets the unit mm; any other type has an empty unit.
  std::string text = "  <Column desc=\"" + code + "\" dataType=\"" + type + "\" unit=\"" +
                     (type == "float" ? "mm" : "") + "\" name=\"" + code + "\" id=\"C" + code +
                     "\" visible=\"1\" context=\"" + context + "\" index=\"0\">\n";
  // Runs over the values given, not over the table's rows, so the caller passes as many values as
  // it passed rows to tableStart.
  for (std::size_t i = 0; i < values.size(); ++i)
    text += "    <Row id=\"r" + std::to_string(i) + "\">" + xmlEscaped(values[i]) + "</Row>\n";
  return text + "  </Column>\n";
}
// A single value that holds for the whole table, so it carries no row id. The unit stays empty
// even for a number.
inline std::string constant(const std::string& code, const std::string& context, const std::string& type,
                            const std::string& value) {
  return "  <ColumnConst desc=\"" + code + "\" dataType=\"" + type + "\" unit=\"\" name=\"" + code +
         "\" visible=\"0\" context=\"" + context + "\" index=\"0\">" + xmlEscaped(value) + "</ColumnConst>\n";
}
// Stores an expression instead of values. It is escaped, so signs such as < and & may be used in
// it.
inline std::string calculated(const std::string& code, const std::string& context, const std::string& type,
                              const std::string& expression) {
  return "  <ColumnCalc desc=\"" + code + "\" dataType=\"" + type + "\" unit=\"" + (type == "float" ? "mm" : "") +
         "\" name=\"" + code + "\" visible=\"1\" context=\"" + context + "\" index=\"0\">" + xmlEscaped(expression) +
         "</ColumnCalc>\n";
}
// A list of choices for the whole table. The ids i0, i1 and so on count the items and have nothing
// to do with the rows.
inline std::string constList(const std::string& code, const std::string& context, const std::vector<std::string>& items) {
  std::string text = "  <ColumnConstList desc=\"" + code + "\" dataType=\"string\" unit=\"\" name=\"" + code +
                     "\" visible=\"1\" context=\"" + context + "\" index=\"0\">\n";
  for (std::size_t i = 0; i < items.size(); ++i)
    text += "    <Item id=\"i" + std::to_string(i) + "\">" + xmlEscaped(items[i]) + "</Item>\n";
  return text + "  </ColumnConstList>\n";
}
// The constants that say which family a table belongs to. The id must be the one of the catalog
// entry. The context of the shape is passed in, as it differs between kinds of parts; the
// description is derived, so "Pipe A" becomes "Pipe A described".
inline std::string identity(const std::string& domain, const std::string& type, const std::string& name,
                            const std::string& id, const std::string& shapeContext, const std::string& shape) {
  return constant("PDom", "Catalog_Domain", "string", domain) + constant("PTyp", "Catalog_PartType", "string", type) +
         constant("PrtNm", "Catalog_PartName", "string", name) + constant("PrtID", "Catalog_PartID", "string", id) +
         constant("PrtD", "Catalog_PartDesc", "string", name + " described") +
         constant("DVer", "DataVersion", "string", "3.0") + constant("Shp", shapeContext, "string", shape);
}
// Closes the root element opened by tableStart.
inline std::string tableEnd() { return "</pXMLTable>\n"; }

// A circular pipe family of the inner diameters, each row named by its own size name
// (a basic text column, so names may repeat).
inline Family pipeFamily(const std::string& name, const std::string& id, const std::vector<double>& diameters,
                         const std::vector<std::string>& sizeNames, bool hidden = false) {
  std::vector<std::string> values;
  // std::to_string writes six decimals, so 100.0 becomes "100.000000", and diameters that differ
  // only beyond the sixth decimal give the same text.
  for (double d : diameters) values.push_back(std::to_string(d));
  // The number of rows is taken from the diameters, so sizeNames must have the same length;
  // otherwise rows would lack a name or names would refer to rows that do not exist.
  const std::string table = tableStart(static_cast<int>(diameters.size())) +
                            column("PID", "PipeInnerDiameter", "float", values) +
                            column("PrtSN", "Catalog_PartSizeName", "string", sizeNames) +
                            identity("Pipe_Domain", "Pipe", name, id, "SweptShape", "SweptShape_Circular") + tableEnd();
  return {name, id, pipeSearch(hidden), table};
}

// `count` rows of diameters 100, 101, … named "<n> mm".
inline Family numberedPipeFamily(const std::string& name, const std::string& id, int count) {
  // With a count of 3 the diameters are 100, 101 and 102 and the names "100 mm", "101 mm" and "102
  // mm". A count of 0 gives a table without rows.
  std::vector<double> diameters;
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    diameters.push_back(100.0 + i);
    // Built from the integer, since the text of the double would carry six decimals.
    names.push_back(std::to_string(100 + i) + " mm");
  }
  return pipeFamily(name, id, diameters, names);
}

}  // namespace contenttext
