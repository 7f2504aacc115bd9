#include "page.h"

#include <cstring>
#include <string>

#include "windows_api.h"

// After windows.h, which it needs.
#include <objbase.h>
#include <shellapi.h>

namespace oslink {

namespace {

// The working directory as the system gives it; empty when it cannot be named.
std::wstring working_directory() {
  DWORD size = GetCurrentDirectoryW(0, nullptr);
  if (size == 0) return std::wstring();
  std::wstring directory(size, L'\0');
  DWORD length = GetCurrentDirectoryW(size, &directory[0]);
  if (length == 0 || length >= size) return std::wstring();
  directory.resize(length);
  return directory;
}

std::wstring full_path(const char* file_name) {
  // The name is the program's own fixed ASCII text.
  std::wstring name(file_name, file_name + std::strlen(file_name));
  std::wstring directory = working_directory();
  if (directory.empty()) return name;
  if (directory.back() != L'\\') directory += L'\\';
  return directory + name;
}

}  // namespace

bool open_page(const char* file_name) {
  // The system's own way to open a document, on its full path; never the command
  // processor, which would run a TAVU_hlas.htm.bat or .exe planted beside the page.
  // Some handlers of the verb are COM objects, which want COM set up first.
  HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  HINSTANCE result = ShellExecuteW(nullptr, L"open", full_path(file_name).c_str(), nullptr, nullptr,
                                   SW_SHOWNORMAL);
  if (SUCCEEDED(com)) CoUninitialize();
  // A value above 32 means success; 32 or less is an error code.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

namespace {

// In the ANSI code page, the file names' bytes, as the console shows them; empty when
// the path is empty or cannot be converted.
std::string in_code_page(const std::wstring& path) {
  int size = WideCharToMultiByte(CP_ACP, 0, path.c_str(), static_cast<int>(path.size()), nullptr, 0,
                                 nullptr, nullptr);
  if (size <= 0) return std::string();
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, path.c_str(), static_cast<int>(path.size()), &bytes[0], size,
                      nullptr, nullptr);
  return bytes;
}

}  // namespace

std::string page_path(const char* file_name) {
  std::string bytes = in_code_page(full_path(file_name));
  return bytes.empty() ? std::string(file_name) : bytes;
}

std::string working_directory_name() { return in_code_page(working_directory()); }

}  // namespace oslink
