// EvAppRegistryKey.h — the registry key the framework keeps for each application.
#pragma once
#include <cstdint>
#include <string>

#include "win/WinRegistry.h"

// The application's key lies under the host's application key in the current-user hive
// ("Software\OxHost\Applications\<application name>"); the host's installation of the
// module creates it. The object opens it on request and closes it when asked or destroyed.
class EvAppRegistryKey {
public:
  explicit EvAppRegistryKey(std::wstring path) : m_path(std::move(path)) {}
  ~EvAppRegistryKey() { close(); }
  EvAppRegistryKey(const EvAppRegistryKey&) = delete;
  EvAppRegistryKey& operator=(const EvAppRegistryKey&) = delete;

  // The path of the key of application `appName`.
  static std::wstring pathFor(const std::wstring& appName);

  const std::wstring& path() const { return m_path; }
  // Opens the key with `access`; false when it does not exist or is already open.
  bool open(std::uint32_t access);
  void close();
  bool isOpen() const { return m_handle != kWinHKeyNull; }
  WinHKey handle() const { return m_handle; }

private:
  std::wstring m_path;
  WinHKey m_handle = kWinHKeyNull;
};

// The resource manager's registry key: a subkey of an application key, opened or
// created, into which values that name display sets are written.
class EvResRegKey {
public:
  EvResRegKey() = default;
  ~EvResRegKey() { close(); }
  EvResRegKey(const EvResRegKey&) = delete;
  EvResRegKey& operator=(const EvResRegKey&) = delete;

  // Opens an existing subkey for reading; false when it does not exist.
  bool open(const EvAppRegistryKey& parent, const std::wstring& subKey);
  // Creates the subkey (or opens it) for writing; false when that is refused.
  bool create(const EvAppRegistryKey& parent, const std::wstring& subKey);
  // Adds `setName` to the list of display sets of value `valueName`: each value is a
  // multi-string naming the sets in the order they were written.
  bool writeSetName(const std::wstring& valueName, const std::wstring& setName);
  void close();
  bool isOpen() const { return m_handle != kWinHKeyNull; }

private:
  WinHKey m_handle = kWinHKeyNull;
};
