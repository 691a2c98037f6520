// Structured storage: named streams in a storage, which is held in memory and stored as a compound file.
#pragma once

#include "platform/ole/unknown.h"
#include "platform/system/files.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

class IStream : public IUnknown {
public:
    /// The number of bytes read, which is less than asked for only at the end.
    virtual std::optional<std::size_t> Read(std::span<BYTE> buffer) = 0;
    virtual HRESULT Write(ByteView bytes) = 0;
    /// The new position.
    virtual std::optional<std::int64_t> Seek(std::int64_t offset, SeekOrigin origin) = 0;
    virtual HRESULT SetSize(std::size_t size) = 0;
};

class IStorage : public IUnknown {
public:
    /// Empties a stream that exists. Both are null on failure.
    virtual ComPtr<IStream> CreateStream(const std::string& name) = 0;
    virtual ComPtr<IStream> OpenStream(const std::string& name) = 0;
    virtual std::vector<std::string> StreamNames() = 0;
    virtual CLSID GetClass() = 0;
    virtual HRESULT SetClass(const CLSID& id) = 0;
    virtual HRESULT CopyTo(IStorage& target) = 0;
    /// Writes a storage that has a file to that file.
    virtual HRESULT Commit() = 0;
};

ComPtr<IStream> CreateMemoryStream(Bytes contents = {});
/// All of the stream, from its start.
std::optional<Bytes> ReadWholeStream(IStream& stream);

ComPtr<IStorage> CreateMemoryStorage();
/// An empty storage whose Commit writes the compound file `path`.
ComPtr<IStorage> StgCreateDocfile(const std::string& path);
/// Null when the file is missing or damaged.
ComPtr<IStorage> StgOpenStorage(const std::string& path);

/// A storage as the bytes of a compound file, and back.
std::optional<Bytes> StorageToBytes(IStorage& storage);
ComPtr<IStorage> StorageFromBytes(ByteView bytes);

/// Notes the clipboard format of the storage's data and the name that users know its class by.
HRESULT WriteFmtUserTypeStg(IStorage& storage, UINT format, const std::string& userType);

} // namespace platform
