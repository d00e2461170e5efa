// PnProtocolExtensionManager.h — base of the objects that attach a protocol extension to a class.
#pragma once
#include <string>

#include "ox/OxRxClass.h"
#include "pnv/PnManagedClassName.h"

// Made during static initialization with a group name and kept by the base module under
// it; the base module calls add when the group's name is registered and remove at shut-down.
class PnProtocolExtensionManager {
public:
  explicit PnProtocolExtensionManager(const wchar_t* groupName);
  virtual ~PnProtocolExtensionManager();
  PnProtocolExtensionManager(const PnProtocolExtensionManager&) = delete;
  PnProtocolExtensionManager& operator=(const PnProtocolExtensionManager&) = delete;

  const std::wstring& groupName() const { return m_groupName; }
  // The host class the extension is attached to, and the extension's own class.
  virtual std::wstring hostClassName() const = 0;
  virtual std::wstring implementationClassName() const = 0;
  virtual void add() = 0;
  virtual void remove() = 0;
  virtual bool isAttached() const = 0;

private:
  std::wstring m_groupName;
};

// How the implementation object of a protocol extension is made: default construction,
// unless the implementation's owner provides another way (which may answer null when it
// cannot make one).
template <class I>
struct PnProtocolExtensionFactory {
  static I* create() { return new I; }
};

// Attaches a new I to host class H under protocol class P. A manager attaches one object
// at most; when either class or the object is missing it frees the object and stays
// detached, so a later add may try again. Once attached, the host class owns the object.
template <class P, class I, class H>
class PnProtocolExtensionManagerT : public PnProtocolExtensionManager {
public:
  explicit PnProtocolExtensionManagerT(const wchar_t* groupName) : PnProtocolExtensionManager(groupName) {}
  ~PnProtocolExtensionManagerT() override = default;

  std::wstring hostClassName() const override { return pnManagedClassName<H>(); }
  std::wstring implementationClassName() const override { return pnManagedClassName<I>(); }

  void add() override {
    if (m_attached) return;
    auto* impl = PnProtocolExtensionFactory<I>::create();
    OxRxClass* host = H::desc();
    OxRxClass* protocol = P::desc();
    if (impl == nullptr || host == nullptr || protocol == nullptr) {
      delete impl;
      return;
    }
    // An object another party attached under the protocol comes back to us: drop it.
    delete host->addX(protocol, impl);
    m_attached = true;
  }

  void remove() override {
    if (!m_attached) return;
    OxRxClass* host = H::desc();
    OxRxClass* protocol = P::desc();
    if (host == nullptr || protocol == nullptr) return;
    delete host->delX(protocol);
    m_attached = false;
  }

  bool isAttached() const override { return m_attached; }

private:
  bool m_attached = false;
};
