// GkiBrepFile.cpp — reading and writing the modeler's text file form, on OpenCASCADE.
#include "solid/GkiBrepFile.h"

#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include <exception>
#include <sstream>

#include "solid/GkiBodyCheck.h"
#include "solid/GkiBodyShape.h"

bool GkiBrepFile::readSolids(const std::vector<std::uint8_t>& bytes, std::vector<GkiBody>& solids) {
  solids.clear();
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
