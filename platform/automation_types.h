#pragma once
// The automation names both sides use: class identifiers, dispatch identifiers, argument types, statuses.
#include <cstdint>
#include <string>

#include "platform/types.h"

struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
typedef GUID CLSID;
typedef const GUID& REFCLSID;

// The registry form: {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, upper-case hexadecimal.
std::string GuidToText(REFCLSID guid);

typedef long DISPID;
typedef unsigned short VARTYPE;
typedef long HRESULT;
typedef HRESULT SCODE;

constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_BSTR = 8;
// Parameter lists are strings of argument types, one byte each.
#define VTS_BSTR "\x08"

constexpr WORD DISPATCH_METHOD = 1;

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000E);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154);
constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = static_cast<HRESULT>(0x80080005);
constexpr HRESULT RPC_E_DISCONNECTED = static_cast<HRESULT>(0x80010108);

// A system error code (ERROR_FILE_NOT_FOUND, ...) as a status.
constexpr HRESULT HRESULT_FROM_WIN32(LONG error) {
    return error <= 0 ? HRESULT(error) : static_cast<HRESULT>((uint32_t(error) & 0xFFFF) | 0x80070000u);
}
