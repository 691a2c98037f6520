// Where the small records lie inside the large ones, for either direction of the codec.
#pragma once

#include "files/shapes/attributes.h"
#include "layout/template/grid_types.h"
#include "platform/base/bytes.h"

namespace luma {

using platform::BYTE, platform::ByteView, platform::Bytes, platform::RecordDecoder, platform::RecordEncoder,
    platform::WORD;

template <class Codec> void MapGridPos(Codec& at, std::size_t offset, GridPos& position) {
    at(offset + 0, position.col);
    at(offset + 2, position.row);
    at.U16(offset + 4, position.fx);
    at.U16(offset + 6, position.fy);
}

template <class Codec> void MapSnapType(Codec& at, std::size_t offset, SnapType& snap) {
    WORD word = snap.ToWord();
    at(offset, word);
    snap = SnapType::FromWord(word);
}

template <class Codec> void MapEffect(Codec& at, std::size_t offset, Effect& effect) {
    BYTE byte = effect.ToByte();
    at(offset, byte);
    effect = Effect::FromByte(byte);
}

template <class Codec> void MapStroke(Codec& at, std::size_t offset, Stroke& stroke) {
    at(offset + 0, stroke.color);
    at(offset + 4, stroke.style);
    at(offset + 6, stroke.width);
}

template <class Codec> void MapLineEnd(Codec& at, std::size_t offset, LineEnd& end) {
    at(offset + 0, end.shape);
    at(offset + 1, end.size);
}

/// Fills `record` from `bytes` through `map`, and keeps the bytes for their reserved parts.
template <class Record, class Map> void DecodeRecord(ByteView bytes, Record& record, Map map) {
    record.stored = {};
    std::ranges::copy(bytes.first(std::min(bytes.size(), record.stored.size())), record.stored.begin());
    RecordDecoder decoder(record.stored);
    map(decoder, record);
}

/// The record's reserved bytes with its fields written over them. The copy is what lets one table serve both ways.
template <class Record, class Map> Bytes EncodeRecord(Record record, Map map) {
    Bytes bytes(record.stored.begin(), record.stored.end());
    RecordEncoder encoder(bytes);
    map(encoder, record);
    return bytes;
}

/// Bytes that held a pointer, a handle or a passing state: written as zeros and never read.
template <class Codec> void MapRunTime(Codec& at, std::size_t offset, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        BYTE zero = 0;
        at(offset + i, zero);
    }
}

} // namespace luma
