#pragma once
// Where the registry keeps a local automation server, in the user's classes root:
//   <progid>                        = type name     <progid>\CLSID             = {class id}
//   CLSID\{class id}                = type name     CLSID\{class id}\ProgID    = <progid>
//   CLSID\{class id}\LocalServer32  = the server's executable (a path alone: it is started without a shell)
#include <optional>
#include <string>
#include <vector>

namespace ostrel::automation {

bool registerLocalServer(const std::string& progId, const std::string& classId, const std::string& typeName,
                         const std::string& executable);

struct LocalServer {
    std::string classId;
    std::string executable;
};
// The server registered for a programmatic identifier, or nothing.
std::optional<LocalServer> findLocalServer(const std::string& progId);

// Default values of keys in the classes root, all written at once: the helpers registrations are made with.
struct ClassesEntry {
    std::string keyPath;
    std::string text;
};
bool setClassesValues(const std::vector<ClassesEntry>& entries);
std::optional<std::string> classesValue(const std::string& keyPath);

}  // namespace ostrel::automation
