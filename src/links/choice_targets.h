// The targets that choice lines carry: the numbers after a reference line's CR, and
// the file name after a bar line's '|'.
#pragma once

#include <cstdint>

#include "rules/choice_lines.h"
#include "store/docid.h"
#include "store/text_buffers.h"

namespace lumo {

using rules::reference_result;
using rules::REF_NO_CR;
using rules::REF_BAD_NUMBER;
using rules::REF_OK;

// Reads the record offset and volume after the first CR of a reference line (the
// line starts with RS and ends at its LF) into a volume docid; and into *landing, when
// given, the line to open the target at: the number after a blank after the volume
// (1 = the target's first line), else 0.
reference_result reference_target(const std::uint8_t* line, docid_t* out, std::uint32_t* landing = nullptr);

// The plain file named after the first '|' of bar line `line`: white space is
// skipped, into the following lines if need be; the name runs to a blank, CR, LF or NUL,
// at most 62 characters. 0 when the line is no bar line.
int bar_target_name(textpos line, char name[63]);

}  // namespace lumo
