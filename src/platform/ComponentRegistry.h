// The component registry: our own small layer where the program created
// outside components by their class id or ProgID. A component is a C++ class
// that implements one or more interfaces of ours (each derived from
// IComponent); it is registered under its class id (the braces form,
// "{86FB0F25-B0EA-441D-B2F1-D18326867541}") and, when it has one, a ProgID
// ("XELDBokslut.Application"), with a factory that makes a new instance for
// every creation. Nothing survives between creations unless the component
// itself keeps it.
//
// The program's main() registers the real components (InstallImport and its
// kin); tests register fakes with CComponentRegistration, which puts back what
// it replaced. Names are matched without regard to letter case.
//
// Failures are reported with the status codes the callers know and show as
// "%x: %s" with GetSystemErrorText (foundation/env/EnvFunctions.h):
// REGDB_E_CLASSNOTREG when nothing is registered under the name,
// E_NOINTERFACE when the instance lacks the interface asked for; a call
// through the empty pointer that leaves is reported as E_POINTER.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/CString.h"

using HRESULT = int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// The base of every interface a component implements; an instance is owned by
// the one who created it and deleted through this base.
class IComponent {
public:
    virtual ~IComponent() = default;
};

// Makes a new instance; null when it cannot (reported as E_FAIL).
using ComponentFactory = std::function<std::unique_ptr<IComponent>()>;

// Whether the text is a class id in the braces form: "{", 8, 4, 4, 4 and 12
// hexadecimal digits joined by "-", "}".
bool IsComponentClassId(const CString& text);

// Whether a component that lives outside the program (a library loaded at
// the first creation) can be had now.
using ComponentPresence = std::function<bool()>;

// Registers the factory under the class id and the ProgID (empty: none). A
// registration of the same class id or ProgID is replaced. A class id that
// is not in the braces form registers nothing and answers false. With a
// presence test, a creation while it answers false is reported as
// REGDB_E_CLASSNOTREG, as for a component not registered at all.
bool RegisterComponent(const CString& classId, const CString& progId, ComponentFactory factory,
                       ComponentPresence presence = {});
// Removes the registration found under the class id or ProgID; false when
// there is none.
bool UnregisterComponent(const CString& classIdOrProgId);
// Whether anything is registered under the name.
bool IsComponentRegistered(const CString& classIdOrProgId);

// Makes a new instance of the component registered under the class id or
// ProgID: S_OK and the instance, or REGDB_E_CLASSNOTREG (nothing registered)
// or E_FAIL (the factory made none) and an empty pointer.
HRESULT CreateComponentInstance(const CString& classIdOrProgId, std::unique_ptr<IComponent>& instance);

// Makes a new instance and asks it for the interface: S_OK and the pointer,
// or the failing code and an empty pointer (E_NOINTERFACE when the instance
// does not implement the interface; the instance is then deleted).
template <class Interface>
HRESULT CreateComponent(const CString& classIdOrProgId, std::unique_ptr<Interface>& pointer) {
    pointer.reset();
    std::unique_ptr<IComponent> instance;
    const HRESULT hr = CreateComponentInstance(classIdOrProgId, instance);
    if (FAILED(hr)) return hr;
    Interface* asked = dynamic_cast<Interface*>(instance.get());
    if (!asked) return E_NOINTERFACE;
    instance.release();
    pointer.reset(asked);
    return S_OK;
}

// A registration for the life of the object (tests put their fakes in this
// way): what was registered under the class id or the ProgID before is put
// back when the object goes.
class CComponentRegistration {
public:
    CComponentRegistration(const CString& classId, const CString& progId, ComponentFactory factory);
    ~CComponentRegistration();
    CComponentRegistration(const CComponentRegistration&) = delete;
    CComponentRegistration& operator=(const CComponentRegistration&) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> m_saved;
};
