// OxReactorList.h — telling a list of reactors that may change while they are told.
#pragma once
#include <algorithm>
#include <vector>

// Calls `fn` on each reactor of `list` that is still attached when its turn
// comes: a reactor may detach itself or others while it is told.
template <class Reactor, class Fn>
void oxForEachAttached(const std::vector<Reactor*>& list, Fn fn) {
  if (list.empty()) return;
  const std::vector<Reactor*> snapshot = list;
  for (Reactor* r : snapshot)
    if (std::find(list.begin(), list.end(), r) != list.end()) fn(r);
}

// Adds `reactor` once; null is ignored.
template <class Reactor>
void oxAttachOnce(std::vector<Reactor*>& list, Reactor* reactor) {
  if (reactor != nullptr && std::find(list.begin(), list.end(), reactor) == list.end()) list.push_back(reactor);
}

template <class Reactor>
void oxDetach(std::vector<Reactor*>& list, Reactor* reactor) {
  list.erase(std::remove(list.begin(), list.end(), reactor), list.end());
}
