/*
 * Ties Windows handles and device context selections to scope. UniqueHandle is move-only and
 * carries its release function in its type, so each alias closes its handle the right way. Null
 * stands for no handle, so INVALID_HANDLE_VALUE must be sorted out before wrapping. A Selection
 * should be declared after the context and the object it uses: it then goes first and puts the
 * previous object back, since a GDI object must not be deleted while selected.
 */
#pragma once

#include <windows.h>

#include <utility>

// Owners of the handles the windows make: each releases its handle when it
// goes, on every path.
namespace sunrise::win32 {

template <typename Handle, auto release>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  ~UniqueHandle() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  // The new handle must not be the one already held, because the old one is released first.
  void reset(Handle handle = nullptr) {
    if (handle_ != nullptr) release(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = nullptr;
};

inline void deleteGdiObject(HGDIOBJ object) { DeleteObject(object); }
inline void closeKernelHandle(HANDLE handle) { CloseHandle(handle); }
inline void deleteMemoryDc(HDC dc) { DeleteDC(dc); }

using UniqueFont = UniqueHandle<HFONT, deleteGdiObject>;
using UniqueBitmap = UniqueHandle<HBITMAP, deleteGdiObject>;
using UniqueBrush = UniqueHandle<HBRUSH, deleteGdiObject>;
using UniqueMemoryDc = UniqueHandle<HDC, deleteMemoryDc>;
using UniqueKernelHandle = UniqueHandle<HANDLE, closeKernelHandle>;

// Selects an object into a device context for the owner's life.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  ~Selection() { SelectObject(dc_, previous_); }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace sunrise::win32
