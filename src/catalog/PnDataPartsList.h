// PnDataPartsList.h — an owning list of catalog hits in insertion order.
#pragma once
#include <memory>
#include <vector>

#include "ev/EvRmCString.h"

class PnDataPartLookup;

// The list a catalog search or folder scan fills. It owns its hits: removing one or
// destroying the list deletes them. A bad index raises the invalid-argument exception
// and leaves the list as it was.
class PnDataPartsList {
public:
  PnDataPartsList();
  PnDataPartsList(const PnDataPartsList&) = delete;
  PnDataPartsList& operator=(const PnDataPartsList&) = delete;
  virtual ~PnDataPartsList();

  // Takes ownership; a null hit is ignored.
  void add(PnDataPartLookup* hit);
  int getCount() const { return static_cast<int>(m_hits.size()); }
  PnDataPartLookup* getAt(int index) const;
  void removeAt(int index);
  void removeAll();
  // The first hit whose name equals `name` exactly (case counts).
  bool findByName(const EvRmCString& name, PnDataPartLookup*& hit) const;

private:
  std::size_t checked(int index) const;

  std::vector<std::unique_ptr<PnDataPartLookup>> m_hits;
};
