// PnSpanningLabelSupport.h — a drawing of joined pipes and structures with a spanning label style, for the spanning label tests.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PnLabelTestSupport.h"
#include "ev/EvDispRepTData.h"
#include "ev/EvStreamOxad.h"
#include "labels/PnDbSpanningPipeLabel.h"
#include "labels/PnImpSpanningPipeLabel.h"
#include "labels/PnLabelIds.h"
#include "land/PnDbLabelStyle.h"
#include "land/PnDbLabelStyleComponent.h"
#include "ox/OxGiDisplayList.h"
#include "pnv/PnAttributeValueObject.h"
#include "structure/PnStructureTestSupport.h"

namespace spantest {

// A pipe whose bin does not deliver some values, gives a computed value that fails for
// others, and answers some ids no pipe answers with a real of the test's choice.
class StubbornPipe : public PnDbPipe {
public:
  std::vector<std::uint32_t> undelivered;
  std::vector<std::uint32_t> failing;
  std::map<std::uint32_t, double> answers;
  int getAttribute(PnAttribute& attribute, void* context) const override {
    const std::uint32_t id = attribute.id();
    if (std::find(undelivered.begin(), undelivered.end(), id) != undelivered.end()) return 0;
    if (const auto found = answers.find(id); found != answers.end()) {
      attribute.setRealValue(found->second);
      return 1;
    }
    if (std::find(failing.begin(), failing.end(), id) != failing.end()) {
      struct Failing : PnAttributeValueObject {
        bool getReal(double&) const override { return false; }
      };
      attribute.setId((id & ~PnAttribute::kKindMask) |
                      (std::uint32_t(PnAttribute::eValueObject) << PnAttribute::kKindShift));
      attribute.setValueObject(std::make_shared<Failing>());
      return 1;
    }
    return PnDbPipe::getAttribute(attribute, context);
  }
};

// Pipes and structures of one network, named, with part definitions of their domains;
// `link` joins two parts through their next free slots. The label style shows the number
// of pipes at the pipe's middle.
class SpanDrawing : public pntest::StructureDrawing {
protected:
  void SetUp() override {
    StructureDrawing::SetUp();
    network = addNetwork(L"Run");
    style = labeltest::addLabelStyle(&db, PnLabelId::kPipeLabelStyle, L"Span",
                                     {{PnLabelId::kDefaultAnchorCode, true, false, L"<[NumberOfPipesInSpan]>"}});
  }

  OxDbObjectId pipe(const std::wstring& name, const OxGePoint3d& start, const OxGePoint3d& end) {
    return addPipeTo(network, name, start, end);
  }
  OxDbObjectId structure(const std::wstring& name, double x = 0.0) { return addStructureTo(network, name, 10.0, x); }
  static void link(const OxDbObjectId& a, const OxDbObjectId& b) {
    PnOpenedObject<PnDbNetworkPart> part(a, OxDb::kForWrite);
    ASSERT_TRUE(part);
    ASSERT_EQ(part->connectTo(part->getFreeSlot(), PnPartSlot{b, 0}), Oxad::eOk);
  }
  OxDbObjectId stubbornPipe(const OxGePoint3d& start, const OxGePoint3d& end, std::vector<std::uint32_t> undelivered,
                            std::vector<std::uint32_t> failing = {}, std::map<std::uint32_t, double> answers = {}) {
    auto* stub = new StubbornPipe;
    stub->undelivered = std::move(undelivered);
    stub->failing = std::move(failing);
    stub->answers = std::move(answers);
    stub->setLinePt1Pt2(start, end);
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, stub, id), Oxad::eOk);
    setDefinition(id, pipeDefinition());
    return id;
  }
  OxDbObjectId label(const std::vector<OxDbObjectId>& pipes, const std::vector<OxDbObjectId>& structures,
                     const OxDbObjectId& reference) {
    double parameter = 0.5;
    return PnDbSpanningPipeLabel::create(style, pipes, structures, reference, {}, parameter, &db, false);
  }
  static std::vector<OxDbObjectId> pipesOfLabel(const OxDbObjectId& id) {
    std::vector<OxDbObjectId> ids;
    EvReadScope<PnDbSpanningPipeLabel> open(id);
    open->getPipes(ids);
    return ids;
  }
  static std::vector<OxDbObjectId> structuresOfLabel(const OxDbObjectId& id) {
    std::vector<OxDbObjectId> ids;
    EvReadScope<PnDbSpanningPipeLabel> open(id);
    open->getStructures(ids);
    return ids;
  }

  OxDbObjectId network;
  OxDbObjectId style;
};

// The style's first component now anchors at `code`, and the style tells its labels it changed.
inline void changeStyleAnchor(const OxDbObjectId& style, std::uint32_t code) {
  std::vector<OxDbObjectId> components;
  {
    EvReadScope<PnDbLabelStyle> open(style);
    components = open->getComponentIds();
  }
  ASSERT_FALSE(components.empty());
  {
    EvWriteScope<PnDbLabelStyleComponent> component(components.front());
    PnAttribute point(PnDbLabelStyleComponent::kAnchorPointAttr);
    point.setIntValue(static_cast<std::int32_t>(code));
    ASSERT_TRUE(component->setAttribute(point, nullptr));
  }
  EvWriteScope<PnDbLabelStyle> open(style);
  open->setDescription(L"changed");
}

// What the label's representation Rep draws beyond its plain drawing once the label shows
// its spanned pipes: each added primitive must be a line of colour 2.
template <class Label, class Rep>
std::vector<OxGiPrimitive> spannedPipeLines(const OxDbObjectId& id) {
  const auto drawn = [&](bool show) {
    {
      EvWriteScope<Label> open(id);
      open->setShowSpannedPipes(show);
    }
    OxGiDisplayList list;
    EvStreamOxad stream;
    stream.setDisplayList(&list);
    EvReadScope<Label> open(id);
    stream.setEntity(open.get());
    Rep rep;
    rep.draw(stream, *std::make_unique<EvDispRepTData>());
    return list.primitives();
  };
  const std::vector<OxGiPrimitive> plain = drawn(false);
  std::vector<OxGiPrimitive> shown = drawn(true);
  EXPECT_GE(shown.size(), plain.size());
  if (shown.size() < plain.size()) return {};
  shown.erase(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(plain.size()));
  for (const OxGiPrimitive& line : shown) {
    EXPECT_EQ(line.kind, OxGiPrimitive::Kind::ePolyline);
    EXPECT_EQ(line.traits.color.colorIndex(), 2);
  }
  return shown;
}

}  // namespace spantest
