// Node handles: attributes, text and typed values, tree edits, ownership and misuse.
#include <gtest/gtest.h>

#include "com/ComError.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlNodeList.h"

namespace {

// Each test gets its own freshly loaded document. `root` is a handle into that tree, so a test
// that loads other XML into `doc` has to fetch it again.
class ComXmlNodes : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(doc.loadXml(
        LR"(<Root a="" b="x"><!--note--><One>1</One><Two n=" 42 " f="2.5e1" t="true">two</Two><Three/></Root>)"));
    root = doc.documentElement();
    ASSERT_FALSE(root.isNull());
  }
  // Looks the name up on each call, so it reflects earlier edits made by the test. The path is
  // relative to the root element and reaches only its direct children.
  ComXmlNode child(const wchar_t* name) { return root.selectSingleNode(name); }
  // Joins the element names with single spaces, as in "One Two Three", so one comparison checks
  // both membership and order. Comments and text nodes do not appear.
  std::wstring childNames(const ComXmlNode& node) {
    std::wstring out;
    for (const ComXmlNode& c : node.childElements()) out += (out.empty() ? L"" : L" ") + c.nodeName();
    return out;
  }
  ComXmlDocument doc;
  ComXmlElement root;
};

}  // namespace

// An empty value and a missing attribute are told apart by the optional: one holds an empty
// string, the other holds nothing. Code that treats both alike would lose an attribute
// deliberately set to "".
TEST_F(ComXmlNodes, AbsentAttributeIsNotAnEmptyOne) {
  EXPECT_EQ(root.getAttribute(L"a"), std::optional<std::wstring>(L""));
  EXPECT_EQ(root.getAttribute(L"b"), std::optional<std::wstring>(L"x"));
  EXPECT_EQ(root.getAttribute(L"missing"), std::nullopt);
  EXPECT_TRUE(root.setAttribute(L"missing", L""));
  EXPECT_EQ(root.getAttribute(L"missing"), std::optional<std::wstring>(L""));
  EXPECT_TRUE(root.removeAttribute(L"missing"));
  EXPECT_EQ(root.getAttribute(L"missing"), std::nullopt);
  // The second removal finds nothing and answers false; it is not an error.
  EXPECT_FALSE(root.removeAttribute(L"missing"));
  // Setting again replaces, and the prefixed name is a plain name.
  EXPECT_TRUE(root.setAttribute(L"b", L"y"));
  EXPECT_TRUE(root.setAttribute(L"xlink:href", L"a/b.xml"));
  EXPECT_EQ(root.getAttribute(L"b"), L"y");
  EXPECT_EQ(root.selectSingleNode(L"@xlink:href").text(), L"a/b.xml");
}

// A node of the wrong kind answers false or nothing, without an exception, and this holds for the
// document node too. A bad attribute name is treated differently: it throws, even on a proper
// element.
TEST_F(ComXmlNodes, AttributeCallsOnANonElementFailAndChangeNothing) {
  ComXmlNode text = child(L"One").firstChild();
  ASSERT_EQ(text.nodeType(), ComXmlNodeType::eText);
  ComXmlNode comment = root.firstChild();
  ASSERT_EQ(comment.nodeType(), ComXmlNodeType::eComment);
  ComXmlNode attribute = root.selectSingleNode(L"@b");
  ASSERT_EQ(attribute.nodeType(), ComXmlNodeType::eAttribute);
  // The serialized document is the reference for the check that none of the refused calls left a
  // trace.
  std::wstring before = doc.xml();
  for (ComXmlNode node : {text, comment, attribute, ComXmlNode(doc)}) {
    EXPECT_FALSE(node.setAttribute(L"k", L"v")) << node.nodeName();
    EXPECT_EQ(node.getAttribute(L"k"), std::nullopt);
    EXPECT_FALSE(node.removeAttribute(L"k"));
  }
  EXPECT_EQ(doc.xml(), before);
  EXPECT_THROW(root.setAttribute(L"bad name", L"v"), ComError);
  EXPECT_THROW(root.setAttribute(L"", L"v"), ComError);
}

TEST_F(ComXmlNodes, TextAndTypedValues) {
  ComXmlNode two = child(L"Two");
  EXPECT_EQ(two.text(), L"two");
  // Text is gathered in document order with nothing between the parts: "1" from One and "two" from
  // Two, while Three adds nothing.
  EXPECT_EQ(root.text(), L"1two");  // descendant text, comments left out
  // The stored value is " 42 "; blanks around the number are accepted, as in numeric text
  // elsewhere.
  EXPECT_EQ(two.selectSingleNode(L"@n").intValue(), 42L);
  EXPECT_EQ(two.selectSingleNode(L"@f").doubleValue(), 25.0);
  EXPECT_EQ(two.selectSingleNode(L"@t").boolValue(), true);
  EXPECT_EQ(child(L"One").intValue(), 1L);
  EXPECT_EQ(child(L"One").boolValue(), true);
  // Text that is no number gives no value, and neither does the empty element below. Neither case
  // may be mistaken for 0.
  EXPECT_EQ(two.intValue(), std::nullopt);
  EXPECT_EQ(two.doubleValue(), std::nullopt);
  EXPECT_EQ(child(L"Three").intValue(), std::nullopt);
  EXPECT_EQ(two.typedValue(), L"two");

  // Setting an element's text replaces its children; a handle to a replaced child lives on.
  ComXmlNode oldText = two.firstChild();
  two.setText(L"deux");
  EXPECT_EQ(two.text(), L"deux");
  EXPECT_EQ(oldText.text(), L"two");
  EXPECT_TRUE(oldText.parent().isNull());
  // Empty text leaves no child at all, not an empty text node.
  root.setText(L"");
  EXPECT_TRUE(root.firstChild().isNull());
  EXPECT_EQ(root.getAttribute(L"b"), L"x");  // attributes stay
  // The document node cannot hold text directly, so this throws and does not replace the document
  // element.
  EXPECT_THROW(doc.setText(L"x"), ComError);
}

TEST_F(ComXmlNodes, AppendInsertAndRemoveElements) {
  ComXmlElement four = doc.createElement(L"Four");
  EXPECT_TRUE(four.parent().isNull());
  EXPECT_EQ(childNames(root), L"One Two Three");  // created nodes are outside the tree
  // `appendChild` hands back the node it was given, which allows chained calls such as
  // `appendChild(...).setText(...)`.
  EXPECT_EQ(root.appendChild(four), four);
  EXPECT_EQ(four.parent(), root);
  EXPECT_TRUE(four.setAttribute(L"k", L"v"));
  ComXmlElement zero = doc.createElement(L"Zero");
  root.insertBefore(zero, child(L"One"));
  EXPECT_EQ(childNames(root), L"Zero One Two Three Four");
  // Appending a node of the tree moves it.
  root.appendChild(child(L"One"));
  EXPECT_EQ(childNames(root), L"Zero Two Three Four One");
  ComXmlNode two = child(L"Two");
  // Removing answers whether the node was a child. The handle keeps the node alive afterwards, so
  // the same node can be put back elsewhere below.
  EXPECT_TRUE(root.removeChild(two));
  EXPECT_FALSE(root.removeChild(two));  // no longer a child
  EXPECT_EQ(childNames(root), L"Zero Three Four One");
  // The removed node stays usable and can go back.
  EXPECT_EQ(two.text(), L"two");
  EXPECT_EQ(two.getAttribute(L"n"), L" 42 ");
  child(L"Three").appendChild(two);
  EXPECT_EQ(doc.selectSingleNode(L"//Three/Two/@t").text(), L"true");
  EXPECT_EQ(doc.selectSingleNode(L"Root/Four").getAttribute(L"k"), L"v");
  EXPECT_NE(doc.xml().find(L"<Four k=\"v\""), std::wstring::npos);
  // A created text node joins the element's text.
  child(L"Three").appendChild(doc.createTextNode(L"t3"));
  EXPECT_EQ(child(L"Three").text(), L"twot3");
}

// Builds the same subtree in two documents, once in place with `appendNewElement` and once by
// creating elements and appending them. The serialized results must match, so the shorter way can
// replace the longer one.
TEST_F(ComXmlNodes, NewElementInPlaceIsWhatACreatedOneAppendedIs) {
  ComXmlDocument other;
  // The second document is loaded from the first one's text, so any difference at the end comes
  // from the edits alone.
  ASSERT_TRUE(other.loadXml(doc.xml()));
  ComXmlElement made = child(L"Two").appendNewElement(L"x:New");
  ASSERT_FALSE(made.isNull());
  made.setAttribute(L"k", L"v");
  made.appendNewElement(L"Inner").setText(L"t");
  ComXmlElement created = other.createElement(L"x:New");
  other.selectSingleNode(L"Root/Two").appendChild(created);
  created.setAttribute(L"k", L"v");
  created.appendChild(other.createElement(L"Inner")).setText(L"t");
  EXPECT_EQ(doc.xml(), other.xml());
  EXPECT_EQ(made.parent(), child(L"Two"));
  EXPECT_EQ(doc.selectSingleNode(L"//x:New/Inner").text(), L"t");

  const std::wstring before = doc.xml();
  // Fails the test when the call returns normally and otherwise compares the code. Only `ComError`
  // is caught; another exception type would leave the lambda and fail the test by itself.
  auto expectCode = [&](auto&& call, ComHresult code, const char* what) {
    try {
      call();
      ADD_FAILURE() << what << " did not throw";
    } catch (const ComError& e) {
      EXPECT_EQ(e.code(), code) << what;
    }
  };
  expectCode([&] { root.appendNewElement(L"1bad"); }, ComHr::kInvalidArg, "bad name");
  // XML allows a single document element, and this document already has one.
  expectCode([&] { doc.appendNewElement(L"Second"); }, ComHr::kFail, "second document element");
  expectCode([&] { child(L"One").firstChild().appendNewElement(L"X"); }, ComHr::kFail, "child of a text");
  expectCode([&] { root.selectSingleNode(L"@b").appendNewElement(L"X"); }, ComHr::kFail, "child of an attribute");
  expectCode([&] { ComXmlNode().appendNewElement(L"X"); }, ComHr::kPointer, "child of null");
  EXPECT_EQ(doc.xml(), before);
  ComXmlDocument empty;
  // With no document element yet, the same call that failed above succeeds and the new element
  // becomes it.
  const ComXmlElement top = empty.appendNewElement(L"Top");
  EXPECT_EQ(top, empty.documentElement());
}

TEST_F(ComXmlNodes, RemovingChildElementsByNameKeepsHandlesIntoThem) {
  ASSERT_TRUE(doc.loadXml(L"<R><P id='1'><D>one</D></P><Q/><P id='2'/>text<P id='3'><D>three</D></P></R>"));
  root = doc.documentElement();
  // One handle refers into a removed entry, one to a removed entry itself.
  ComXmlNode inner = doc.selectSingleNode(L"//P[@id={id}]/D", {{L"id", L"1"}});
  ComXmlNode third = doc.selectSingleNode(L"//P[@id={id}]", {{L"id", L"3"}});
  // The count covers the three "P" children. The "Q" between them and the loose text are left
  // alone, so the removal must not simply drop a range of siblings.
  EXPECT_EQ(root.removeChildElements(L"P"), 3);
  EXPECT_EQ(childNames(root), L"Q");
  EXPECT_EQ(root.text(), L"text");
  EXPECT_EQ(inner.text(), L"one");
  // The first parent is the removed "P", which `inner` still hangs below; that "P" has no parent
  // any more.
  EXPECT_TRUE(inner.parent().parent().isNull()) << "outside the tree";
  EXPECT_EQ(third.selectSingleNode(L"D").text(), L"three");
  // A removed element that a handle still refers to can be appended again with its content.
  root.appendChild(third);
  EXPECT_EQ(childNames(root), L"Q P");
  EXPECT_EQ(root.removeChildElements(L"Missing"), 0);
}

TEST(ComXmlNodeStore, RemovedSubtreeLargerThanTheHandlesKeepsTheNodesTheyReferTo) {
  // Far more nodes below the removed element than live handles: the handles decide.
  ComXmlDocument doc;
  ASSERT_TRUE(doc.loadXml(L"<Root><Big/></Root>"));
  ComXmlNode big = doc.selectSingleNode(L"//Big");
  // Gives Big 500 children numbered 0 to 499. The temporary handles end with each statement, so
  // few live handles face many nodes.
  for (int i = 0; i < 500; ++i) big.appendNewElement(L"E").setAttribute(L"n", std::to_wstring(i));
  ComXmlNode deep = big.selectSingleNode(L"E[@n={n}]", {{L"n", L"437"}}).asElement().appendNewElement(L"Deep");
  deep.setText(L"kept");
  // A handle to an attribute must protect its node as well, not only handles to elements.
  ComXmlNode attribute = big.selectSingleNode(L"E[@n={n}]/@n", {{L"n", L"12"}});
  ComXmlNode root = doc.documentElement();
  // Passes Big on to a handle that can be cleared after the removal. From then on nothing refers
  // to Big itself, only to nodes further down, and those must be enough to keep what they need.
  ComXmlNode bigAgain = big;
  big = ComXmlNode();
  ASSERT_TRUE(root.removeChild(bigAgain));
  bigAgain = ComXmlNode();
  EXPECT_EQ(deep.text(), L"kept");
  // The ancestors of a held node stay intact too, here the "E" with number 437 above Deep.
  EXPECT_EQ(deep.parent().getAttribute(L"n"), L"437");
  EXPECT_EQ(attribute.text(), L"12");
  // Without handles into it, a removed subtree is freed; the tree stays as it should.
  ComXmlNode other = root.appendNewElement(L"Other");
  for (int i = 0; i < 100; ++i) other.appendNewElement(L"F");
  ASSERT_TRUE(root.removeChild(other));
  // Big and Other are both gone, so the root has no children left.
  EXPECT_TRUE(root.firstChild().isNull());
  // Takes the node out of the removed subtree it still hangs in and back into the live tree.
  root.appendChild(deep);
  EXPECT_EQ(doc.selectSingleNode(L"//Deep").text(), L"kept");
}

TEST_F(ComXmlNodes, WalksChildrenAndSiblingsInOrder) {
  std::wstring names;
  // Visits comments as well as elements, which is why `childNodes` counts 4 below and
  // `childElements` only 3.
  for (ComXmlNode n = root.firstChild(); !n.isNull(); n = n.nextSibling()) names += n.nodeName() + L";";
  EXPECT_EQ(names, L"#comment;One;Two;Three;");
  EXPECT_EQ(root.childNodes().length(), 4);
  EXPECT_EQ(root.childElements().length(), 3);
  EXPECT_EQ(root.childElements().item(1).nodeName(), L"Two");
  // An index past the end or below zero gives a null handle and does not throw, so callers test
  // the result.
  EXPECT_TRUE(root.childElements().item(3).isNull());
  EXPECT_TRUE(root.childElements().item(-1).isNull());
  EXPECT_EQ(root.parent(), ComXmlNode(doc));
  EXPECT_TRUE(doc.parent().isNull());
  EXPECT_EQ(doc.nodeType(), ComXmlNodeType::eDocument);
  EXPECT_EQ(doc.nodeName(), L"#document");
  // Created nodes are not each other's siblings.
  ComXmlElement a = doc.createElement(L"A");
  doc.createElement(L"B");
  EXPECT_TRUE(a.nextSibling().isNull());
}

// A node handle shares ownership of its document. After the inner block the document object is
// gone, yet the node and the tree around it can still be used, and `ownerDocument` gives a working
// document again.
TEST_F(ComXmlNodes, OwnerDocumentIsTheDocumentAndHandlesKeepItAlive) {
  ComXmlNode two = child(L"Two");
  EXPECT_EQ(two.ownerDocument(), ComXmlNode(doc));
  EXPECT_EQ(doc.createElement(L"X").ownerDocument(), ComXmlNode(doc));
  ComXmlNode survivor;
  {
    ComXmlDocument scoped;
    ASSERT_TRUE(scoped.loadXml(L"<A><B>kept</B></A>"));
    survivor = scoped.selectSingleNode(L"//B");
  }
  EXPECT_EQ(survivor.text(), L"kept");
  ComXmlDocument owner = survivor.ownerDocument();
  EXPECT_EQ(owner.documentElement().nodeName(), L"A");
}

// A deep clone copies the children, a shallow one only the element with its attributes. Both start
// without a parent and share nothing with the source, so changing "n" on the copy leaves the
// original at " 42 ".
TEST_F(ComXmlNodes, CloneIsADetachedCopy) {
  ComXmlNode two = child(L"Two");
  ComXmlNode deep = two.clone(true);
  ComXmlNode shallow = two.clone(false);
  EXPECT_TRUE(deep.parent().isNull());
  EXPECT_EQ(deep.text(), L"two");
  EXPECT_EQ(shallow.text(), L"");
  EXPECT_EQ(shallow.getAttribute(L"n"), L" 42 ");
  // Equality of handles means the same node, not equal content; the copy has the same text and
  // still differs.
  EXPECT_FALSE(deep == two);
  deep.setAttribute(L"n", L"7");
  EXPECT_EQ(two.getAttribute(L"n"), L" 42 ");
  root.appendChild(deep);
  EXPECT_EQ(root.selectNodes(L"Two").length(), 2);
  // Cloning is for nodes below the document; the document node itself refuses it.
  EXPECT_THROW(doc.clone(true), ComError);
}

// Attributes differ from child nodes here. A removed child lives on through its handle, but a
// handle to a removed attribute turns null, and reading it then throws. Copy the value first if it
// is needed after the removal.
TEST_F(ComXmlNodes, RemovedAttributeHandleBecomesNull) {
  ComXmlNode attribute = root.selectSingleNode(L"@b");
  ASSERT_FALSE(attribute.isNull());
  EXPECT_TRUE(root.removeAttribute(L"b"));
  EXPECT_TRUE(attribute.isNull());
  EXPECT_THROW(attribute.text(), ComError);
}

// The codes sort the misuse: `kPointer` for a null handle, `kInvalidArg` for an argument that
// cannot be used at all, and `kFail` for an edit that the shape of the tree forbids.
TEST_F(ComXmlNodes, MisuseThrowsComError) {
  ComXmlNode null;
  auto expectCode = [](auto&& call, ComHresult code, const char* what) {
    try {
      call();
      ADD_FAILURE() << what << " did not throw";
    } catch (const ComError& e) {
      EXPECT_EQ(e.code(), code) << what;
    }
  };
  expectCode([&] { null.nodeName(); }, ComHr::kPointer, "name of null");
  expectCode([&] { null.getAttribute(L"a"); }, ComHr::kPointer, "attribute of null");
  expectCode([&] { null.setAttribute(L"a", L"b"); }, ComHr::kPointer, "set attribute of null");
  expectCode([&] { null.parent(); }, ComHr::kPointer, "parent of null");
  expectCode([&] { null.ownerDocument(); }, ComHr::kPointer, "owner of null");
  expectCode([&] { root.appendChild(null); }, ComHr::kPointer, "append null");
  expectCode([&] { root.removeChild(null); }, ComHr::kPointer, "remove null");
  ComXmlDocument other;
  expectCode([&] { root.appendChild(other.createElement(L"X")); }, ComHr::kInvalidArg,
             "node of another document");
  // The root contains Two, so this edit would make the tree a loop.
  expectCode([&] { child(L"Two").appendChild(root); }, ComHr::kFail, "into own subtree");
  expectCode([&] { doc.appendChild(doc.createElement(L"Second")); }, ComHr::kFail,
             "second document element");
  expectCode([&] { doc.appendChild(doc.createTextNode(L"t")); }, ComHr::kFail, "text at top");
  expectCode([&] { child(L"One").firstChild().appendChild(doc.createElement(L"X")); },
             ComHr::kFail, "child of a text node");
  expectCode([&] { root.appendChild(root.selectSingleNode(L"@a")); }, ComHr::kInvalidArg,
             "attribute as child");
  // The reference node is the text inside Two, a grandchild of the root. `insertBefore` accepts
  // only a direct child as its reference.
  expectCode([&] { root.insertBefore(doc.createElement(L"X"), child(L"Two").firstChild()); },
             ComHr::kInvalidArg, "reference not a child");
  expectCode([&] { doc.createElement(L"1bad"); }, ComHr::kInvalidArg, "bad element name");
  // None of the refused edits changed the children of the root, and nodes created for them stayed
  // outside.
  EXPECT_EQ(childNames(root), L"One Two Three");
  // A null handle answers only whether it is null.
  EXPECT_TRUE(null.isNull());
  EXPECT_TRUE(null == ComXmlNode());
  // Viewing a text node as an element gives a null handle instead of throwing, so the result can
  // be used as a test of the kind.
  EXPECT_TRUE(ComXmlElement(child(L"One").firstChild()).isNull());
  EXPECT_FALSE(child(L"One").asElement().isNull());
}

// Stresses the node store with many live, removed and dropped nodes at once. Each element carries
// its number in the attribute and again in the text below, so a node mixed up with another or
// freed too early shows up as a wrong number.
TEST(ComXmlNodeStore, ManyRemovedNodesHeldByHandlesStayIntactAndCanReturn) {
  ComXmlDocument doc;
  ASSERT_TRUE(doc.loadXml(L"<Root/>"));
  ComXmlNode root = doc.documentElement();
  for (int i = 0; i < 2000; ++i) {
    ComXmlElement part = doc.createElement(L"Part");
    part.setAttribute(L"id", std::to_wstring(i));
    part.appendChild(doc.createElement(L"Desc")).setText(L"d" + std::to_wstring(i));
    root.appendChild(part);
    doc.createElement(L"Dropped");  // detached and released at once
  }
  ComXmlNodeList parts = doc.selectNodes(L"//Part");
  ASSERT_EQ(parts.length(), 2000);
  // The list was filled before the removal and holds the handles that keep the removed elements
  // alive. It still has its entries while the tree is emptied, so iterating and removing together
  // works.
  for (const ComXmlNode& part : parts) ASSERT_TRUE(root.removeChild(part));
  EXPECT_TRUE(root.firstChild().isNull());
  // Every second element goes back, numbers 0 to 1998, which makes 1000. The last one appended is
  // 1998, so the final check finds "d1998". The others remain held by the list only.
  for (long i = 0; i < parts.length(); i += 2) {
    ComXmlNode part = parts.item(i);
    ASSERT_EQ(part.getAttribute(L"id"), std::to_wstring(i));
    ASSERT_EQ(part.selectSingleNode(L"Desc").text(), L"d" + std::to_wstring(i));
    root.appendChild(part);
  }
  EXPECT_EQ(root.selectNodes(L"Part").length(), 1000);
  EXPECT_EQ(root.selectSingleNode(L"Part[end()]/Desc").text(), L"d1998");
}
