// The reference that a shape keeps to its definition.
#pragma once

#include "platform/base/types.h"

#include <string>

namespace luma {

using platform::WORD;

struct ShapeKey {
    WORD id = 0; ///< 0 for a text object, which has no definition.
    WORD revision = 0;
    WORD variant = 0;
    WORD reserved = 0;
    std::string keyName; ///< The palette that the definition came from; at most 12 bytes are stored.

    /// The reserved word is never compared.
    friend bool operator==(const ShapeKey& a, const ShapeKey& b) {
        return a.id == b.id && a.revision == b.revision && a.variant == b.variant && a.keyName == b.keyName;
    }
};

inline constexpr std::size_t kShapeKeySize = 21;

template <class Codec> void MapShapeKey(Codec& at, std::size_t offset, ShapeKey& key) {
    at(offset + 0, key.id);
    at(offset + 2, key.revision);
    at(offset + 4, key.variant);
    at(offset + 6, key.reserved);
    at.Text(offset + 8, 13, key.keyName);
}

} // namespace luma
