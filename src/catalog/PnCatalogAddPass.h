// PnCatalogAddPass.h — what a pass adding many families to one catalog document keeps between them.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "com/ComXmlNode.h"
#include "ev/EvRmCString.h"

// A regeneration adds every family of a catalog to one document. Looking each family's
// chapters up among the children of their parents would walk every entry already added
// under them, and checking each family's folders against the catalog folder would resolve
// the same folders again and again. The pass keeps here the chapters it met (by the
// parent's node and the chapter's name), the catalog folder's canonical form, the folders
// found inside it and the chapter folders it has seen in place. It holds only what the pass put in; a pass that
// takes chapters out of the document forgets them (forgetChapters).
class PnCatalogAddPass {
public:
  // The chapter of the name under the parent, or null when the pass has not met it.
  ComXmlNode findChapter(const ComXmlNode& parent, const EvRmCString& name) const;
  void addChapter(const ComXmlNode& parent, const EvRmCString& name, const ComXmlNode& chapter);
  void forgetChapters() {
    m_chapters.clear();
    m_madeChapters.clear();
    m_listedChapters.clear();
    m_listedParents.clear();
  }
  // The chapters a parent held when the pass first looked among its children, by each of
  // their own texts (UTF-8, the first chapter of a text in document order): a pass lists a
  // parent's chapters once instead of walking its children, entries and all, for each new
  // chapter name.
  bool hasListedChapters(const ComXmlNode& parent) const { return m_listedParents.count(identityOf(parent)) > 0; }
  void listChapter(const ComXmlNode& parent, std::string_view text, const ComXmlNode& chapter);
  void setChaptersListed(const ComXmlNode& parent) { m_listedParents.insert(identityOf(parent)); }
  ComXmlNode findListedChapter(const ComXmlNode& parent, std::string_view text) const;
  // Chapters the pass made hold only the entries it added to them, so an entry of an id
  // the pass did not add there needs no search. False only for such a chapter and id.
  void addMadeChapter(const ComXmlNode& chapter);
  bool mayHoldPart(const ComXmlNode& chapter, const EvRmCString& id) const;
  void addPart(const ComXmlNode& chapter, const EvRmCString& id);

  // Whether the file lies strictly inside the catalog folder, links resolved, as
  // winPathIsInside answers: a file that is no link in a folder already found inside is
  // inside without resolving its path again.
  bool isInside(const EvRmCString& file, const EvRmCString& catalogFolder);
  // For a pass whose files come from a listing that showed none of them as a link: their
  // folders are still resolved, the files are not looked at for links again.
  void setFilesAreNoLinks(bool on) { m_filesAreNoLinks = on; }
  // Chapter folders found or made in this pass.
  bool isFolderKnown(const EvRmCString& folder) const { return m_folders.count(folder) > 0; }
  void addFolder(const EvRmCString& folder) { m_folders.insert(folder); }

  // The schema under the rules, which a pass only adds to (it never removes an entry, a
  // set or a value): what was found there once stays the first of its kind and name, and
  // what is present stays present. So each family's additions look up what the pass met
  // instead of searching the rules again.
  // Schema elements (sets, domain and type entries) by parent and name; null when not met.
  ComXmlNode findSchemaNode(const ComXmlNode& parent, const EvRmCString& name) const;
  void addSchemaNode(const ComXmlNode& parent, const EvRmCString& name, const ComXmlNode& node);
  // Texts known present below a schema element as values of a kind (subtypes and
  // connection types of a type entry).
  bool isValueKnown(const ComXmlNode& parent, const wchar_t* kind, const EvRmCString& text) const;
  void addKnownValue(const ComXmlNode& parent, const wchar_t* kind, const EvRmCString& text);
  // The UTF-8 texts of a set's value elements of one name, as gathered from the set the
  // first time the pass reads it (null before) and kept up to date by the pass's additions.
  using SetTexts = std::unordered_set<std::string>;
  SetTexts* findSetTexts(const ComXmlNode& set, std::string_view valueName);
  SetTexts& addSetTexts(const ComXmlNode& set, std::string_view valueName);

private:
  // A node's identity and a text, looked up with a view of the text (no copy, no
  // number printed for the node).
  template <typename Char>
  struct Key {
    const void* node;
    std::basic_string<Char> text;
  };
  template <typename Char>
  struct KeyView {
    const void* node;
    std::basic_string_view<Char> text;
  };
  struct KeyHash {
    using is_transparent = void;
    template <typename Char>
    std::size_t operator()(const KeyView<Char>& key) const {
      return std::hash<const void*>{}(key.node) ^ (std::hash<std::basic_string_view<Char>>{}(key.text) * 31);
    }
    template <typename Char>
    std::size_t operator()(const Key<Char>& key) const {
      return (*this)(KeyView<Char>{key.node, key.text});
    }
  };
  struct KeyEqual {
    using is_transparent = void;
    template <typename Char>
    static KeyView<Char> view(const Key<Char>& key) { return {key.node, key.text}; }
    template <typename Char>
    static KeyView<Char> view(const KeyView<Char>& key) { return key; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return view(a).node == view(b).node && view(a).text == view(b).text;
    }
  };
  template <typename Char, typename Value>
  using KeyMap = std::unordered_map<Key<Char>, Value, KeyHash, KeyEqual>;
  static const void* identityOf(const ComXmlNode& node) { return node.view().identity(); }

  KeyMap<wchar_t, ComXmlNode> m_chapters;
  KeyMap<char, ComXmlNode> m_listedChapters;
  std::unordered_set<const void*> m_listedParents;
  // By chapter made in the pass, the part ids added under it.
  std::unordered_map<const void*, std::unordered_set<std::wstring>> m_madeChapters;
  KeyMap<wchar_t, ComXmlNode> m_schemaNodes;
  // By kind, the (parent, text) pairs known present.
  std::unordered_map<std::wstring, std::unordered_set<Key<wchar_t>, KeyHash, KeyEqual>> m_knownValues;
  KeyMap<char, SetTexts> m_setTexts;
  std::unordered_set<std::wstring> m_folders;
  std::unordered_set<std::wstring> m_insideFolders;
  std::wstring m_catalogFolder;
  std::wstring m_canonicalFolder;
  bool m_filesAreNoLinks = false;
};
