// A text's six records, which follow its object in every stored form of a chart.
#pragma once

#include "files/streams/stream.h"
#include "text/model/rich_text_editor.h"

namespace luma {

using platform::HDC;

[[nodiscard]] bool WriteRichTextRecords(const RichTextEditor& editor, StreamHandle stream);

/// Null for damaged records. When `fontSource` holds a table, the text's fonts are checked against it and the text is
/// laid out. To move a text to another table: RemapRunFonts, set its fontSource, RelayoutRichText.
std::unique_ptr<RichTextEditor> ReadRichTextRecords(StreamHandle stream, const HDC* dcSource,
                                                    FontTableSource fontSource);

} // namespace luma
