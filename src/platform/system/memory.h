// Memory blocks behind handles, for data that crosses to the clipboard, OLE or a library's caller.
#pragma once

#include "platform/base/types.h"

namespace platform {

// Every block is moveable and starts zeroed, whatever the flags say.
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GMEM_MODIFY = 0x0080;
inline constexpr UINT GMEM_DISCARDABLE = 0x0100;
inline constexpr UINT GMEM_DISCARDED = 0x4000;
inline constexpr UINT GMEM_LOCKCOUNT = 0x00FF;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

/// A block of no bytes is a discarded one. Null when the size is absurd or the handles have run out.
HGLOBAL GlobalAlloc(UINT flags, std::size_t size);
/// A new block holding a copy of `bytes`.
HGLOBAL GlobalAlloc(ByteView bytes);
/// Resizes the block, which may move it; size 0 discards an unlocked one. With GMEM_MODIFY only the flags change.
/// Answers the same handle, or null, leaving the block as it was.
HGLOBAL GlobalReAlloc(HGLOBAL block, std::size_t size, UINT flags);
bool GlobalFree(HGLOBAL block);

/// Null for a stale handle or a discarded block.
void* GlobalLock(HGLOBAL block);
/// Whether the block is still locked.
bool GlobalUnlock(HGLOBAL block);
/// Exactly the size that was asked for.
std::size_t GlobalSize(HGLOBAL block);
/// The lock count, GMEM_DISCARDABLE and GMEM_DISCARDED.
UINT GlobalFlags(HGLOBAL block);
/// The block's bytes, without locking; good until it is resized or freed.
std::span<BYTE> GlobalBytes(HGLOBAL block);

/// How many blocks exist, for finding leaks.
std::size_t GlobalBlockCount();

} // namespace platform
