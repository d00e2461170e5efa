// GkiBrepFile.cpp — reading and writing the modeler's text file form, on OpenCASCADE.
#include "solid/GkiBrepFile.h"

#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <sstream>
#include <string>

#include "solid/GkiBodyCheck.h"
#include "solid/GkiBodyShape.h"

namespace {

// The sections of the text form, in the order the writer puts them; Polygon2D is
// written only by some versions.
constexpr const char* kSections[] = {"Locations", "Curve2ds", "Curves", "Polygon2D", "Polygon3D",
                                     "PolygonOnTriangulations", "Surfaces", "Triangulations", "TShapes"};
constexpr std::size_t kOptionalSection = 3;
// Beyond this a coordinate or parameter is no geometry the modeler can work with.
constexpr double kLargestNumber = 1e100;

bool fail(std::string* why, const std::string& text) {
  if (why != nullptr) *why = text;
  return false;
}

bool isNumberToken(const std::string& token) {
  const char c = token[0];
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

// A token that starts like a number must read as a finite number within range, whole or
// followed by a continuity code (the regularity lines write "28CN").
bool numberOk(const std::string& token) {
  char* end = nullptr;
  const double value = std::strtod(token.c_str(), &end);
  if (!std::isfinite(value) || std::fabs(value) > kLargestNumber) return false;
  const std::string rest(end);
  return rest.empty() || rest == "C0" || rest == "C1" || rest == "C2" || rest == "C3" || rest == "CN" ||
         rest == "G1" || rest == "G2";
}

// Words the number reader would take for infinities or not-a-numbers.
bool isNonFiniteWord(std::string token) {
  for (char& c : token) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return token == "inf" || token == "infinity" || token == "nan";
}

bool readCount(const std::string& token, std::size_t& count) {
  if (token.empty() || token.size() > 12 || token.find_first_not_of("0123456789") != std::string::npos) return false;
  count = static_cast<std::size_t>(std::stoull(token));
  return true;
}

}  // namespace

bool GkiBrepFile::checkText(const std::vector<std::uint8_t>& bytes, std::string* why) {
  if (std::find(bytes.begin(), bytes.end(), std::uint8_t{0}) != bytes.end()) return fail(why, "a NUL byte");
  std::vector<std::string> lines;
  {
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  std::size_t lastLine = lines.size();
  while (lastLine > 0 && lines[lastLine - 1].find_first_not_of(" \t\r") == std::string::npos) --lastLine;
  std::size_t at = 0;
  while (at < lines.size() && lines[at].rfind("CASCADE Topology V", 0) != 0) ++at;
  if (at == lines.size() || at > 2) return fail(why, "no topology header");
  ++at;
  std::size_t section = 0;
  std::size_t shapes = 0;
  bool inShapes = false;
  for (; at < lines.size(); ++at) {
    std::istringstream words(lines[at]);
    std::vector<std::string> tokens;
    for (std::string token; words >> token;) tokens.push_back(token);
    if (tokens.empty()) continue;
    // A section header: its name, in order, and its count.
    std::size_t named = section;
    while (named < std::size(kSections) && tokens[0] != kSections[named]) ++named;
    if (named < std::size(kSections) && tokens.size() == 2 && !isNumberToken(tokens[0])) {
      for (std::size_t skipped = section; skipped < named; ++skipped)
        if (skipped != kOptionalSection) return fail(why, std::string("section missing before ") + kSections[named]);
      std::size_t count = 0;
      if (!readCount(tokens[1], count)) return fail(why, std::string("a bad count of ") + kSections[named]);
      if (count > lines.size() - at - 1) return fail(why, std::string("a count beyond the text in ") + kSections[named]);
      section = named + 1;
      inShapes = named + 1 == std::size(kSections);
      if (inShapes) shapes = count;
      continue;
    }
    for (const std::string& token : tokens)
      if ((isNumberToken(token) && !numberOk(token)) || isNonFiniteWord(token))
        return fail(why, "a number out of range: " + token);
    // A shape's list of sub-shapes ("+n loc -m loc *") and the root shape's line name
    // shapes by signed index and location.
    const bool subShapes = inShapes && tokens.back() == "*";
    if (subShapes || (inShapes && at + 1 == lastLine)) {
      const std::size_t pairs = (tokens.size() - (subShapes ? 1 : 0)) / 2;
      if (!subShapes && tokens.size() != 2) return fail(why, "no root shape");
      for (std::size_t k = 0; k < pairs; ++k) {
        const std::string& ref = tokens[2 * k];
        std::size_t index = 0;
        if ((ref[0] != '+' && ref[0] != '-') || !readCount(ref.substr(1), index) || index == 0 || index > shapes)
          return fail(why, "a shape reference beyond the shapes: " + ref);
      }
    }
  }
  if (!inShapes) return fail(why, "no shapes section");
  return true;
}

bool GkiBrepFile::readSolids(const std::vector<std::uint8_t>& bytes, std::vector<GkiBody>& solids) {
  solids.clear();
  if (!checkText(bytes)) return false;
  try {
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    TopoDS_Shape shape;
    BRep_Builder builder;
    BRepTools::Read(shape, in, builder);
    if (shape.IsNull()) return false;
    for (TopExp_Explorer solid(shape, TopAbs_SOLID); solid.More(); solid.Next())
      if (GkiBodyCheck::checkShape(solid.Current())) solids.push_back(gkiBodyOf(solid.Current()));
    return true;
  } catch (const Standard_Failure&) {
    solids.clear();
    return false;
  } catch (const std::exception&) {
    // The reader allocates what a damaged file's counts ask for.
    solids.clear();
    return false;
  }
}

bool GkiBrepFile::writeSolids(const std::string& path, const std::vector<GkiBody>& bodies) {
  try {
    TopoDS_Compound compound;
    BRep_Builder builder;
    builder.MakeCompound(compound);
    for (const GkiBody& body : bodies) {
      if (body.isDamaged()) return false;
      if (!body.isNull()) builder.Add(compound, body.shape()->shape);
    }
    return BRepTools::Write(compound, path.c_str());
  } catch (const Standard_Failure&) {
    return false;
  }
}
