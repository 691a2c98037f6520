// The stored form of one chart object, without the records of its texts, link, launch, points or picture.
#pragma once

#include "chart/model/chart_object.h"
#include "chart/model/file_header.h"

namespace luma {

using platform::ByteView, platform::Bytes;

/// What an object record says in the places where the object has pointers.
struct ObjectParts {
    bool secondText = false; ///< Each of these four follows the record.
    bool link = false;
    bool launch = false;
    bool picture = false;
    ObjectId ownerLine = kNoObject;
};

Bytes EncodeObject(const ChartObject& object);

/// Replaces all of `object`, leaving it with no points, link, launch, picture or owner line. Nothing is validated or
/// given a default, but the layout of the old format is brought up to date. A short record reads as if zeros followed.
ObjectParts DecodeObject(ByteView record, ObjectFields& object, FormatVersion version = FormatVersion::Current);

} // namespace luma
