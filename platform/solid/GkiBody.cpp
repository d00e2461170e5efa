// GkiBody.cpp — bodies on OpenCASCADE shapes: primitives, checks, union, binary form.
#include "solid/GkiBody.h"

#include <BOPAlgo_Alerts.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BinTools.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Message_ProgressIndicator.hxx>
#include <Standard_Failure.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pnt.hxx>

#include <cmath>
#include <exception>
#include <sstream>
#include <string>

#include "solid/GkiBodyCheck.h"
#include "solid/GkiBodyShape.h"
#include "solid/GkiGuard.h"
#include "solid/GkiModeler.h"

namespace {

// Builds solid bodies with OpenCASCADE, measures them, unites them and turns them into bytes and
// back. Primitives and union results pass through checked before they become a body, while read
// bytes are tested first as bytes and then as a shape. Modeler work runs inside guarded, so a
// throw ends as a null body, false, zero or a failure status. What state a body is in follows from
// its shape pointer and from whether the shape behind it is null; the queries test that before
// they reach the modeler.
int countOf(const TopoDS_Shape& shape, TopAbs_ShapeEnum kind) {
  int n = 0;
  for (TopExp_Explorer it(shape, kind); it.More(); it.Next()) ++n;
  return n;
}

// Runs a modeler call; its exceptions become `failed`.
template <typename Result, typename Call>
Result guarded(Result failed, Call call) {
  return gkiGuarded(failed, call);
}

// A built shape is handed on only when it checks.
GkiBody checked(const TopoDS_Shape& shape) {
  if (shape.IsNull() || !GkiBodyCheck::checkShape(shape)) return GkiBody();
  return gkiBodyOf(shape);
}

// Stops a modeler algorithm that polls its progress once the time limit has passed.
class TimeLimit : public Message_ProgressIndicator {
public:
  explicit TimeLimit(std::chrono::milliseconds limit) : m_end(std::chrono::steady_clock::now() + limit) {}
  // The modeler calls this while it works; true asks it to give up. The steady clock keeps the
  // limit unaffected by changes to the system time.
  Standard_Boolean UserBreak() override { return std::chrono::steady_clock::now() >= m_end; }
  bool exceeded() const { return std::chrono::steady_clock::now() >= m_end; }

protected:
  void Show(const Message_ProgressScope&, const Standard_Boolean) override {}

private:
  std::chrono::steady_clock::time_point m_end;
};

GkiBody damagedBody(const std::uint8_t* data, std::size_t size, std::string why) {
  // The null TopoDS_Shape beside a non-null pointer is what marks the body as damaged for
  // status().
  return GkiBody(std::make_shared<const GkiBody::Shape>(
      GkiBody::Shape{TopoDS_Shape(), std::vector<std::uint8_t>(data, data + size), std::move(why)}));
}

}  // namespace

GkiBody GkiBody::box(double x, double y, double z, double dx, double dy, double dz) {
  return guarded(GkiBody(), [&] { return checked(BRepPrimAPI_MakeBox(gp_Pnt(x, y, z), dx, dy, dz).Shape()); });
}

GkiBody GkiBody::cylinder(double cx, double cy, double cz, double radius, double height) {
  return guarded(GkiBody(), [&] {
    return checked(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(cx, cy, cz), gp::DZ()), radius, height).Shape());
  });
}

GkiBody GkiBody::frustum(double height, double xRadius, double yRadius, double topXRadius) {
  // The negated comparisons refuse NaN along with zero and negative sizes. A top radius of zero is
  // allowed and gives a pointed cone.
  if (xRadius != yRadius || !(height > 0.0) || !(xRadius > 0.0) || topXRadius < 0.0) return GkiBody();
  // The cone builder does not take equal radii, so this case goes to the cylinder. A height of 10
  // puts the base at z = -5.
  if (topXRadius == xRadius) return cylinder(0.0, 0.0, -height / 2.0, xRadius, height);
  return guarded(GkiBody(), [&] {
    return checked(
        BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(0.0, 0.0, -height / 2.0), gp::DZ()), xRadius, topXRadius, height).Shape());
  });
}

GkiBody GkiBody::centredBox(double dx, double dy, double dz) {
  if (!(dx > 0.0) || !(dy > 0.0) || !(dz > 0.0)) return GkiBody();
  return box(-dx / 2.0, -dy / 2.0, -dz / 2.0, dx, dy, dz);
}

GkiBody GkiBody::sphere(double radius) {
  if (!(radius > 0.0)) return GkiBody();
  return guarded(GkiBody(), [&] { return checked(BRepPrimAPI_MakeSphere(gp_Pnt(0.0, 0.0, 0.0), radius).Shape()); });
}

GkiStatus GkiBody::status() const {
  if (isNull()) return GkiStatus::kNullBody;
  // The null test must come first, because this line follows the pointer.
  return m_shape->shape.IsNull() ? GkiStatus::kDamagedBody : GkiStatus::kOk;
}

std::string GkiBody::damage() const { return isDamaged() ? m_shape->damage : std::string(); }

bool GkiBody::isEmpty() const {
  if (isNull()) return true;
  if (isDamaged()) return false;
  // If counting throws, the body is reported as not empty.
  return guarded(false, [&] { return countOf(m_shape->shape, TopAbs_FACE) == 0; });
}

bool GkiBody::isValid() const {
  if (status() != GkiStatus::kOk) return false;
  return guarded(false, [&] { return BRepCheck_Analyzer(m_shape->shape).IsValid() == Standard_True; });
}

int GkiBody::solidCount() const {
  if (status() != GkiStatus::kOk) return 0;
  return guarded(0, [&] { return countOf(m_shape->shape, TopAbs_SOLID); });
}

int GkiBody::faceCount() const {
  if (status() != GkiStatus::kOk) return 0;
  return guarded(0, [&] { return countOf(m_shape->shape, TopAbs_FACE); });
}

double GkiBody::volume() const {
  if (status() != GkiStatus::kOk) return 0.0;
  return guarded(0.0, [&] {
    GProp_GProps props;
    // No density is set, so the mass read below is the volume.
    BRepGProp::VolumeProperties(m_shape->shape, props);
    return props.Mass();
  });
}

bool GkiBody::extents(double minPoint[3], double maxPoint[3]) const {
  if (status() != GkiStatus::kOk || isEmpty()) return false;
  return guarded(false, [&] {
    Bnd_Box box;
    // The two false arguments leave out any mesh and the shape's tolerances, so the box follows
    // the geometry itself.
    BRepBndLib::AddOptimal(m_shape->shape, box, false, false);
    if (box.IsVoid()) return false;
    double b[6];
    box.Get(b[0], b[1], b[2], b[3], b[4], b[5]);
    // All six values are tested before the first one is stored, so a false result leaves the
    // caller's arrays untouched.
    for (double v : b)
      if (!std::isfinite(v)) return false;
    for (int i = 0; i < 3; ++i) {
      minPoint[i] = b[i];
      // The box gives the three minima first, then the three maxima.
      maxPoint[i] = b[i + 3];
    }
    return true;
  });
}

GkiStatus GkiBody::unite(const GkiBody& other, std::chrono::milliseconds timeLimit) {
  if (isDamaged() || other.isDamaged()) return GkiStatus::kDamagedBody;
  // Asked before the empty cases, so a set hook fails even a union that would need no modeler.
  if (gkiUnionFailureHook()) return GkiStatus::kModelerFailure;
  if (other.isEmpty()) return GkiStatus::kOk;
  if (isEmpty()) {
    // Both bodies now share one shape, which is sound because shapes are immutable.
    m_shape = other.m_shape;
    return GkiStatus::kOk;
  }
  return guarded(GkiStatus::kModelerFailure, [&] {
    Handle(TimeLimit) limit = new TimeLimit(timeLimit);
    BRepAlgoAPI_Fuse fuse;
    TopTools_ListOfShape arguments;
    arguments.Append(m_shape->shape);
    TopTools_ListOfShape tools;
    tools.Append(other.m_shape->shape);
    fuse.SetArguments(arguments);
    fuse.SetTools(tools);
    fuse.Build(limit->Start());
    // Tested before the general errors, or a stopped union would be reported as a modeler failure.
    // A union that finishes late counts as over the limit too.
    if (fuse.HasError(STANDARD_TYPE(BOPAlgo_AlertUserBreak)) || limit->exceeded()) return GkiStatus::kTimeLimit;
    if (!fuse.IsDone() || fuse.HasErrors()) return GkiStatus::kModelerFailure;
    GkiBody result = checked(fuse.Shape());
    // checked gives a null body for a shape that fails its check; this body still holds its old
    // shape here.
    if (result.isNull()) return GkiStatus::kInvalidResult;
    *this = std::move(result);
    return GkiStatus::kOk;
  });
}

bool GkiBody::write(std::vector<std::uint8_t>& bytes) const {
  bytes.clear();
  if (isNull()) return true;
  // A damaged body has no shape to write, so it must be answered from its kept bytes.
  if (!m_shape->bytes.empty()) {
    bytes = m_shape->bytes;
    return true;
  }
  return guarded(false, [&] {
    std::ostringstream out(std::ios::binary);
    // The false arguments leave out triangles and normals; checkBytes refuses a body with mesh
    // sections that are not empty.
    BinTools::Write(m_shape->shape, out, false, false, BinTools_FormatVersion_CURRENT);
    if (!out) return false;
    const std::string data = out.str();
    bytes.assign(data.begin(), data.end());
    return true;
  });
}

GkiBody GkiBody::fromBytes(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return GkiBody();
  if (data == nullptr) return GkiBody();
  std::string why;
  if (!GkiBodyCheck::checkBytes(data, size, &why)) return damagedBody(data, size, std::move(why));
  // The bytes are sound as bytes: only now may the modeler's reader see them.
  TopoDS_Shape shape;
  const bool readWhole = guarded(false, [&] {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
    BinTools::Read(shape, in);
    // A shape alone is not enough: the stream must also have stayed good to the end of the read.
    return !shape.IsNull() && static_cast<bool>(in);
  });
  if (!readWhole) return damagedBody(data, size, "the modeler could not read the body");
  if (!GkiBodyCheck::checkShape(shape, &why)) return damagedBody(data, size, std::move(why));
  return GkiBody(std::make_shared<const GkiBody::Shape>(
      GkiBody::Shape{shape, std::vector<std::uint8_t>(data, data + size), std::string()}));
}

bool GkiBody::read(const std::uint8_t* data, std::size_t size) {
  GkiBody body = fromBytes(data, size);
  // No bytes make a null body and count as a successful read; a null pointer with a size does not.
  if (body.isDamaged() || (body.isNull() && size != 0)) return false;
  *this = std::move(body);
  return true;
}
