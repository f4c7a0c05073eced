#pragma once
// The per-user store behind the registry functions: one readable text file under the XDG config home.
//
// Format (version 1), one item a line:
//   # ostrel registry 1
//   [HKEY_CURRENT_USER\SOFTWARE\Morvane\Ostrel]
//   class "REG_SZ"
//   "SaveDir" = REG_SZ "/home/ann/Maths/\0"
// A key line names the key's full path; the optional class line and the value lines that follow belong to
// it. A key's ancestors exist without lines of their own. Strings are quoted; inside them \\, \", \n, \r, \t,
// \0 and \xNN stand for their bytes, every other byte stands for itself. The default value's name is
// written @. Names compare without regard to case. A store written by hand may end its lines in CR LF and
// may lack the header line; it is read all the same.
//
// Limits, as the registry has them: a key lies at most 512 names below its root, and a name is at most 255
// characters long. The file is at most 1 MiB: a change that would make it larger is not written. Reading and
// writing cost time in proportion to the file.
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ostrel::registry {

constexpr size_t kMaxKeyDepth = 512;
constexpr size_t kMaxKeyNameLength = 255;
constexpr size_t kMaxStoreSize = size_t(1) << 20;
// How long a change waits while another program holds the store's lock; then it is not written.
constexpr std::chrono::milliseconds kLockWait{3000};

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

// Whether a full key path (root name first) keeps within the limits and holds no control characters.
bool IsValidKeyPath(const std::string& path);

// The whole store: every key created, keyed by lower-case path.
struct Contents {
    std::map<std::string, Key> keys;

    // The key created at the path; null for one that exists only as an ancestor of others.
    const Key* find(const std::string& path) const;
    Key* findMutable(const std::string& path);
    // The path as first written, when a key or one of its descendants was created.
    std::optional<std::string> existingPath(const std::string& path) const;
    // Creates the key; returns whether it was new (an ancestor of existing keys is not).
    bool create(const std::string& path, const std::string& className);
};

std::string toLower(const std::string& s);

// Text form of the store, and back. parse() keeps every line it understands and leaves out the others,
// whose numbers (from 1) go into damagedLines; a value after a damaged key line is left out with it.
std::string serialize(const Contents& contents);
Contents parse(const std::string& text, std::vector<size_t>* damagedLines = nullptr);

// The store file: $XDG_CONFIG_HOME/ostrel/registry (XDG_CONFIG_HOME falling back to ~/.config).
class StoreFile {
public:
    StoreFile();

    // What the file holds now, read without waiting for the lock. A missing file reads as empty; so does
    // anything at the path that is not a regular file. Of a file over the limit, what lies within the limit is
    // read. Damaged lines are left out. Damage is reported on stderr.
    Contents read() const;

    // Reads, changes and writes back under an exclusive lock, so writers in other processes lose nothing.
    // The new file replaces the old one in one step. A damaged store is first kept aside, as
    // <name>.damaged-<date and time>, and the new one holds what could be read of it. So is anything at the
    // lock's path that is not a regular file: a link there is never followed. The change returns whether it
    // changed anything; it is first tried on the store as it stands, so that a change that changes nothing in
    // a sound store takes no lock, and may therefore run twice. Returns false, the store staying as it was,
    // when a change could not be written: it would make the store larger than the limit, the lock stayed
    // taken by another program for kLockWait, or the file could not be written. Once a wait has run out, later
    // changes of the run try the lock once without waiting, until one gets it.
    bool update(const std::function<bool(Contents&)>& change);

private:
    std::string path_;
};

}  // namespace ostrel::registry
