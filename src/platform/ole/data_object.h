// Data in several formats, and the clipboard seen as such an object.
#pragma once

#include "platform/ole/storage.h"

namespace platform {

inline constexpr DWORD DVASPECT_CONTENT = 1, DVASPECT_ICON = 4;
inline constexpr DWORD TYMED_NULL = 0, TYMED_HGLOBAL = 1, TYMED_ISTREAM = 4, TYMED_ISTORAGE = 8, TYMED_MFPICT = 32;
inline constexpr DWORD DATADIR_GET = 1, DATADIR_SET = 2;

struct FORMATETC {
    UINT cfFormat = 0;
    DWORD tymed = TYMED_HGLOBAL;
    DWORD dwAspect = DVASPECT_CONTENT;
};

/// Owns what it carries. `bytes` serves TYMED_HGLOBAL, and TYMED_MFPICT in the form of PackMetafilePicture.
struct STGMEDIUM {
    DWORD tymed = TYMED_NULL;
    Bytes bytes{};
    ComPtr<IStream> stream{};
    ComPtr<IStorage> storage{};
};

class IMoniker : public IUnknown {
public:
    virtual std::string GetDisplayName() = 0;
};

class IAdviseSink : public IUnknown {
public:
    virtual void OnDataChange(const FORMATETC& format, const STGMEDIUM& medium) = 0;
    virtual void OnRename(IMoniker* moniker) = 0;
    virtual void OnSave() = 0;
    virtual void OnClose() = 0;
};

/// One connection to a sink.
struct STATDATA {
    DWORD connection = 0;
    ComPtr<IAdviseSink> sink{};
    FORMATETC format{};
};

class IDataObject : public IUnknown {
public:
    static constexpr IID kId = IID::DataObject;

    virtual HRESULT GetData(const FORMATETC& format, STGMEDIUM& medium) = 0;
    /// Fills the storage that the medium brings.
    virtual HRESULT GetDataHere(const FORMATETC& format, STGMEDIUM& medium) = 0;
    /// S_OK when the format is offered.
    virtual HRESULT QueryGetData(const FORMATETC& format) = 0;
    virtual HRESULT GetCanonicalFormatEtc(const FORMATETC&) { return DATA_S_SAMEFORMATETC; }
    virtual HRESULT SetData(const FORMATETC&, const STGMEDIUM&) { return E_NOTIMPL; }
    virtual HRESULT EnumFormatEtc(DWORD direction, std::vector<FORMATETC>& formats) = 0;
    virtual HRESULT DAdvise(const FORMATETC&, IAdviseSink&, DWORD& /*connection*/) { return E_FAIL; }
    virtual HRESULT DUnadvise(DWORD /*connection*/) { return E_FAIL; }
    virtual HRESULT EnumDAdvise(std::vector<STATDATA>&) { return E_FAIL; }
};

/// Puts every format of the object on the desktop's clipboard; null empties it.
HRESULT OleSetClipboard(IDataObject* data);
/// Whatever the clipboard holds, from any program. The plain clipboard calls read the same data.
ComPtr<IDataObject> OleGetClipboard();

} // namespace platform
