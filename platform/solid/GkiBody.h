// GkiBody.h — a solid-modeler body: the shape behind 3D solids and body entities.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "solid/GkiStatus.h"

// A body is an immutable shape held by reference: copying a body is a pointer copy,
// whatever its size, and every operation that changes a body gives it a new shape.
// The null body has no shape at all. The modeler itself (OpenCASCADE) stays behind
// this interface; only the solid layer's own sources see its types.
// A body read from bytes that do not pass the checks is kept as a damaged body: it
// holds those bytes, writes them back unchanged and refuses every modeler operation
// (kDamagedBody); it is neither null nor empty, and never valid.
class GkiBody {
public:
  struct Shape;

  // How long a long modeler operation (a union) may run before it is stopped.
  static constexpr std::chrono::milliseconds kDefaultTimeLimit{60'000};

  GkiBody() = default;
  explicit GkiBody(std::shared_ptr<const Shape> shape) : m_shape(std::move(shape)) {}

  // Primitives, each checked after it is built (null when the modeler refuses them).
  // An axis-parallel box from its lowest corner and its three side lengths.
  static GkiBody box(double x, double y, double z, double dx, double dy, double dz);
  // An upright cylinder standing on the centre of its base.
  static GkiBody cylinder(double cx, double cy, double cz, double radius, double height);
  // Bodies centred on the origin, as the host makes primitive solids: a frustum along Z
  // from -height/2 to height/2 (base radius, equal in X and Y, and top radius; a base of
  // unequal radii is refused), a box of the three side lengths, a sphere.
  static GkiBody frustum(double height, double xRadius, double yRadius, double topXRadius);
  static GkiBody centredBox(double dx, double dy, double dz);
  static GkiBody sphere(double radius);

  bool isNull() const { return m_shape == nullptr; }
  // kOk for a live body, kNullBody, or kDamagedBody: what any operation that reaches
  // the modeler checks first.
  GkiStatus status() const;
  bool isDamaged() const { return status() == GkiStatus::kDamagedBody; }
  // Why a damaged body's bytes were not taken; empty for other bodies.
  std::string damage() const;
  // Null, or a shape without a single face (a damaged body is not empty).
  bool isEmpty() const;
  // The modeler's check of the shape's topology and geometry; false for the null body
  // and for a damaged one.
  bool isValid() const;
  int solidCount() const;
  int faceCount() const;
  double volume() const;
  // The box around the body; false for an empty or damaged body.
  bool extents(double minPoint[3], double maxPoint[3]) const;

  // This body becomes its union with `other`. A null or empty `other` changes nothing;
  // on a null or empty body the union is `other`. Anything but kOk leaves the body
  // unchanged: either body damaged, the modeler failing, a result that does not check,
  // or the union running past `timeLimit`.
  GkiStatus unite(const GkiBody& other, std::chrono::milliseconds timeLimit = kDefaultTimeLimit);

  // The body in the modeler's binary form, and back. A body read from bytes writes
  // those same bytes; a damaged body writes the bytes it was read from.
  bool write(std::vector<std::uint8_t>& bytes) const;
  // Reads a live body from bytes that pass every check; otherwise false, and the body
  // is left as it was.
  bool read(const std::uint8_t* data, std::size_t size);
  // The body the bytes hold: null for no bytes, live when they pass every check, and
  // otherwise a damaged body that keeps them.
  static GkiBody fromBytes(const std::uint8_t* data, std::size_t size);

  const std::shared_ptr<const Shape>& shape() const { return m_shape; }

private:
  std::shared_ptr<const Shape> m_shape;
};
