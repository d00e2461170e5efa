// PnuGeneratedTableText.h — a generated part-family table file of any number of rows.
// The table tests and the table-reading benchmark read the same text.
#pragma once
#include <cstdio>
#include <string>

namespace tabletext {

// A pipe family table of `rows` sizes as a catalog holds them: a row id and six basic
// columns of every data type per row (three doubles, an integer, a text, a truth value),
// two constant lists, a range, eleven constants and four calculated columns. Values vary
// with the row, so no two rows read alike.
inline std::string generatedFamilyTable(int rows) {
  std::string text;
  // Sets aside about 400 bytes per row plus 4096 for the fixed parts, so that large tables do not
  // keep reallocating. It is only an estimate; the string still grows if the text is longer. The
  // cast comes before the multiplication so the product is worked out in size_t and not in int.
  text.reserve(static_cast<std::size_t>(rows) * 400 + 4096);
  text +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<pXMLTable xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n"
      "  <ColumnConstView viewName=\"PnPartRecipe\" pathsRelativeTo=\"Catalog\">\n"
      "    <Images>\n      <Image>\n        <URL xlink:href=\"Pipes/pipe.png\"/>\n      </Image>\n    </Images>\n"
      "    <Recipe>Pipes/pipe.oxd</Recipe>\n  </ColumnConstView>\n"
      "  <ColumnUnique desc=\"Primary Key\" datatype=\"string\" name=\"UUID\" visible=\"0\">\n";
  // One buffer serves every formatted line. snprintf cuts a line off after 255 characters, which
  // would leave broken XML, so longer constants or attributes need a larger buffer.
  char line[256];
  for (int r = 0; r < rows; ++r) {
    // The number is padded to twelve digits, so row 7 ends in 000000000007 and each row gets its
    // own key.
    std::snprintf(line, sizeof line, "    <RowUnique id=\"r%d\">9E5E1CE0-67BA-4122-A37F-%012d</RowUnique>\n", r, r);
    text += line;
  }
  text += "  </ColumnUnique>\n";
  // The attributes are pasted into the tag as they stand, so they must already be valid XML; kind
  // picks the formula for the cells in the switch below.
  struct Basic {
    const char* attributes;
    int kind;  // 0 inner diameter, 1 outer diameter, 2 wall, 3 count, 4 text, 5 flag
  };
  // The order here is the order of the fields in a row after its id, so PID comes first.
  static constexpr Basic kBasics[] = {
      {"desc=\"Inner Pipe Diameter\" dataType=\"float\" unit=\"mm\" name=\"PID\" id=\"C1\" visible=\"1\" "
       "context=\"PipeInnerDiameter\" index=\"0\"", 0},
      {"desc=\"Outer Pipe Diameter\" dataType=\"float\" unit=\"mm\" name=\"POD\" id=\"C2\" visible=\"1\" "
       "context=\"PipeOuterDiameter\" index=\"0\"", 1},
      {"desc=\"Wall Thickness\" dataType=\"float\" unit=\"mm\" name=\"WTh\" id=\"C3\" visible=\"1\" "
       "context=\"WallThickness\" index=\"0\"", 2},
      {"desc=\"Joint Count\" dataType=\"int\" unit=\"\" name=\"JCnt\" id=\"C4\" visible=\"1\" index=\"0\"", 3},
      {"desc=\"Size Label\" dataType=\"string\" unit=\"\" name=\"SLbl\" id=\"C5\" visible=\"1\" index=\"0\"", 4},
      {"desc=\"Lined\" dataType=\"bool\" unit=\"\" name=\"Lnd\" id=\"C6\" visible=\"1\" index=\"0\"", 5},
  };
  // The file holds the table column by column, so all cells of one column are written before the
  // next begins. Each column gets exactly as many cells as there are row ids; a further cell would
  // have no row and fail the read.
  for (const Basic& basic : kBasics) {
    text += "  <Column ";
    text += basic.attributes;
    text += ">\n";
    for (int r = 0; r < rows; ++r) {
      // The other sizes derive from this diameter. Row 4 has 150 + 4 * 0.25 = 151, so its outer
      // diameter is 151 * 1.18 + 12.5 = 190.68 and its wall 151 / 12 + 25 = 37.5833.
      const double inner = 150.0 + 0.25 * r;
      switch (basic.kind) {
        case 0: std::snprintf(line, sizeof line, "    <Row id=\"r%d\">%.4f</Row>\n", r, inner); break;
        case 1: std::snprintf(line, sizeof line, "    <Row id=\"r%d\">%.4f</Row>\n", r, inner * 1.18 + 12.5); break;
        case 2: std::snprintf(line, sizeof line, "    <Row id=\"r%d\">%.4f</Row>\n", r, inner / 12.0 + 25.0); break;
        // Runs from 2 to 8 and starts again: row 6 has 8, row 7 has 2.
        case 3: std::snprintf(line, sizeof line, "    <Row id=\"r%d\">%d</Row>\n", r, 2 + r % 7); break;
        case 4: std::snprintf(line, sizeof line, "    <Row id=\"r%d\">%.2f mm Pipe</Row>\n", r, inner); break;
        // Rows 0, 3, 6 and so on are set. The flag is written as 1 or 0, which the table reader
        // takes as truth values.
        default: std::snprintf(line, sizeof line, "    <Row id=\"r%d\">%d</Row>\n", r, r % 3 == 0 ? 1 : 0); break;
      }
      text += line;
    }
    text += "  </Column>\n";
  }
  // The two lists offer two materials and three lengths. The range's default of 100 lies within
  // its bounds of 25 and 500 and becomes its one value when read.
  text +=
      "  <ColumnConstList desc=\"Material\" dataType=\"string\" unit=\"\" name=\"Mat\" id=\"CCL1\" visible=\"1\" "
      "context=\"Material_Type\" index=\"0\">\n"
      "    <Item id=\"i0\">Reinforced Concrete</Item>\n    <Item id=\"i1\">Non-Reinforced Concrete</Item>\n"
      "  </ColumnConstList>\n"
      "  <ColumnConstList desc=\"Length\" dataType=\"float\" unit=\"m\" name=\"LenL\" id=\"CCL2\" visible=\"1\" "
      "context=\"PipeLength\" index=\"0\">\n"
      "    <Item id=\"i0\">2.5</Item>\n    <Item id=\"i1\">3.0</Item>\n    <Item id=\"i2\">6.0</Item>\n"
      "  </ColumnConstList>\n"
      "  <ColumnRangeList desc=\"Min Curvature Radius\" dataType=\"float\" unit=\"m\" name=\"MCR\" id=\"CCR1\" "
      "visible=\"1\" context=\"MinCurveRadius\" index=\"0\">\n"
      "    <Item id=\"i0\" rangeVal=\"Min\">25.0000</Item>\n    <Item id=\"i1\" rangeVal=\"Max\">500.0000</Item>\n"
      "    <Item id=\"i2\" rangeVal=\"Default\">100.0000</Item>\n  </ColumnRangeList>\n";
  // The texts are put into the XML without escaping, so a value with an ampersand or a less-than
  // sign would have to be written as an entity here.
  struct Constant {
    const char* desc;
    const char* type;
    const char* name;
    const char* context;
    const char* value;
  };
  static constexpr Constant kConstants[] = {
      {"Part Domain", "string", "PDom", "Catalog_Domain", "Pipe_Domain"},
      {"Part Type", "string", "PTyp", "Catalog_PartType", "Pipe"},
      {"Part SubType", "string", "PSTyp", "Catalog_SubType", "Concrete"},
      {"Part Name", "string", "PrtNm", "Catalog_PartName", "Generated Concrete Pipe"},
      {"Part ID", "string", "PrtID", "Catalog_PartID", "26023F0C-F8AF-40FD-B66E-0FFB17A46DD9"},
      {"Part Description", "string", "PrtD", "Catalog_PartDesc", "Generated circular concrete pipe"},
      {"Hide Part", "bool", "HPrtF", "Catalog_PartHide", "0"},
      {"Placeholder Flag", "bool", "PlcHF", "Placeholder_Flag", "0"},
      {"Data Version", "string", "DVer", "DataVersion", "3.0"},
      {"Cross Sectional Shape", "string", "CSS", "SweptShape", "SweptShape_Circular"},
      {"Manning Coeficient", "float", "ACMan", "FlowAnalysis_Manning", "0.0130"},
  };
  // Numbers the constants in array order, CC0 to CC10, so inserting one in the middle shifts the
  // ids after it.
  int id = 0;
  for (const Constant& c : kConstants) {
    std::snprintf(line, sizeof line,
                  "  <ColumnConst desc=\"%s\" dataType=\"%s\" unit=\"\" name=\"%s\" id=\"CC%d\" visible=\"0\" "
                  "context=\"%s\" index=\"0\">%s</ColumnConst>\n",
                  c.desc, c.type, c.name, id++, c.context, c.value);
    text += line;
  }
  // The ampersand and the greater-than sign are written as entities, and the parser turns them
  // back into the operators of the expressions. For row 0, MDia is (150 + 189.5) / 2 = 169.75 and
  // JPL is 2 * 2 + 1 = 5. Big needs a diameter above 1000 and a set flag, so it first holds at row
  // 3402 with 1000.5; smaller tables have it false throughout.
  text +=
      "  <ColumnCalc desc=\"Part Size Name\" dataType=\"string\" unit=\"\" name=\"PrtSN\" id=\"CCA0\" visible=\"1\" "
      "context=\"Catalog_PartSizeName\" index=\"0\">CStr($PID) &amp; \" mm Concrete Pipe\"</ColumnCalc>\n"
      "  <ColumnCalc desc=\"Mean Diameter\" dataType=\"float\" unit=\"mm\" name=\"MDia\" id=\"CCA1\" visible=\"1\" "
      "index=\"0\">($PID + $POD) / 2</ColumnCalc>\n"
      "  <ColumnCalc desc=\"Joints Per Length\" dataType=\"int\" unit=\"\" name=\"JPL\" id=\"CCA2\" visible=\"1\" "
      "index=\"0\">$JCnt * 2 + 1</ColumnCalc>\n"
      "  <ColumnCalc desc=\"Is Large\" dataType=\"bool\" unit=\"\" name=\"Big\" id=\"CCA3\" visible=\"1\" "
      "index=\"0\">$PID &gt; 1000 And $Lnd</ColumnCalc>\n"
      "</pXMLTable>\n";
  return text;
}

}  // namespace tabletext
