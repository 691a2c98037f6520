// Breaking paragraphs into lines or laying them on a path, and stacking them.
#pragma once

#include "gfxlib/textctl/layout/flow.h"

namespace gfx {

using platform::RECT;

/// Makes the paragraph's lines, places its bullet and sets its bounds. It need not be in `block` yet.
void LayOutParagraph(TextLayoutContext& context, const FlowBlock& block, FlowParagraph& paragraph, bool first);
/// Puts each paragraph from `from` on below the one before it. The block's first stays where it is.
void StackParagraphs(const TextLayoutContext& context, FlowBlock& block, int from);
void LayOutBlock(TextLayoutContext& context, FlowBlock& block);
/// `path` is a list of Beziers.
void LayOutAlongPath(TextLayoutContext& context, FlowBlock& block, std::span<const QorPoint> path);

RECT ParagraphBounds(const TextLayoutContext& context, const FlowBlock& block, const FlowParagraph& paragraph,
                     bool first);
/// The corners of a box that is turned about its top-left one.
Points TurnedCorners(const RECT& box, int angle);

} // namespace gfx
