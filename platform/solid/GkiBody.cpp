// GkiBody.cpp — bodies on OpenCASCADE shapes: primitives, checks, union, binary form.
#include "solid/GkiBody.h"

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BinTools.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Standard_Failure.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopExp_Explorer.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pnt.hxx>

#include <exception>
#include <sstream>
#include <string>

#include "solid/GkiBodyShape.h"

namespace {

int countOf(const TopoDS_Shape& shape, TopAbs_ShapeEnum kind) {
  int n = 0;
  for (TopExp_Explorer it(shape, kind); it.More(); it.Next()) ++n;
  return n;
}

// A built shape is handed on only when it checks.
GkiBody checked(const TopoDS_Shape& shape) {
  if (shape.IsNull() || !BRepCheck_Analyzer(shape).IsValid()) return GkiBody();
  return gkiBodyOf(shape);
}

// The first line the binary writer puts before every shape, taken from a written
// vertex: bytes that do not start with it are not handed to the reader at all.
const std::string& binaryHeaderLine() {
  static const std::string line = [] {
    std::ostringstream out(std::ios::binary);
    BinTools::Write(BRepBuilderAPI_MakeVertex(gp_Pnt(0, 0, 0)).Shape(), out, false, false,
                    BinTools_FormatVersion_CURRENT);
    const std::string data = out.str();
    return data.substr(0, data.find('\n') + 1);
  }();
  return line;
}

}  // namespace

GkiBody GkiBody::box(double x, double y, double z, double dx, double dy, double dz) {
  try {
    return checked(BRepPrimAPI_MakeBox(gp_Pnt(x, y, z), dx, dy, dz).Shape());
  } catch (const Standard_Failure&) {
    return GkiBody();
  }
}

GkiBody GkiBody::cylinder(double cx, double cy, double cz, double radius, double height) {
  try {
    return checked(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(cx, cy, cz), gp::DZ()), radius, height).Shape());
  } catch (const Standard_Failure&) {
    return GkiBody();
  }
}

bool GkiBody::isEmpty() const { return isNull() || countOf(m_shape->shape, TopAbs_FACE) == 0; }

bool GkiBody::isValid() const {
  if (isNull()) return false;
  try {
    return BRepCheck_Analyzer(m_shape->shape).IsValid();
  } catch (const Standard_Failure&) {
    return false;
  }
}

int GkiBody::solidCount() const { return isNull() ? 0 : countOf(m_shape->shape, TopAbs_SOLID); }

int GkiBody::faceCount() const { return isNull() ? 0 : countOf(m_shape->shape, TopAbs_FACE); }

double GkiBody::volume() const {
  if (isNull()) return 0.0;
  GProp_GProps props;
  BRepGProp::VolumeProperties(m_shape->shape, props);
  return props.Mass();
}

bool GkiBody::extents(double minPoint[3], double maxPoint[3]) const {
  if (isEmpty()) return false;
  Bnd_Box box;
  BRepBndLib::AddOptimal(m_shape->shape, box, false, false);
  if (box.IsVoid()) return false;
  box.Get(minPoint[0], minPoint[1], minPoint[2], maxPoint[0], maxPoint[1], maxPoint[2]);
  return true;
}

bool GkiBody::unite(const GkiBody& other) {
  if (other.isEmpty()) return true;
  if (isEmpty()) {
    m_shape = other.m_shape;
    return true;
  }
  try {
    BRepAlgoAPI_Fuse fuse(m_shape->shape, other.m_shape->shape);
    if (!fuse.IsDone() || fuse.HasErrors()) return false;
    GkiBody result = checked(fuse.Shape());
    if (result.isNull()) return false;
    *this = std::move(result);
    return true;
  } catch (const Standard_Failure&) {
    return false;
  }
}

bool GkiBody::write(std::vector<std::uint8_t>& bytes) const {
  bytes.clear();
  if (isNull()) return true;
  try {
    std::ostringstream out(std::ios::binary);
    BinTools::Write(m_shape->shape, out, false, false, BinTools_FormatVersion_CURRENT);
    if (!out) return false;
    const std::string data = out.str();
    bytes.assign(data.begin(), data.end());
    return true;
  } catch (const Standard_Failure&) {
    return false;
  }
}

bool GkiBody::read(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    m_shape.reset();
    return true;
  }
  if (data == nullptr) return false;
  const std::string& header = binaryHeaderLine();
  if (size < header.size() || header.compare(0, header.size(), reinterpret_cast<const char*>(data), header.size()) != 0)
    return false;
  try {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
    TopoDS_Shape shape;
    BinTools::Read(shape, in);
    if (shape.IsNull() || !in) return false;
    *this = gkiBodyOf(shape);
    return true;
  } catch (const Standard_Failure&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
}
