// PnNetworkPartExtensibleDataMgr.h — adds run-time entries to the extensible vocabularies.
#pragma once
#include "ev/EvRmCString.h"

// Names that the catalog configuration or a drawing uses without a built-in entry get
// dynamic ids, in the order of first registration within the process. Drawings store
// names, never these ids.
class PnNetworkPartExtensibleDataMgr {
public:
  enum class Vocabulary { eContext, ePartType, eSweptShape, eConnectionType };

  // First dynamic ids of the vocabularies.
  static constexpr int kFirstDynamicContextId = 1000;
  static constexpr int kFirstDynamicId = 500;

  virtual ~PnNetworkPartExtensibleDataMgr() = default;

  // Each registers the name under the next dynamic id and answers it; -1, with nothing
  // changed, when the name (without case) or the id is known already.
  static int addContext(const EvRmCString& name, const EvRmCString& displayName);
  static int addPartType(const EvRmCString& name, const EvRmCString& displayName);
  static int addSweptShape(const EvRmCString& name, const EvRmCString& displayName);
  static int addConnectionType(const EvRmCString& name, const EvRmCString& displayName);

  static int getNextId(Vocabulary vocabulary);
  // Starts a vocabulary's counter at `firstId` when its fill runs; a counter already
  // past it (entries were added before the fill) keeps its value.
  static void startCounter(Vocabulary vocabulary, int firstId);

  static constexpr int kRefused = -1;
};
