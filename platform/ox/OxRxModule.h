// OxRxModule.h — one module library the host has loaded.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "ox/OxRxAppMessages.h"

// Opens a module library by absolute path, checks its API version and sends it the
// load message; unload() sends the unload message and closes the library. A module
// that fails any step is closed again and reported, never kept half-loaded.
class OxRxModule {
public:
  ~OxRxModule();
  OxRxModule(const OxRxModule&) = delete;
  OxRxModule& operator=(const OxRxModule&) = delete;

  // Null with `error` set when the path is not absolute, the library does not open,
  // lacks an entry point, answers another API version or refuses the load message.
  static std::unique_ptr<OxRxModule> load(const std::filesystem::path& path, std::wstring& error);

  // Sends the unload message and closes the library; answers the entry point's code.
  int unload();
  bool isLoaded() const { return m_handle != nullptr; }
  // Sends any message (a drawing opened) to the module's entry point.
  int sendMessage(OxRx::AppMsgCode message, void* packet);

  const std::filesystem::path& path() const { return m_path; }
  // The module's instance handle: the address its library is mapped at (null when closed).
  void* instanceHandle() const;
  std::uint32_t apiVersionAnswer() const { return m_apiAnswer; }

private:
  OxRxModule() = default;
  std::filesystem::path m_path;
  void* m_handle = nullptr;
  OxRxEntryPointFn m_entry = nullptr;
  std::uint32_t m_apiAnswer = 0;
};
