/*
 * Provides the registry calls over the per-user store file. A handle carries a key's full path as
 * first stored. The two roots are shared static handles. Opening or creating joins the sub-key to
 * the parent's path and resolves it against the store. Queries read the whole store on each call.
 * Creating and setting go through StoreFile::update under its lock. Every handle from open or
 * create is allocated and must be given to RegCloseKey, which frees it but leaves the roots.
 */
#include "platform/registry.h"

#include <cstring>
#include <string>

#include "platform/registry_store.h"

struct RegistryKeyHandle {
    std::string path;
    bool predefined = false;
};

namespace {

// The handles behind HKEY_CLASSES_ROOT (index 0) and HKEY_CURRENT_USER (index 1); they last the
// whole run and RegCloseKey never frees them.
RegistryKeyHandle gRoots[] = {
    {"HKEY_CURRENT_USER\\Software\\Classes", true},
    {"HKEY_CURRENT_USER", true},
};

// Joins a sub-key to its parent; empty parts and a leading separator are ignored, as the registry does.
bool joinPath(HKEY parent, LPCSTR subKey, std::string& path) {
    if (!parent)
        return false;
    path = parent->path;
    std::string part;
    auto flush = [&] {
        if (!part.empty())
            path += "\\" + part;
        part.clear();
    };
    // Example: parent HKEY_CURRENT_USER with sub-key \Software\\Ostrel gives
    // HKEY_CURRENT_USER\Software\Ostrel; a null or empty sub-key leaves the parent's path as it
    // is.
    for (const char* p = subKey ? subKey : ""; *p; ++p) {
        // A control character anywhere refuses the whole path, which callers report as
        // ERROR_INVALID_HANDLE.
        if (static_cast<unsigned char>(*p) < 0x20)
            return false;
        if (*p == '\\')
            flush();
        else
            part += *p;
    }
    flush();
    return true;
}

}  // namespace

HKEY registryRoot(unsigned which) { return &gRoots[which]; }

LONG RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, REGSAM, PHKEY phkResult) {
    std::string path;
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    if (!joinPath(hKey, lpSubKey, path))
        return ERROR_INVALID_HANDLE;
    // Opening a root with no sub-key hands back the shared root handle itself, so closing it later
    // frees nothing.
    if (path == hKey->path && hKey->predefined) {
        *phkResult = hKey;
        return ERROR_SUCCESS;
    }
    // A key counts as existing when it or any descendant was created; the handle takes the path's
    // spelling as first stored, not as asked.
    const auto storedPath = ostrel::registry::StoreFile().read().existingPath(path);
    if (!storedPath)
        return ERROR_FILE_NOT_FOUND;
    *phkResult = new RegistryKeyHandle{*storedPath, false};
    return ERROR_SUCCESS;
}

LONG RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, LPSTR lpClass, DWORD, REGSAM, LPSECURITY_ATTRIBUTES,
                     PHKEY phkResult, LPDWORD lpdwDisposition) {
    std::string path;
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    if (!joinPath(hKey, lpSubKey, path))
        return ERROR_INVALID_HANDLE;
    if (!ostrel::registry::IsValidKeyPath(path))
        return ERROR_INVALID_PARAMETER;
    bool created = false;
    std::string storedPath = path;
    bool ok = ostrel::registry::StoreFile().update([&](ostrel::registry::Contents& contents) {
        created = contents.create(path, lpClass ? lpClass : "");
        // find cannot be null here, as create has just added the key if it was missing; returning
        // created means an existing key leaves the file unwritten.
        storedPath = contents.find(path)->path;
        return created;
    });
    if (!ok)
        return ERROR_CANTWRITE;
    *phkResult = new RegistryKeyHandle{storedPath, false};
    if (lpdwDisposition)
        *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
    if (!hKey)
        return ERROR_INVALID_HANDLE;
    if (lpData && !lpcbData)
        return ERROR_INVALID_PARAMETER;
    auto contents = ostrel::registry::StoreFile().read();
    const auto* key = contents.find(hKey->path);
    if (!key)
        return ERROR_FILE_NOT_FOUND;
    // Value names are matched lower-cased, so "SaveDir" and "savedir" are one value; a null name
    // is the default value.
    auto it = key->values.find(ostrel::registry::toLower(lpValueName ? lpValueName : ""));
    if (it == key->values.end())
        return ERROR_FILE_NOT_FOUND;
    const auto& value = it->second;
    if (lpType)
        *lpType = value.type;
    DWORD size = static_cast<DWORD>(value.data.size());
    if (!lpcbData)
        return ERROR_SUCCESS;
    // Example: for a 6-byte value, *lpcbData 4 with a buffer gives ERROR_MORE_DATA and sets
    // *lpcbData to 6; with no buffer it gives ERROR_SUCCESS and 6.
    DWORD offered = *lpcbData;
    *lpcbData = size;
    if (!lpData)
        return ERROR_SUCCESS;
    if (offered < size)
        return ERROR_MORE_DATA;
    std::memcpy(lpData, value.data.data(), size);
    return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData) {
    if (!hKey)
        return ERROR_INVALID_HANDLE;
    if (!lpData && cbData)
        return ERROR_INVALID_PARAMETER;
    const std::string name = lpValueName ? lpValueName : "";
    // A null lpData with cbData 0 stores an empty value.
    const std::string data(reinterpret_cast<const char*>(lpData), lpData ? cbData : 0);
    bool ok = ostrel::registry::StoreFile().update([&](ostrel::registry::Contents& contents) {
        // A store started anew after damage has lost the key: setting a value brings it back.
        if (!contents.find(hKey->path))
            contents.create(hKey->path, std::string());
        auto& values = contents.findMutable(hKey->path)->values;
        const std::string lower = ostrel::registry::toLower(name);
        auto existing = values.find(lower);
        if (existing == values.end()) {
            values[lower] = {name, dwType, data};
            return true;
        }
        // The value keeps the name it was first written with; the same value again needs no write.
        if (existing->second.type == dwType && existing->second.data == data)
            return false;
        existing->second.type = dwType;
        existing->second.data = data;
        return true;
    });
    return ok ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegCloseKey(HKEY hKey) {
    if (!hKey)
        return ERROR_INVALID_HANDLE;
    // Every handle that is not a root was allocated by open or create and is freed here, so it
    // must not be used afterwards.
    if (!hKey->predefined)
        delete hKey;
    return ERROR_SUCCESS;
}
