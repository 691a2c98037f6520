// How the id of a button or menu item leads to its strings.
#pragma once

#include "platform/base/types.h"

namespace luma {

using platform::StringId;

constexpr StringId PromptOfButton(int id) {
    return StringId(id + 800);
}

constexpr StringId TooltipOfButton(int id) {
    return StringId(id + 10800);
}

constexpr StringId PromptOfMenuItem(int id) {
    return StringId(id - 1000);
}

} // namespace luma
