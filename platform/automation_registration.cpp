/*
 * Writes and reads the registry entries that tie a programmatic identifier to a class identifier
 * and a local server's executable. registerLocalServer builds the five entries and hands them to
 * setClassesValues, which writes them under the user's classes key in one update of the registry
 * store file. findLocalServer follows the same keys back through classesValue, which reads default
 * values through the classes root with the registry API.
 */
#include "platform/automation_registration.h"

#include <cstring>

#include "platform/registry.h"
#include "platform/registry_store.h"

namespace ostrel::automation {

bool setClassesValues(const std::vector<ClassesEntry>& entries) {
    // Registrations are written on every start: a store that already holds them is left untouched.
    return ostrel::registry::StoreFile().update([&](ostrel::registry::Contents& contents) {
        // The update's result is whether any value differed, so entries that already match count
        // as no change.
        bool changed = false;
        for (const auto& entry : entries) {
            const std::string path = "HKEY_CURRENT_USER\\Software\\Classes\\" + entry.keyPath;
            // The default (unnamed) value is stored as REG_SZ with its terminating NUL in the
            // data: a text of "abc" is stored as four bytes.
            const ostrel::registry::Value value{std::string(), REG_SZ, entry.text + '\0'};
            contents.create(path, std::string());
            auto& values = contents.findMutable(path)->values;
            auto existing = values.find(std::string());
            // Both the type and the bytes must match; otherwise the value is written again.
            if (existing != values.end() && existing->second.type == value.type && existing->second.data == value.data)
                continue;
            values[std::string()] = value;
            changed = true;
        }
        return changed;
    });
}

std::optional<std::string> classesValue(const std::string& keyPath) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD size = 0;
    std::optional<std::string> text;
    // The first query asks only for the size, and the second fills a buffer of that size. The text
    // is cut at the first NUL, which drops the stored terminator. A key without a default value
    // gives nothing, and the key is closed either way.
    if (RegQueryValueExA(key, nullptr, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS) {
        std::string data(size, '\0');
        if (RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size) ==
            ERROR_SUCCESS)
            text = std::string(data.c_str(), strnlen(data.c_str(), size));
    }
    RegCloseKey(key);
    return text;
}

bool registerLocalServer(const std::string& progId, const std::string& classId, const std::string& typeName,
                         const std::string& executable) {
    const std::string classKey = "CLSID\\" + classId;
    return setClassesValues({{progId, typeName},
                             {progId + "\\CLSID", classId},
                             {classKey, typeName},
                             {classKey + "\\ProgID", progId},
                             {classKey + "\\LocalServer32", executable}});
}

std::optional<LocalServer> findLocalServer(const std::string& progId) {
    // An empty identifier, or an empty class id or executable, counts as not registered.
    if (progId.empty())
        return std::nullopt;
    auto classId = classesValue(progId + "\\CLSID");
    if (!classId || classId->empty())
        return std::nullopt;
    auto executable = classesValue("CLSID\\" + *classId + "\\LocalServer32");
    if (!executable || executable->empty())
        return std::nullopt;
    return LocalServer{*classId, *executable};
}

}  // namespace ostrel::automation
