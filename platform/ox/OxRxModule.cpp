// OxRxModule.cpp — loading a module library: open, handshake, load message; and unloading it.
#include "ox/OxRxModule.h"

#include <dlfcn.h>

#include "win/WinText.h"

namespace {

// Brings a module library into the process and talks to it through its entry point. load() opens
// the library, finds its two exported functions, compares API versions and only then sends the
// load message; sendMessage() and unload() use the entry point kept from there. The destructor
// unloads a module that is still open, so dropping the unique_ptr is enough. Reading dlerror()
// clears it, so its text is fetched once per failure.
std::wstring lastDlError() {
  const char* text = ::dlerror();
  return text ? winFromUtf8(text) : std::wstring(L"unknown error");
}

}  // namespace

std::unique_ptr<OxRxModule> OxRxModule::load(const std::filesystem::path& path, std::wstring& error) {
  error.clear();
  // Only an absolute path: a bare name would be resolved through the search path.
  if (!path.is_absolute()) {
    error = L"module path is not absolute: " + path.wstring();
    return nullptr;
  }
  std::unique_ptr<OxRxModule> module(new OxRxModule);
  module->m_path = path;
  // RTLD_NOW makes unresolved symbols fail here rather than at a later call; RTLD_LOCAL keeps the
  // module's symbols from resolving those of libraries loaded later.
  module->m_handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module->m_handle == nullptr) {
    error = L"cannot open " + path.wstring() + L": " + lastDlError();
    return nullptr;
  }
  auto version = reinterpret_cast<OxRxGetApiVersionFn>(::dlsym(module->m_handle, "oxrxGetApiVersion"));
  module->m_entry = reinterpret_cast<OxRxEntryPointFn>(::dlsym(module->m_handle, "oxrxEntryPoint"));
  if (version == nullptr || module->m_entry == nullptr) {
    error = L"not a module (no oxrxGetApiVersion or oxrxEntryPoint): " + path.wstring();
    ::dlclose(module->m_handle);
    // A null handle makes the destructor skip unload(), which would otherwise call the entry point
    // and close the library again.
    module->m_handle = nullptr;
    return nullptr;
  }
  module->m_apiAnswer = version(OxRx::kHostApiVersion);
  // Only the major part has to match; the whole answer stays readable through apiVersionAnswer().
  if (OxRx::apiVersionMajor(module->m_apiAnswer) != OxRx::kApiVersionMajor) {
    error = L"module speaks another API version: " + path.wstring();
    ::dlclose(module->m_handle);
    module->m_handle = nullptr;
    return nullptr;
  }
  if (module->m_entry(OxRx::kLoadAppMsg, module.get()) != OxRx::kRetOk) {
    error = L"module refused to load: " + path.wstring();
    ::dlclose(module->m_handle);
    module->m_handle = nullptr;
    return nullptr;
  }
  return module;
}

OxRxModule::~OxRxModule() {
  if (m_handle != nullptr) unload();
}

int OxRxModule::unload() {
  if (m_handle == nullptr) return OxRx::kRetOk;
  // The message must precede dlclose(), since the entry point's code lies in the library. The
  // library is closed whatever code comes back.
  const int code = m_entry(OxRx::kUnloadAppMsg, this);
  ::dlclose(m_handle);
  m_handle = nullptr;
  // From here sendMessage() answers kRetError and instanceHandle() null instead of using an
  // unmapped address.
  m_entry = nullptr;
  return code;
}

void* OxRxModule::instanceHandle() const {
  Dl_info info{};
  if (m_entry == nullptr || ::dladdr(reinterpret_cast<void*>(m_entry), &info) == 0) return nullptr;
  return info.dli_fbase;
}

int OxRxModule::sendMessage(OxRx::AppMsgCode message, void* packet) {
  if (m_entry == nullptr) return OxRx::kRetError;
  return m_entry(message, packet);
}
