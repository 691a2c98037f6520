// What every file of the program starts from: the layer's basic types, visible without their namespace.
#pragma once

#include "platform/base/ansi.h"
#include "platform/base/flags.h"
#include "platform/base/rect.h"
#include "platform/base/types.h"

namespace luma {
using namespace platform;
}
