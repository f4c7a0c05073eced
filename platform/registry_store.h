#pragma once
// The per-user store behind the registry functions: one readable text file under the XDG config home.
//
// Format (version 1), one item a line:
//   # ostrel registry 1
//   [HKEY_CURRENT_USER\SOFTWARE\Morvane\Ostrel]
//   class "REG_SZ"
//   "SaveDir" = REG_SZ "/home/ann/Maths/\0"
// A key line names the key's full path; the optional class line and the value lines that follow belong to
// it. Strings are quoted; inside them \\, \", \n, \r, \t, \0 and \xNN stand for their bytes, every other
// byte stands for itself. The default value's name is written @. Names compare without regard to case.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ostrel::registry {

struct Value {
    std::string name;  // as first written
    unsigned long type = 0;
    std::string data;  // the bytes as set, a string's terminating null included
};

struct Key {
    std::string path;  // as first created
    std::string className;
    std::map<std::string, Value> values;  // by lower-case name
};

// The whole store, keyed by lower-case path.
struct Contents {
    std::map<std::string, Key> keys;

    const Key* find(const std::string& path) const;
    // Creates the key and its missing ancestors; returns whether the key itself was new.
    bool create(const std::string& path, const std::string& className);
    Key* findMutable(const std::string& path);
};

std::string toLower(const std::string& s);

// Text form of the store, and back. parse() returns nothing for text that is not a store.
std::string serialize(const Contents& contents);
std::optional<Contents> parse(const std::string& text);

// The store file: $XDG_CONFIG_HOME/ostrel/registry (XDG_CONFIG_HOME falling back to ~/.config).
class StoreFile {
public:
    StoreFile();
    explicit StoreFile(std::string path);

    const std::string& path() const { return path_; }

    // What the file holds now; a missing or damaged file reads as empty (a damaged one is reported on stderr).
    Contents read() const;

    // Reads, changes and writes back under an exclusive lock, so writers in other processes lose nothing.
    // The new file replaces the old one in one step. A damaged file is first kept aside (see keptAsideName).
    // The change returns whether it changed anything. Returns false when a change could not be written.
    bool update(const std::function<bool(Contents&)>& change);

private:
    std::string path_;
};

}  // namespace ostrel::registry
