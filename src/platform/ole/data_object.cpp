// Data objects on the desktop's clipboard, where a stream travels as its bytes and a storage as a compound file.
#include "platform/ole/data_object.h"

#include "platform/windows/clipboard.h"

namespace platform {
namespace {

// Presents the desktop's clipboard as a data object, and puts another object's data on it. The
// clipboard holds only bytes for each format, so storages and streams are flattened on the way in
// and rebuilt on the way out, when the caller's FORMATETC asks for them. DesktopClipboard keeps no
// data: each call looks at the clipboard as it is then.
class DesktopClipboard final : public RefCounted<IDataObject> {
public:
    HRESULT GetData(const FORMATETC& format, STGMEDIUM& medium) override {
        auto bytes = GetClipboardData(format.cfFormat);
        if (!bytes) return DV_E_FORMATETC;
        // The medium is compared whole, not as flags: 8 gives a storage and 4 a stream, while a
        // combination such as 8 + 1 = 9 gets the plain bytes.
        if (format.tymed == TYMED_ISTORAGE)
            medium = {.tymed = TYMED_ISTORAGE, .storage = StorageFromBytes(*bytes)};
        else if (format.tymed == TYMED_ISTREAM)
            medium = {.tymed = TYMED_ISTREAM, .stream = CreateMemoryStream(std::move(*bytes))};
        else
            medium = {.tymed = PlainMediumOf(format.cfFormat), .bytes = std::move(*bytes)};
        // Bytes that do not parse as a compound file leave the storage null.
        return format.tymed == TYMED_ISTORAGE && !medium.storage ? STG_E_READFAULT : S_OK;
    }

    HRESULT GetDataHere(const FORMATETC& format, STGMEDIUM& medium) override {
        STGMEDIUM copy;
        if (!medium.storage || Failed(GetData({format.cfFormat, TYMED_ISTORAGE}, copy))) return DV_E_FORMATETC;
        return copy.storage->CopyTo(*medium.storage);
    }

    HRESULT QueryGetData(const FORMATETC& format) override {
        return IsClipboardFormatAvailable(format.cfFormat) ? S_OK : S_FALSE;
    }

    HRESULT EnumFormatEtc(DWORD direction, std::vector<FORMATETC>& formats) override {
        if (direction != DATADIR_GET) return E_NOTIMPL;
        formats.clear();
        // The clipboard does not tell which bytes were once a storage or a stream, so each format
        // is listed with its plain medium.
        for (const UINT format : EnumClipboardFormats()) formats.push_back({format, PlainMediumOf(format)});
        return S_OK;
    }

private:
    static DWORD PlainMediumOf(UINT format) { return format == CF_METAFILEPICT ? TYMED_MFPICT : TYMED_HGLOBAL; }
};

std::optional<Bytes> FlattenedData(IDataObject& data, const FORMATETC& format) {
    STGMEDIUM medium;
    if (Failed(data.GetData(format, medium))) return std::nullopt;
    // What the medium carries decides the form, not its tymed.
    if (medium.storage) return StorageToBytes(*medium.storage);
    if (medium.stream) return ReadWholeStream(*medium.stream);
    return std::move(medium.bytes);
}

} // namespace

HRESULT OleSetClipboard(IDataObject* data) {
    // All the data is gathered before the clipboard is touched, so an object that fails to deliver
    // a format leaves the old contents in place. A null object gathers nothing, and the clipboard
    // is only emptied.
    std::vector<FORMATETC> formats;
    if (data && Failed(data->EnumFormatEtc(DATADIR_GET, formats))) return E_FAIL;
    std::vector<std::pair<UINT, Bytes>> flattened;
    for (const FORMATETC& format : formats) {
        auto bytes = FlattenedData(*data, format);
        if (!bytes) return E_FAIL;
        flattened.emplace_back(format.cfFormat, std::move(*bytes));
    }

    const ScopedClipboard clipboard({});
    if (!clipboard || !EmptyClipboard()) return E_FAIL;
    for (const auto& [format, bytes] : flattened)
        if (!SetClipboardData(format, bytes)) return E_FAIL;
    return S_OK;
}

ComPtr<IDataObject> OleGetClipboard() {
    return new DesktopClipboard;
}

} // namespace platform
