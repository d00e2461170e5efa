// Node selection by pattern: what each catalog pattern shape finds, document order, and
// values that are bound rather than written into the pattern.
#include <gtest/gtest.h>

#include "com/ComError.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlNodeList.h"

namespace {

// A catalog file in miniature: the schema below the rules element, two chapters with
// part entries, search-attribute lists and table references.
const wchar_t* const kCatalog = LR"xml(<pXML id="CAT-1" xmlns:xlink="http://www.w3.org/1999/xlink">
  <Desc>Catalog</Desc>
  <PnCIRules>
    <DomainHierarchy>
      <Domain id="D1"><DomainEnum>Pipe</DomainEnum>
        <Type id="T1"><TypeEnum>Pipe</TypeEnum>
          <SubType id="ST1"><SubTypeString>Circular</SubTypeString></SubType>
          <ConnectionTypeEnum id="C1">Bell;Spigot</ConnectionTypeEnum>
        </Type>
      </Domain>
      <Domain id="D2"><DomainEnum>Structure</DomainEnum>
        <Type id="T2"><TypeEnum>Junction</TypeEnum></Type>
      </Domain>
    </DomainHierarchy>
    <UnitsSet><UnitsEnum id="U1">mm</UnitsEnum><UnitsEnum id="U2">in</UnitsEnum></UnitsSet>
  </PnCIRules>
  <Chapter id="CH1" name="Pipes">Pipes<Desc id="CD1">Pipe parts</Desc>
    <Part id="P1" name="Concrete"><Desc id="PD1">Concrete pipe</Desc>
      <TableRef><URL id="URL1" xlink:href="Pipes/Concrete.xml"/></TableRef>
      <Extrinsics><Extrinsic name="PnPartSearchAttribList">
        <PnPartSearchAttribList id="L1" domain="Pipe" part_type="Pipe" part_subtype="Circular" placeholder="False" hidepart="False"/>
      </Extrinsic></Extrinsics>
    </Part>
    <Part id="P2" name="O'Brien &quot;Special&quot;" hidden="1"><Desc id="PD2">Quoted</Desc>
      <TableRef><URL id="URL2"/></TableRef>
      <Extrinsics><Extrinsic name="PnPartSearchAttribList">
        <PnPartSearchAttribList id="L2" domain="Pipe" part_type="Pipe" part_subtype="O'Brien &quot;Special&quot;" placeholder="True" hidepart="True"/>
      </Extrinsic></Extrinsics>
    </Part>
  </Chapter>
  <Chapter id="CH2" name="Structures">Structures<Desc id="CD2">Structure parts</Desc>
    <Part id="S1" name="Manhole"><Desc id="SD1">Manhole</Desc>
      <Extrinsics><Extrinsic name="PnPartSearchAttribList">
        <PnPartSearchAttribList id="L3" domain="Structure" part_type="Junction" placeholder="False" hidepart="False"/>
      </Extrinsic></Extrinsics>
    </Part>
  </Chapter>
</pXML>)xml";

// Contains both kinds of quote. An XPath 1.0 literal has no escape for its own delimiter, so this
// value cannot be written as one literal and has to be bound. It equals the name of part P2 and
// the part_subtype of list L2.
const std::wstring kQuoted = L"O'Brien \"Special\"";

// Each selected node as its id (elements), name=value (attributes) or name.
std::wstring describe(const ComXmlNodeList& nodes) {
  // Stays empty for an empty list, which is why cases that match nothing expect an empty string.
  std::wstring out;
  for (const ComXmlNode& node : nodes) {
    if (!out.empty()) out += L' ';
    // An attribute node is shown by its own name and value, as in id=P1. An element without an id
    // falls back to its name, so the catalog's top description appears as Desc.
    if (node.nodeType() == ComXmlNodeType::eAttribute)
      out += node.nodeName() + L"=" + node.text();
    else
      out += node.getAttribute(L"id").value_or(node.nodeName());
  }
  return out;
}

// The document is parsed anew for each test, so a test may take nodes out of the tree without
// affecting the others.
class ComXmlSelection : public ::testing::Test {
protected:
  // A fatal failure here makes the framework skip the test body, so no selection runs on a
  // document that did not parse.
  void SetUp() override { ASSERT_TRUE(doc.loadXml(kCatalog)) << doc.parseErrorReason(); }
  // Finds a context node for a test. ASSERT macros cannot be used in a function that returns a
  // value, so a pattern without a match records a failure and the null node still goes back to the
  // caller.
  ComXmlNode at(const wchar_t* pattern) {
    ComXmlNode node = doc.selectSingleNode(pattern);
    EXPECT_FALSE(node.isNull()) << pattern;
    return node;
  }
  ComXmlDocument doc;
};

// One selection: where it starts, what it looks for, the values bound to it and the nodes it
// should find.
struct Case {
  const wchar_t* context;  // pattern of the context node; null: the document
  const wchar_t* pattern;
  // Keys are the placeholder names without braces: {domain} takes the value stored under domain.
  // Left empty when the pattern has no placeholders.
  ComXmlPatternVars vars;
  // Written in the form describe() produces, in document order, and empty when nothing should
  // match.
  const wchar_t* expected;
};

}  // namespace

// The same pattern is run from different contexts where the start matters. ./Chapter finds nothing
// from the document, whose child element is pXML, but finds CH2 from pXML itself.
TEST_F(ComXmlSelection, EachPatternShapeSelectsWhatTheCatalogExpects) {
  // In the row with $not$, $and$ and $or$, P1 passes through its name and the missing hidden
  // attribute, S1 passes through the $or$ branch, and P2 fails both because it is hidden and has
  // another id. For index() $ge$ 1 under CH1, P1 has index 0 and P2 has index 1, so P2 alone
  // remains.
  const Case cases[] = {
      {nullptr, L"//PnPartSearchAttribList[@domain={domain}]", {{L"domain", L"Pipe"}}, L"L1 L2"},
      {nullptr, L"//PnPartSearchAttribList[@domain={domain}][@part_type={type}][@part_subtype={subtype}]"
                L"[@placeholder='False'][@hidepart='False']",
       {{L"domain", L"Pipe"}, {L"type", L"Pipe"}, {L"subtype", L"Circular"}}, L"L1"},
      {nullptr, L"pXML", {}, L"CAT-1"},
      {nullptr, L"SitePart", {}, L""},
      {nullptr, L"//pXML/Desc", {}, L"Desc"},
      {L"//Part[@id='P1']", L".//Desc", {}, L"PD1"},
      {L"//Part[@id='P1']", L".//URL[@xlink:href]", {}, L"URL1"},
      {L"//Part[@id='P2']", L".//URL[@xlink:href]", {}, L""},
      {L"//Part[@id='P1']", L".//Extrinsics//Extrinsic//PnPartSearchAttribList", {}, L"L1"},
      // "//" reaches the whole document from inside; "./" only children.
      {L"//PnCIRules", L"//Chapter", {}, L"CH1 CH2"},
      {L"//PnCIRules", L"./Domain", {}, L""},
      {L"//PnCIRules", L".//DomainHierarchy/Domain[DomainEnum={domain}]", {{L"domain", L"Structure"}}, L"D2"},
      {L"//DomainHierarchy", L"Domain[DomainEnum={domain}]", {{L"domain", L"Pipe"}}, L"D1"},
      // The subtype predicate looks anywhere in the document, not under the Type.
      {L"//Domain[@id='D2']", L"./Type[TypeEnum={type}][//SubTypeString={subtype}]",
       {{L"type", L"Junction"}, {L"subtype", L"Circular"}}, L"T2"},
      {L"//Domain[@id='D2']", L"./Type[TypeEnum={type}][//SubTypeString={subtype}]",
       {{L"type", L"Junction"}, {L"subtype", L"Egg"}}, L""},
      {L"//Type[@id='T1']", L"./SubType[SubTypeString={subtype}]", {{L"subtype", L"Circular"}}, L"ST1"},
      {L"//Type[@id='T1']", L".//ConnectionTypeEnum[.={text}]", {{L"text", L"Bell;Spigot"}}, L"C1"},
      {L"//UnitsSet", L"./UnitsEnum[.={value}]", {{L"value", L"in"}}, L"U2"},
      {nullptr, L"./Chapter[./text()={name}]", {{L"name", L"Structures"}}, L""},
      {L"pXML", L"./Chapter[./text()={name}]", {{L"name", L"Structures"}}, L"CH2"},
      {L"//Chapter[@id='CH1']", L"./Part[@id={id} $and$ @name ={name}]",
       {{L"id", L"P2"}, {L"name", kQuoted}}, L"P2"},
      {L"//Chapter[@id='CH1']", L"./Part[@id={id} $and$ @name ={name}]",
       {{L"id", L"P1"}, {L"name", kQuoted}}, L""},
      {nullptr, L"//Part[@id={id}]", {{L"id", L"S1"}}, L"S1"},
      {nullptr, L"//Chapter [@name={name}]/Desc", {{L"name", L"Structures"}}, L"CD2"},
      {L"//Part[@id='P1']", L"../Desc", {}, L"CD1"},
      {L"//Chapter[@id='CH1']", L"Part[0]", {}, L"P1"},
      {L"//Chapter[@id='CH1']", L"Part[end()]", {}, L"P2"},
      {L"//Chapter[@id='CH1']", L"Part[index() $ge$ 1]", {}, L"P2"},
      {L"//Chapter[@id='CH1']", L"Part[$not$ @hidden]", {}, L"P1"},
      {nullptr, L"//Part[$not$ @hidden $and$ @name={name} $or$ @id='S1']", {{L"name", L"Concrete"}},
       L"P1 S1"},
      {nullptr, L"//Part/@id", {}, L"id=P1 id=P2 id=S1"},
  };
  for (const Case& c : cases) {
    // A null context means the document itself, wrapped as a node so that both kinds of case go
    // through the same call.
    ComXmlNode context = c.context ? at(c.context) : ComXmlNode(doc);
    EXPECT_EQ(describe(context.selectNodes(c.pattern, c.vars)), c.expected) << c.pattern;
  }
}

TEST_F(ComXmlSelection, ResultsComeInDocumentOrder) {
  EXPECT_EQ(describe(doc.selectNodes(L"//Desc")), L"Desc CD1 PD1 PD2 CD2 SD1");
  // A union written in another order, and a walk upwards, still list in document order.
  EXPECT_EQ(describe(at(L"pXML").selectNodes(L"Chapter | PnCIRules")), L"PnCIRules CH1 CH2");
  // P1 and P2 have the same parent, so the upward step reaches CD1 twice, yet it is listed once.
  // The two halves of the union are interleaved: CD2 comes after PD2, not straight after CD1.
  EXPECT_EQ(describe(doc.selectNodes(L"//Part/../Desc | //Part/Desc")), L"CD1 PD1 PD2 CD2 SD1");
  // end() applies within each parent, not to the whole result. Every Desc here is the sole one of
  // its parent, so all six stay, and the two domains fall in after the first.
  EXPECT_EQ(describe(doc.selectNodes(L"//Desc[end()] | //Domain")), L"Desc D1 D2 CD1 PD1 PD2 CD2 SD1");
  // A single selection is the first match in document order.
  EXPECT_EQ(doc.selectSingleNode(L"//Part | //Chapter").getAttribute(L"id"), L"CH1");
}

// Covers the bound value through both selection calls, on an element name attribute and on a
// search attribute.
TEST_F(ComXmlSelection, ValueWithBothQuoteKindsFindsItsNode) {
  ComXmlNode part = doc.selectSingleNode(L"//Part[@name={name}]", {{L"name", kQuoted}});
  // Must be fatal, because the next check reads an attribute of this node.
  ASSERT_FALSE(part.isNull());
  EXPECT_EQ(part.getAttribute(L"id"), L"P2");
  ComXmlNodeList lists = doc.selectNodes(L"//PnPartSearchAttribList[@part_subtype={subtype}]",
                                         {{L"subtype", kQuoted}});
  EXPECT_EQ(describe(lists), L"L2");
}

// A bound value is compared as plain text. Pasted between quotes, x' or '1'='1 would turn the
// predicate into a condition true for every part; bound, it is just an id that no part has.
TEST_F(ComXmlSelection, ValueThatLooksLikePatternTextDoesNotWidenTheSelection) {
  const wchar_t* const hostile[] = {
      L"] | //*",
      L"'] | //* | //*['",
      L"\"] | //* | //*[\"",
      L"x' or '1'='1",
      L"x\" or \"1\"=\"1",
      L"{id}",
      L"$and$ 1",
  };
  for (const wchar_t* value : hostile) {
    // None of these values is an id or a name in the catalog, so any node found means the value
    // was read as pattern syntax. The value {id} also shows that a bound value is not searched for
    // placeholders again.
    EXPECT_EQ(doc.selectNodes(L"//Part[@id={id}]", {{L"id", value}}).length(), 0) << value;
    EXPECT_TRUE(doc.selectSingleNode(L"//Part[@name={n}]", {{L"n", value}}).isNull()) << value;
  }
}

TEST_F(ComXmlSelection, BadPatternsAndUnboundValuesThrow) {
  // Three different causes share one error: a predicate that is not closed, a placeholder without
  // a value, and a function that is not a pattern method.
  for (const wchar_t* pattern : {L"//Part[@id=", L"//Part[@id={id}]", L"count(//Part)"}) {
    // Caught by hand instead of with EXPECT_THROW, because the code and the message are checked as
    // well.
    try {
      doc.selectNodes(pattern);
      ADD_FAILURE() << pattern << " did not throw";
    } catch (const ComError& e) {
      EXPECT_EQ(e.code(), ComHr::kInvalidArg) << pattern;
      // The message has to quote the pattern, so that a failed selection can be traced to its
      // call.
      EXPECT_NE(e.message().find(pattern), std::wstring::npos) << e.message();
    }
  }
  // A node that refers to nothing throws, unlike a search without a match, which returns a null
  // node.
  EXPECT_THROW(ComXmlNode().selectSingleNode(L"//Part"), ComError);
}

// For a node outside the tree, // starts at the top of its own detached subtree instead of at the
// document.
TEST_F(ComXmlSelection, SelectionFromADetachedNodeStaysInsideIt) {
  ComXmlElement loose = doc.createElement(L"Part");
  loose.setAttribute(L"id", L"LOOSE");
  // A second loose element of the same document, there to show that a search from the first does
  // not reach it.
  ComXmlElement other = doc.createElement(L"Part");
  other.setAttribute(L"id", L"OTHER");
  ComXmlNode part = doc.selectSingleNode(L"//Part[@id='P1']");
  // The first chapter in document order is CH1, the parent of P1. The removal must succeed, or //
  // below would start from the document and find all the descriptions. The handle stays usable
  // afterwards.
  ASSERT_TRUE(doc.selectSingleNode(L"//Chapter").removeChild(part));
  EXPECT_EQ(describe(part.selectNodes(L"//Desc")), L"PD1");
  // The starting element is itself part of the result, so the search begins above it and not at
  // its children.
  EXPECT_EQ(describe(loose.selectNodes(L"//Part")), L"LOOSE");
  // And the tree no longer holds the removed part.
  EXPECT_EQ(describe(doc.selectNodes(L"//Part")), L"P2 S1");
}
