// Everything that drawing code needs. Metafiles, printers and drivers have headers of their own.
#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/guards.h"
#include "platform/graphics/objects.h"
#include "platform/graphics/text.h"
