// What all embedding interfaces share: result codes, class identifiers, reference counting and interface queries.
#pragma once

#include "platform/base/types.h"

#include <array>
#include <utility>

namespace platform {

enum HRESULT : DWORD {
    S_OK = 0,
    S_FALSE = 1,
    OLE_S_USEREG = 0x00040000,
    DATA_S_SAMEFORMATETC = 0x00040130,
    OLEOBJ_S_INVALIDVERB = 0x00040180,
    E_NOTIMPL = 0x80000001,
    E_OUTOFMEMORY = 0x80000002,
    E_INVALIDARG = 0x80000003,
    E_NOINTERFACE = 0x80000004,
    E_FAIL = 0x80000008,
    E_UNEXPECTED = 0x8000FFFF,
    STG_E_FILENOTFOUND = 0x80030002,
    STG_E_INVALIDPOINTER = 0x80030009,
    STG_E_WRITEFAULT = 0x8003001D,
    STG_E_READFAULT = 0x8003001E,
    OLE_E_NOCONNECTION = 0x80040004,
    OLE_E_PROMPTSAVECANCELLED = 0x8004000C,
    DV_E_FORMATETC = 0x80040064,
    CLASS_E_NOAGGREGATION = 0x80040110,
    REGDB_E_CLASSNOTREG = 0x80040154,
    INPLACE_E_NOTOOLSPACE = 0x800401A1,
    CO_E_OBJNOTCONNECTED = 0x800401FD,
};

constexpr bool Failed(HRESULT result) {
    return (result & 0x80000000) != 0;
}
constexpr bool Succeeded(HRESULT result) {
    return !Failed(result);
}

/// In the byte order in which it is stored.
using CLSID = std::array<BYTE, 16>;

enum class IID {
    Unknown,
    ClassFactory,
    Persist,
    PersistStorage,
    PersistFile,
    DataObject,
    OleObject,
    OleWindow,
    OleInPlaceObject,
    OleInPlaceActiveObject,
    OleInPlaceSite,
    OleClientSite,
};

class IUnknown;

/// Holds one reference to an object.
template <class T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(T* object) : m_object(object) {
        if (m_object) m_object->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.m_object) {}
    template <class U> ComPtr(const ComPtr<U>& other) : ComPtr(other.Get()) {}
    ComPtr& operator=(ComPtr other) {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~ComPtr() {
        if (m_object) m_object->Release();
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};

class IUnknown {
public:
    static constexpr IID kId = IID::Unknown;

    /// Null when the object has no such interface. Query does the cast.
    virtual ComPtr<IUnknown> QueryInterface(IID id) = 0;
    /// Both return the new count.
    virtual DWORD AddRef() = 0;
    virtual DWORD Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

template <class Interface> ComPtr<Interface> Query(IUnknown& object) {
    const ComPtr<IUnknown> found = object.QueryInterface(Interface::kId);
    return static_cast<Interface*>(found.Get());
}

/// The base of an object that has one interface, is made with `new` and frees itself at its last release.
template <class Interface> class RefCounted : public Interface {
public:
    ComPtr<IUnknown> QueryInterface(IID id) override {
        return id == IID::Unknown || id == Interface::kId ? this : nullptr;
    }
    DWORD AddRef() override { return ++m_references; }
    DWORD Release() override {
        const DWORD left = --m_references;
        if (left == 0) delete this;
        return left;
    }

private:
    DWORD m_references = 0;
};

} // namespace platform
