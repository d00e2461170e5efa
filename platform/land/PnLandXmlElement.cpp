// PnLandXmlElement.cpp — LandXML elements: attributes by role, round-trip numbers, children.
#include "land/PnLandXmlElement.h"

#include <algorithm>
#include <charconv>

namespace {

// Tags that play one role in their parent: a parent holds one of each group.
int roleGroup(const std::wstring& tag) {
  // Zero means the tag has no group; setChild then compares the tags themselves.
  if (tag == L"Center") return 1;
  if (tag == L"CircStruct" || tag == L"RectStruct" || tag == L"InletStruct" || tag == L"OutletStruct" ||
      tag == L"Connection")
    return 2;
  if (tag == L"CircPipe" || tag == L"EggPipe" || tag == L"ElliPipe" || tag == L"RectPipe" || tag == L"Channel") return 3;
  return 0;
}

}  // namespace

PnLandXmlElement::PnLandXmlElement(PnLandXmlDocument* document, std::wstring tag)
    : m_document(document), m_tag(std::move(tag)) {}

PnLandXmlElement::~PnLandXmlElement() = default;

std::wstring PnLandXmlElement::numberText(double value) {
  char buffer[64];
  // Without a precision argument to_chars gives the shortest text that reads back the same, so 0.1
  // stays "0.1", with a point in every locale. It adds no terminator, hence the end pointer below.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::wstring(buffer, result.ptr);
}

// Keeps each name once. A repeated name gets the new text in its old place, so attributes are
// written in the order they were first set.
void PnLandXmlElement::setAttributeText(const std::wstring& name, const std::wstring& value) {
  for (auto& [key, text] : m_attributes)
    if (key == name) {
      text = value;
      return;
    }
  m_attributes.emplace_back(name, value);
}

void PnLandXmlElement::setAttributeNumber(const std::wstring& name, double value) {
  setAttributeText(name, numberText(value));
}

// Null means not set, which differs from set but empty. The pointer leads into the attribute list,
// so adding an attribute can invalidate it.
const std::wstring* PnLandXmlElement::attribute(const std::wstring& name) const {
  for (const auto& [key, text] : m_attributes)
    if (key == name) return &text;
  return nullptr;
}

void PnLandXmlElement::addChild(std::unique_ptr<PnLandXmlElement> child) {
  if (child) m_children.push_back(std::move(child));
}

// Puts the child in place of whatever holds its role: a RectPipe removes a CircPipe, while a tag
// without a group removes only children of the same tag.
void PnLandXmlElement::setChild(std::unique_ptr<PnLandXmlElement> child) {
  if (!child) return;
  const int group = roleGroup(child->tag());
  // Must come before the push, or the new child would match and be removed too.
  std::erase_if(m_children, [&](const std::unique_ptr<PnLandXmlElement>& held) {
    return group != 0 ? roleGroup(held->tag()) == group : held->tag() == child->tag();
  });
  m_children.push_back(std::move(child));
}

// Direct children only, in the order added; the pointers stay good as long as this element holds
// the children.
std::vector<const PnLandXmlElement*> PnLandXmlElement::childrenTagged(const std::wstring& tag) const {
  std::vector<const PnLandXmlElement*> found;
  for (const auto& child : m_children)
    if (child->tag() == tag) found.push_back(child.get());
  return found;
}

// Matches by address, not content. On true the child has been destroyed, so the caller's pointer
// must not be used again.
bool PnLandXmlElement::removeChild(const PnLandXmlElement* child) {
  const auto found = std::find_if(m_children.begin(), m_children.end(),
                                  [&](const std::unique_ptr<PnLandXmlElement>& held) { return held.get() == child; });
  if (found == m_children.end()) return false;
  m_children.erase(found);
  return true;
}

// --- Roles. ----------------------------------------------------------------------------------

void PnLandXmlElement::setAlignmentReference(const std::wstring& name) { setAttributeText(L"alignmentRef", name); }

void PnLandXmlElement::setNetworkType(int code) {
  setAttributeText(L"pipeNetType", code == 1 ? L"storm" : code == 2 ? L"sanitary" : code == 3 ? L"water" : L"other");
}

void PnLandXmlElement::setDescription(const std::wstring& description) { setAttributeText(L"desc", description); }
void PnLandXmlElement::setSlope(double slope) { setAttributeNumber(L"slope", slope); }
void PnLandXmlElement::setCenter(std::unique_ptr<PnLandXmlElement> point) { setChild(std::move(point)); }
// Replaces an earlier flow of the same tag, since setChild is used.
void PnLandXmlElement::addHydraulic(std::unique_ptr<PnLandXmlElement> flow) { setChild(std::move(flow)); }
// Writing drops the pipe unless this text equals the name of a written structure; the same goes
// for refEnd.
void PnLandXmlElement::setStartReference(const std::wstring& name) { setAttributeText(L"refStart", name); }
void PnLandXmlElement::setEndReference(const std::wstring& name) { setAttributeText(L"refEnd", name); }
void PnLandXmlElement::addShape(std::unique_ptr<PnLandXmlElement> shape) { setChild(std::move(shape)); }
// Stored as elevRim whatever the element's tag is.
void PnLandXmlElement::setNumericValue(double value) { setAttributeNumber(L"elevRim", value); }
// Added, not set, because a structure may hold several inverts.
void PnLandXmlElement::appendInvert(std::unique_ptr<PnLandXmlElement> invert) { addChild(std::move(invert)); }
void PnLandXmlElement::setShape(std::unique_ptr<PnLandXmlElement> shape) { setChild(std::move(shape)); }
void PnLandXmlElement::setReferencedPipe(const std::wstring& name) { setAttributeText(L"refPipe", name); }
void PnLandXmlElement::setElevation(double elevation) { setAttributeNumber(L"elev", elevation); }
// Only 2 means out; every other code, 0 included, is written as in.
void PnLandXmlElement::setFlowDirection(unsigned code) { setAttributeText(L"flowDir", code == 2 ? L"out" : L"in"); }
void PnLandXmlElement::setThickness(double thickness) { setAttributeNumber(L"thickness", thickness); }
void PnLandXmlElement::setHeight(double height) { setAttributeNumber(L"height", height); }
void PnLandXmlElement::setFlowIn(double value) { setAttributeNumber(L"flowIn", value); }
void PnLandXmlElement::setDepthCritical(double value) { setAttributeNumber(L"depthCritical", value); }
void PnLandXmlElement::setHglDown(double value) { setAttributeNumber(L"hglDown", value); }
void PnLandXmlElement::setHglUp(double value) { setAttributeNumber(L"hglUp", value); }
void PnLandXmlElement::setSlopeCritical(double value) { setAttributeNumber(L"slopeCritical", value); }
void PnLandXmlElement::setVelocityCritical(double value) { setAttributeNumber(L"velocityCritical", value); }

// The order of the calls is the order of the numbers in the element's text.
void PnLandXmlElement::addCoordinate(double value) { m_coordinates.push_back(value); }

// The attribute depends on the tag. For an invert the name is the pipe it refers to, so this and
// setReferencedPipe overwrite each other.
void PnLandXmlElement::setName(const std::wstring& name) {
  if (m_tag == L"Invert") setReferencedPipe(name);
  else if (m_tag == L"Property") setAttributeText(L"label", name);
  else setAttributeText(L"name", name);
}

void PnLandXmlElement::setValue(const std::wstring& value) { setAttributeText(L"value", value); }
void PnLandXmlElement::setSource(const std::wstring& source) { setAttributeText(L"source", source); }
void PnLandXmlElement::setDiameter(double diameter) { setAttributeNumber(L"diameter", diameter); }
void PnLandXmlElement::setLength(double length) { setAttributeNumber(L"length", length); }

void PnLandXmlElement::setWidth(double width) {
  // A width of 2.5 becomes span="2.5" on an ElliPipe or EggPipe and width="2.5" on other tags.
  setAttributeNumber(m_tag == L"ElliPipe" || m_tag == L"EggPipe" ? L"span" : L"width", width);
}

void PnLandXmlElement::setMaterial(const std::wstring& material) { setAttributeText(L"material", material); }

void PnLandXmlElement::addProperty(std::unique_ptr<PnvFeatureItem> property) {
  // Only the document's own elements become children; a property set holds properties.
  auto* element = dynamic_cast<PnLandXmlElement*>(property.get());
  // A refused property is still owned by the parameter and is destroyed on return.
  if (element == nullptr || m_tag != L"Feature") return;
  // Released before it is wrapped again, so that two owners never delete the same element.
  property.release();
  addChild(std::unique_ptr<PnLandXmlElement>(element));
}

// Counts by tag, so a child of another tag is not included.
std::size_t PnLandXmlElement::propertyCount() const { return childrenTagged(L"Property").size(); }
