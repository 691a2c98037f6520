// The part of a template that the user can change, as tagged records of a file, the clipboard or an undo snapshot.
#pragma once

#include "files/streams/stream.h"
#include "layout/template/template.h"

namespace luma {

[[nodiscard]] bool WriteTemplateGrid(StreamHandle stream, const Template& tmpl);

/// `tmpl` must already have its kind's grid and its abHeaderFlags. It is unchanged when the records are missing or
/// hold values that the kind cannot have.
[[nodiscard]] bool ReadTemplateGrid(StreamHandle stream, Template& tmpl);

} // namespace luma
