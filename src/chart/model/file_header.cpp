// Giving a new file its header.
#include "chart/model/file_header.h"

namespace luma {

// Stamps a header with its signature, format and product version, and clears the saved and locked
// marks, so that a reused header starts afresh.
void BuildFileHeader(FileHeader& header, FileKind fileKind, TemplateKind chartKind) {
    header.signature = FileHeader::kSignature;
    header.signaturePad = 0;
    header.version = FormatVersion::Current;
    header.chartKind = chartKind;
    header.productMajor = kProductMajor;
    header.productMinor = 0;
    header.fileKind = fileKind;
    header.saved = false;
    header.locked = false;
}

} // namespace luma
