// PnLandXmlDocument.cpp — LandXML 1.2 written from the document's elements in schema order, with LandXML's rules kept.
#include "land/PnLandXmlDocument.h"

#include <pugixml.hpp>

#include <algorithm>
#include <ctime>
#include <map>
#include <set>
#include <sstream>

#include "pnv/PnvDiameterConversion.h"
#include "pnv/PnvDrawingUnits.h"
#include "win/WinFile.h"
#include "win/WinText.h"

namespace {

using Element = PnLandXmlElement;

// The order of the children the schema gives each parent's content; tags it does not
// name come last, in the order they were added.
const std::map<std::wstring, std::vector<std::wstring>>& schemaOrder() {
  // Keyed by the parent's tag and built on the first call. A parent not listed here, such as
  // "Structs" or "Pipes", keeps its children as added.
  static const std::map<std::wstring, std::vector<std::wstring>> order = {
      {L"PipeNetwork", {L"Structs", L"Pipes", L"Feature"}},
      {L"Struct",
       {L"Center", L"CircStruct", L"RectStruct", L"InletStruct", L"OutletStruct", L"Connection", L"Invert",
        L"StructFlow", L"Feature"}},
      {L"Pipe", {L"Center", L"CircPipe", L"EggPipe", L"ElliPipe", L"RectPipe", L"Channel", L"PipeFlow", L"Feature"}},
      {L"Feature", {L"Property"}},
  };
  return order;
}

// A tag not in the list gets the list's size, one past the last rank, and so sorts behind every
// listed tag.
std::size_t rankOf(const std::vector<std::wstring>& order, const std::wstring& tag) {
  const auto found = std::find(order.begin(), order.end(), tag);
  return static_cast<std::size_t>(found - order.begin());
}

// These are the tags roleGroup in PnLandXmlElement.cpp puts in group 2; a new body tag has to go
// into both, or a structure would get an extra "Connection" beside it.
bool isBody(const std::wstring& tag) {
  return tag == L"CircStruct" || tag == L"RectStruct" || tag == L"InletStruct" || tag == L"OutletStruct" ||
         tag == L"Connection";
}

// A missing name reads as empty, so nameless elements share one key in the name sets.
std::wstring nameOf(const Element& element) {
  const std::wstring* name = element.attribute(L"name");
  return name != nullptr ? *name : std::wstring();
}

std::string utf8(const std::wstring& text) { return winToUtf8(text); }

// What of one network is written: the pipes and structures that keep LandXML's key
// references whole, found by dropping what breaks them until nothing more goes.
struct Kept {
  // Elements are held by address and references by name, because two elements may carry the same
  // name. The pointers borrow from the network, which must stay unchanged while this is in use.
  std::set<const Element*> pipes;
  std::set<const Element*> structures;
  std::set<std::wstring> pipeNames;
  std::set<std::wstring> structureNames;
  bool network = false;
};

// Repeats two passes, structures then pipes, until neither drops anything. Say P1 joins A and B,
// P2 joins B and C, and C has no invert: C goes, then P2 for its refEnd. In the next round B stays
// only if it has an invert of P1; otherwise B goes and takes P1 with it. The sets only shrink, so
// the loop ends.
Kept keptOf(Element& network, std::vector<std::wstring>* omitted) {
  Kept kept;
  const Element* structs = PnLandXmlDocument::structureList(network);
  const Element* pipes = PnLandXmlDocument::pipeList(network);
  // The loops walk these vectors, not the pointer sets, so the omitted lines follow the order of
  // the elements.
  std::vector<const Element*> allStructures = structs ? structs->childrenTagged(L"Struct") : std::vector<const Element*>{};
  std::vector<const Element*> allPipes = pipes ? pipes->childrenTagged(L"Pipe") : std::vector<const Element*>{};
  kept.pipes.insert(allPipes.begin(), allPipes.end());
  kept.structures.insert(allStructures.begin(), allStructures.end());
  // Names are collected afresh instead of erased one at a time: dropping one of two elements with
  // the same name must not lose the name of the other.
  const auto names = [](const std::set<const Element*>& elements) {
    std::set<std::wstring> found;
    for (const Element* element : elements) found.insert(nameOf(*element));
    return found;
  };
  for (bool changed = true; changed;) {
    changed = false;
    kept.pipeNames = names(kept.pipes);
    kept.structureNames = names(kept.structures);
    for (const Element* structure : allStructures) {
      if (kept.structures.count(structure) == 0) continue;
      bool hasInvert = false;
      for (const Element* invert : structure->childrenTagged(L"Invert")) {
        const std::wstring* pipe = invert->attribute(L"refPipe");
        if (pipe != nullptr && kept.pipeNames.count(*pipe) != 0) hasInvert = true;
      }
      if (hasInvert) continue;
      kept.structures.erase(structure);
      changed = true;
      if (omitted) omitted->push_back(L"Struct \"" + nameOf(*structure) + L"\": no Invert of a written Pipe");
    }
    // Refreshed between the passes so that pipes are checked against the structures just dropped,
    // not those of the round's start.
    kept.structureNames = names(kept.structures);
    for (const Element* pipe : allPipes) {
      if (kept.pipes.count(pipe) == 0) continue;
      const std::wstring* start = pipe->attribute(L"refStart");
      const std::wstring* end = pipe->attribute(L"refEnd");
      if (start != nullptr && end != nullptr && kept.structureNames.count(*start) != 0 &&
          kept.structureNames.count(*end) != 0)
        continue;
      kept.pipes.erase(pipe);
      changed = true;
      if (omitted) omitted->push_back(L"Pipe \"" + nameOf(*pipe) + L"\": refStart or refEnd names no written Struct");
    }
  }
  kept.pipeNames = names(kept.pipes);
  // Each pipe still kept has both ends among the structures, so pipes with fewer than two
  // structures remain only when refStart and refEnd name the same one.
  kept.network = !kept.pipes.empty() && kept.structures.size() >= 2;
  if (!kept.network && omitted)
    omitted->push_back(L"PipeNetwork \"" + nameOf(network) + L"\": " +
                       (kept.pipes.empty() ? L"no Pipe" : L"fewer than two Struct"));
  return kept;
}

// Writes the elements of one network. It holds the Kept by reference, so that must outlive the
// writer.
class Writer {
public:
  Writer(const Kept& kept, std::vector<std::wstring>* omitted) : m_kept(kept), m_omitted(omitted) {}

  // Appends the element under the parent, then its attributes, coordinates and children, calling
  // itself for each child that is kept.
  void write(const Element& element, pugi::xml_node parent) {
    pugi::xml_node node = parent.append_child(utf8(element.tag()).c_str());
    for (const auto& [name, value] : element.attributes())
      node.append_attribute(utf8(name).c_str()).set_value(utf8(value).c_str());
    if (!element.coordinates().empty()) {
      // Joined with single blanks in the order added: 1.5 and 2 become "1.5 2".
      std::wstring text;
      for (const double coordinate : element.coordinates())
        text += (text.empty() ? L"" : L" ") + PnLandXmlElement::numberText(coordinate);
      node.text().set(utf8(text).c_str());
    }
    // Only pointers are gathered and sorted, so the document's own child order stays as it was.
    // Each child is asked about once, since keeps also reports and a second call would repeat its
    // line.
    std::vector<const Element*> children;
    for (const auto& child : element.children())
      if (keeps(element, *child)) children.push_back(child.get());
    const auto order = schemaOrder().find(element.tag());
    if (order != schemaOrder().end())
      std::stable_sort(children.begin(), children.end(), [&](const Element* a, const Element* b) {
        return rankOf(order->second, a->tag()) < rankOf(order->second, b->tag());
      });
    // A structure without a body has the schema's empty one; it goes after the centre.
    const bool needsBody = element.tag() == L"Struct" &&
                           std::none_of(children.begin(), children.end(), [](const Element* c) { return isBody(c->tag()); });
    bool bodyWritten = !needsBody;
    for (const Element* child : children) {
      // Relies on the sort having put the centre first: Center, Invert is written as Center,
      // Connection, Invert.
      if (!bodyWritten && child->tag() != L"Center") {
        node.append_child("Connection");
        bodyWritten = true;
      }
      write(*child, node);
    }
    if (!bodyWritten) node.append_child("Connection");
  }

private:
  // Pipes and structures are looked up by address, so one outside the network's own "Pipes" or
  // "Structs" list is not written. Inverts are judged by the name they refer to; one without
  // refPipe is reported with an empty name.
  bool keeps(const Element& parent, const Element& child) {
    if (child.tag() == L"Pipe") return m_kept.pipes.count(&child) != 0;
    if (child.tag() == L"Struct") return m_kept.structures.count(&child) != 0;
    if (parent.tag() == L"Struct" && child.tag() == L"Invert") {
      const std::wstring* pipe = child.attribute(L"refPipe");
      if (pipe != nullptr && m_kept.pipeNames.count(*pipe) != 0) return true;
      if (m_omitted)
        m_omitted->push_back(L"Invert of Struct \"" + nameOf(parent) + L"\": refPipe \"" + (pipe ? *pipe : L"") +
                             L"\" names no written Pipe");
      return false;
    }
    return true;
  }

  const Kept& m_kept;
  std::vector<std::wstring>* m_omitted;
};

// The flag picks the element and its units together. The diameter unit is passed in because it
// comes from the diameter conversion, not from this flag.
void writeUnits(pugi::xml_node root, bool imperial, const std::wstring& diameterUnit) {
  pugi::xml_node units = root.append_child("Units").append_child(imperial ? "Imperial" : "Metric");
  units.append_attribute("areaUnit") = imperial ? "squareFoot" : "squareMeter";
  units.append_attribute("linearUnit") = imperial ? "foot" : "meter";
  units.append_attribute("volumeUnit") = imperial ? "cubicFeet" : "cubicMeter";
  units.append_attribute("temperatureUnit") = imperial ? "fahrenheit" : "celsius";
  units.append_attribute("pressureUnit") = imperial ? "inHG" : "HPA";
  units.append_attribute("diameterUnit") = utf8(diameterUnit).c_str();
}

}  // namespace

// The units are read once, here; a later change in the drawing does not reach this document.
PnLandXmlDocument::PnLandXmlDocument(const OxDbDatabase* db)
    : m_factory(this), m_imperial(PnvDrawingUnits::isImperialDrawing(db)),
      m_diameterUnit(PnvDiameterConversion::landXmlUnitName(db)) {}

std::unique_ptr<PnLandXmlElement> PnLandXmlDocument::newPipeNetwork() {
  std::unique_ptr<PnLandXmlElement> network = m_factory.newPipeNetwork();
  network->addChild(m_factory.newElement(L"Structs"));
  network->addChild(m_factory.newElement(L"Pipes"));
  return network;
}

namespace {
// Looks at direct children only and returns the first match; the network still owns it.
PnLandXmlElement* listOf(PnLandXmlElement& network, const wchar_t* tag) {
  for (const auto& child : network.children())
    if (child->tag() == tag) return child.get();
  return nullptr;
}
}  // namespace

PnLandXmlElement* PnLandXmlDocument::structureList(PnLandXmlElement& network) { return listOf(network, L"Structs"); }
PnLandXmlElement* PnLandXmlDocument::pipeList(PnLandXmlElement& network) { return listOf(network, L"Pipes"); }

void PnLandXmlDocument::addNetwork(std::unique_ptr<PnLandXmlElement> network) {
  if (network) m_networks.push_back(std::move(network));
}

// Builds a new tree on each call and leaves the elements alone. Lines are appended to omitted
// without clearing it, so a reused list also holds those of earlier calls.
std::string PnLandXmlDocument::toXml(std::vector<std::wstring>* omitted) const {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = document.append_child("LandXML");
  root.append_attribute("xmlns") = utf8(kNamespace).c_str();
  root.append_attribute("version") = "1.2";
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  // Date and time are in UTC, so they do not depend on the machine's time zone.
  gmtime_r(&now, &utc);
  char date[16];
  char time[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &utc);
  std::strftime(time, sizeof time, "%H:%M:%S", &utc);
  root.append_attribute("date") = date;
  root.append_attribute("time") = time;
  writeUnits(root, m_imperial, m_diameterUnit);
  // Added before any network is judged, so it is present, though empty, when none is kept.
  pugi::xml_node networks = root.append_child("PipeNetworks");
  for (const auto& network : m_networks) {
    const Kept kept = keptOf(*network, omitted);
    if (!kept.network) continue;
    Writer(kept, omitted).write(*network, networks);
  }
  std::ostringstream out;
  document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

// The text is made before the file is touched, so omitted is filled even when writing fails.
Oxad::ErrorStatus PnLandXmlDocument::save(const std::wstring& path, std::vector<std::wstring>* omitted) const {
  return winWriteFile(path, toXml(omitted)) == Win::eSuccess ? Oxad::eOk : Oxad::eFileAccessErr;
}
