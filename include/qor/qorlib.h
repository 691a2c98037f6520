/* libqorlib: drawing primitives, symbols and drawing files, text blocks, controls and utilities.
 *
 * Symbol slots and text blocks live in memory blocks, which the Vm calls of qor/qorvm.h reach. Those calls are in
 * libqorplatform, so a program that uses them links it too: -lqorlib -lqorplatform. The CMake targets of
 * find_package(Qor) bring it in by themselves. */
#ifndef QOR_QORLIB_H
#define QOR_QORLIB_H

#include "qor/qorlib/buffers.h"
#include "qor/qorlib/colors.h"
#include "qor/qorlib/contexts.h"
#include "qor/qorlib/controls.h"
#include "qor/qorlib/dialogs.h"
#include "qor/qorlib/drawings.h"
#include "qor/qorlib/files.h"
#include "qor/qorlib/fills.h"
#include "qor/qorlib/fonts.h"
#include "qor/qorlib/format.h"
#include "qor/qorlib/geometry.h"
#include "qor/qorlib/library.h"
#include "qor/qorlib/mapping.h"
#include "qor/qorlib/metafiles.h"
#include "qor/qorlib/pictures.h"
#include "qor/qorlib/placed_text.h"
#include "qor/qorlib/primitives.h"
#include "qor/qorlib/string_editor.h"
#include "qor/qorlib/strings.h"
#include "qor/qorlib/symbol_drawing.h"
#include "qor/qorlib/symbol_slot.h"
#include "qor/qorlib/symbols.h"
#include "qor/qorlib/text_blocks.h"
#include "qor/qorlib/text_editor.h"

#endif
