#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace sunrise::win32 {

// A dialog template in memory: DLGTEMPLATE, then its items, each aligned
// to a DWORD, with their texts in UTF-16.
class DialogTemplate {
 public:
  void word(std::uint16_t w) { data_.push_back(w); }
  void dword(std::uint32_t d) {
    word(static_cast<std::uint16_t>(d & 0xFFFF));
    word(static_cast<std::uint16_t>(d >> 16));
  }
  void text(std::wstring_view t) {
    for (wchar_t c : t) word(static_cast<std::uint16_t>(c));
    word(0);
  }
  // The box itself: modal, centred, with a caption and the system menu,
  // items controls in a client of cx × cy dialog units, and the system's
  // message font. Written first, before the items.
  void box(std::uint16_t items, short cx, short cy, std::wstring_view title) {
    dword(DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    dword(0);
    word(items);
    word(0);
    word(0);
    word(static_cast<std::uint16_t>(cx));
    word(static_cast<std::uint16_t>(cy));
    word(0);  // no menu
    word(0);  // the standard class
    text(title);
    word(9);
    text(L"Segoe UI");
  }
  void align() {
    if (data_.size() % 2 != 0) word(0);
  }
  void item(std::uint32_t style, short x, short y, short cx, short cy, int id, std::uint16_t kind,
            std::wstring_view caption) {
    align();
    dword(style | WS_CHILD | WS_VISIBLE);
    dword(0);
    for (short v : {x, y, cx, cy}) word(static_cast<std::uint16_t>(v));
    word(static_cast<std::uint16_t>(id));
    word(0xFFFF);
    word(kind);  // 0x80 button, 0x81 edit, 0x82 static
    text(caption);
    word(0);  // no creation data
  }
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(data_.data()); }

 private:
  std::vector<std::uint16_t> data_;
};

}  // namespace sunrise::win32
