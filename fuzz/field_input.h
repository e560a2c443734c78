#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "input/fields.h"

// How the fuzz targets read their input: one field text a line, in the
// order of the control numbers; fields past the input's end are empty.
namespace sunrise::fuzzing {

inline FieldTexts fieldTextsOf(std::string_view input) {
  FieldTexts fields;
  std::size_t start = 0;
  for (const FieldRow& field : kFields) {
    if (start > input.size()) {
      fields[field.field] = "";
      continue;
    }
    const std::size_t end = std::min(input.find('\n', start), input.size());
    fields[field.field] = std::string(input.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

// True when every text fits its field, as typed ones do.
inline bool fitsFields(const FieldTexts& fields) {
  for (const FieldRow& field : kFields)
    if (field.maxLength != 0 && fields[field.field].size() > field.maxLength) return false;
  return true;
}

}  // namespace sunrise::fuzzing
