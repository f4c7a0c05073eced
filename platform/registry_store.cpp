#include "platform/registry_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <thread>

#include "platform/write_all.h"

namespace ostrel::registry {

namespace {

const char kHeader[] = "# ostrel registry 1";

struct TypeName {
    unsigned long type;
    const char* name;
};
const TypeName kTypeNames[] = {
    {0, "REG_NONE"}, {1, "REG_SZ"}, {2, "REG_EXPAND_SZ"}, {3, "REG_BINARY"}, {4, "REG_DWORD"}, {7, "REG_MULTI_SZ"},
};

std::string typeToText(unsigned long type) {
    for (const auto& t : kTypeNames)
        if (t.type == type)
            return t.name;
    return "type:" + std::to_string(type);
}

std::optional<unsigned long> typeFromText(const std::string& text) {
    for (const auto& t : kTypeNames)
        if (text == t.name)
            return t.type;
    if (text.rfind("type:", 0) == 0 && text.size() > 5 && text.size() <= 15) {
        unsigned long type = 0;
        for (size_t i = 5; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            type = type * 10 + static_cast<unsigned long>(text[i] - '0');
        }
        if (type > 0xFFFFFFFFul)
            return std::nullopt;
        return type;
    }
    return std::nullopt;
}

std::string quote(const std::string& bytes) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (unsigned char c : bytes) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\0': out += "\\0"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                out += "\\x";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads a quoted string starting at line[pos]; leaves pos after the closing quote.
std::optional<std::string> unquote(const std::string& line, size_t& pos) {
    if (pos >= line.size() || line[pos] != '"')
        return std::nullopt;
    std::string out;
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++pos >= line.size())
            return std::nullopt;
        switch (line[pos]) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '0': out += '\0'; break;
        case 'x': {
            if (pos + 2 >= line.size())
                return std::nullopt;
            int hi = hexDigit(line[pos + 1]), lo = hexDigit(line[pos + 2]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            pos += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

void skipBlanks(const std::string& line, size_t& pos) {
    while (pos < line.size() && line[pos] == ' ')
        ++pos;
}

std::string configHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        if (const passwd* user = ::getpwuid(::getuid()))
            home = user->pw_dir;
    return std::string(home ? home : "") + "/.config";
}

// What is at the store's path. Reading never waits: a named pipe there is opened without blocking and
// then refused with anything else that is not a regular file. Of a file over the limit, the text holds what
// lies within the limit.
enum class FileState { Missing, Read, NotAFile, TooLarge, Unreadable };

FileState readStoreFile(const std::string& path, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT ? FileState::Missing : FileState::Unreadable;
    struct stat status {};
    FileState state = FileState::Read;
    if (::fstat(fd, &status) != 0) {
        state = FileState::Unreadable;
    } else if (!S_ISREG(status.st_mode)) {
        state = FileState::NotAFile;
    } else {
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                state = FileState::Unreadable;
            if (n <= 0)
                break;
            text.append(buf, size_t(n));
            if (text.size() > kMaxStoreSize) {
                state = FileState::TooLarge;
                text.resize(kMaxStoreSize);
                break;
            }
        }
    }
    ::close(fd);
    return state;
}

void makeFolders(const std::string& folder) {
    for (size_t at = 1; at <= folder.size(); ++at)
        if (at == folder.size() || folder[at] == '/')
            ::mkdir(folder.substr(0, at).c_str(), 0700);
}

// Moves a damaged file out of the way under a name that says what it is; the user can still read it.
bool keepDamagedAside(const std::string& path, const char* what) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string aside = path + ".damaged-" + stamp;
    for (int n = 2; ::faccessat(AT_FDCWD, aside.c_str(), F_OK, AT_SYMLINK_NOFOLLOW) == 0; ++n)
        aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0)
        return false;
    std::fprintf(stderr, "The %s %s was damaged; it was kept as %s.\n", what, path.c_str(), aside.c_str());
    return true;
}

// The lock lives in a file of its own, as the store itself is replaced on every write. Whatever is at its
// path and is not a regular file (a link above all, which is never followed) is kept aside once.
int openLock(const std::string& path) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        struct stat status {};
        if (fd >= 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
            return fd;
        if (fd >= 0)
            ::close(fd);
        else if (errno != ELOOP && errno != EISDIR)
            return -1;
        if (!keepDamagedAside(path, "settings lock"))
            return -1;
    }
    return -1;
}

// Tells once a run what was wrong with the store as read.
void reportDamage(const std::string& path, FileState state, const std::vector<size_t>& damagedLines) {
    static bool told = false;
    if (told)
        return;
    told = true;
    if (state == FileState::NotAFile) {
        std::fprintf(stderr, "The settings file %s is not a regular file; it is not used.\n", path.c_str());
    } else if (state == FileState::TooLarge) {
        std::fprintf(stderr, "The settings file %s is larger than %zu bytes; only what lies within them is used.\n",
                     path.c_str(), kMaxStoreSize);
    } else {
        std::string lines;
        for (size_t line : damagedLines)
            lines += (lines.empty() ? "" : ", ") + std::to_string(line);
        std::fprintf(stderr, "The settings file %s has damaged lines (%s); the rest of it is used.\n", path.c_str(),
                     lines.c_str());
    }
}

}  // namespace

std::string toLower(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool IsValidKeyPath(const std::string& path) {
    size_t depth = 0, nameLength = 0;
    for (unsigned char c : path) {
        if (c < 0x20)
            return false;
        if (c == '\\') {
            if (++depth > kMaxKeyDepth)
                return false;
            nameLength = 0;
        } else if (++nameLength > kMaxKeyNameLength) {
            return false;
        }
    }
    return true;
}

const Key* Contents::find(const std::string& path) const {
    auto it = keys.find(toLower(path));
    return it == keys.end() ? nullptr : &it->second;
}

Key* Contents::findMutable(const std::string& path) {
    auto it = keys.find(toLower(path));
    return it == keys.end() ? nullptr : &it->second;
}

std::optional<std::string> Contents::existingPath(const std::string& path) const {
    if (const Key* key = find(path))
        return key->path;
    // The first descendant in order, if any, starts with the path and a separator.
    const std::string prefix = toLower(path) + '\\';
    auto it = keys.lower_bound(prefix);
    if (it == keys.end() || it->first.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    return it->second.path.substr(0, path.size());
}

bool Contents::create(const std::string& path, const std::string& className) {
    if (find(path))
        return false;
    const std::optional<std::string> ancestor = existingPath(path);
    Key key;
    key.path = ancestor.value_or(path);
    if (!ancestor)
        key.className = className;
    keys.emplace(toLower(path), std::move(key));
    return !ancestor;
}

std::string serialize(const Contents& contents) {
    std::string out = std::string(kHeader) + "\n";
    for (const auto& [lower, key] : contents.keys) {
        out += "\n[" + key.path + "]\n";
        if (!key.className.empty())
            out += "class " + quote(key.className) + "\n";
        for (const auto& [lowerName, value] : key.values) {
            out += value.name.empty() ? std::string("@") : quote(value.name);
            out += " = " + typeToText(value.type) + " " + quote(value.data) + "\n";
        }
    }
    return out;
}

namespace {

std::optional<std::string> parseKeyLine(const std::string& line) {
    if (line.size() < 3 || line.back() != ']')
        return std::nullopt;
    std::string path = line.substr(1, line.size() - 2);
    if (!IsValidKeyPath(path))
        return std::nullopt;
    return path;
}

std::optional<std::string> parseClassLine(const std::string& line) {
    size_t pos = 6;
    auto className = unquote(line, pos);
    if (!className || pos != line.size())
        return std::nullopt;
    return className;
}

std::optional<Value> parseValueLine(const std::string& line) {
    Value value;
    size_t pos = 0;
    if (line[0] == '@') {
        pos = 1;
    } else {
        auto name = unquote(line, pos);
        if (!name)
            return std::nullopt;
        value.name = *name;
    }
    skipBlanks(line, pos);
    if (pos >= line.size() || line[pos] != '=')
        return std::nullopt;
    ++pos;
    skipBlanks(line, pos);
    size_t typeEnd = line.find(' ', pos);
    if (typeEnd == std::string::npos)
        return std::nullopt;
    auto type = typeFromText(line.substr(pos, typeEnd - pos));
    if (!type)
        return std::nullopt;
    pos = typeEnd;
    skipBlanks(line, pos);
    auto data = unquote(line, pos);
    if (!data || pos != line.size())
        return std::nullopt;
    value.type = *type;
    value.data = *data;
    return value;
}

}  // namespace

Contents parse(const std::string& text, std::vector<size_t>* damagedLines) {
    Contents contents;
    Key* current = nullptr;
    size_t start = 0;
    size_t number = 0;
    auto damaged = [&] {
        if (damagedLines)
            damagedLines->push_back(number);
    };
    while (start < text.size()) {
        ++number;
        const size_t end = text.find('\n', start);
        // A line without its end is what a write cut short leaves.
        if (end == std::string::npos) {
            damaged();
            break;
        }
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // A raw CR is never part of a line as written here (a CR in a string is written \r): one at the end is
        // a line end written elsewhere.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Without its header line the store is read all the same: the first line is then one like the others.
        if (number == 1 && line == kHeader)
            continue;
        if (line.empty())
            continue;
        if (line.front() == '[') {
            const auto path = parseKeyLine(line);
            current = nullptr;  // the values after a damaged key line belong to no key
            if (!path) {
                damaged();
                continue;
            }
            contents.create(*path, std::string());
            current = contents.findMutable(*path);
            continue;
        }
        if (!current) {
            damaged();
            continue;
        }
        if (line.rfind("class ", 0) == 0) {
            if (auto className = parseClassLine(line))
                current->className = *className;
            else
                damaged();
            continue;
        }
        if (auto value = parseValueLine(line))
            current->values[toLower(value->name)] = std::move(*value);
        else
            damaged();
    }
    return contents;
}

namespace {

// The store as read, and what was wrong with it.
struct StoreAsRead {
    FileState state = FileState::Missing;
    Contents contents;
    std::vector<size_t> damagedLines;

    bool damaged() const {
        return !damagedLines.empty() || state == FileState::NotAFile || state == FileState::TooLarge;
    }
};

StoreAsRead readStore(const std::string& path) {
    StoreAsRead store;
    std::string text;
    store.state = readStoreFile(path, text);
    if (store.state == FileState::Read || store.state == FileState::TooLarge)
        store.contents = parse(text, &store.damagedLines);
    return store;
}

// Set once a wait for the lock has run out, cleared when the lock is next taken: while another program keeps
// it, a start that makes several changes waits once, not once for each.
bool lockWaitRanOut = false;

// Takes the lock, waiting at most kLockWait for another program to let it go. The lock is tried again and
// again, as a wait in flock() itself could not be bounded without a signal.
bool takeLock(int lockFd, const std::string& path) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + (lockWaitRanOut ? 0ms : kLockWait);
    std::chrono::milliseconds pause = 1ms;
    for (;;) {
        if (::flock(lockFd, LOCK_EX | LOCK_NB) == 0) {
            lockWaitRanOut = false;
            return true;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            break;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
    if (!lockWaitRanOut)
        std::fprintf(stderr, "The settings file %s stayed locked by another program; settings are not written now.\n",
                     path.c_str());
    lockWaitRanOut = true;
    return false;
}

// Writes the text as the whole store in one step, keeping a damaged store aside first. A text that its reader
// would refuse is never written: the store then stays as it was.
bool replaceStore(const std::string& path, const std::string& text, bool keepOldAside) {
    if (text.size() > kMaxStoreSize) {
        static bool told = false;
        if (!told)
            std::fprintf(stderr, "The settings file %s would grow past %zu bytes; a change to it is not written.\n",
                         path.c_str(), kMaxStoreSize);
        told = true;
        return false;
    }
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const QByteArray bytes = QByteArray::fromRawData(text.data(), qsizetype(text.size()));
    bool ok = ostrel::io::writeAll(fd, bytes, ostrel::io::Descriptor::File) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && (!keepOldAside || keepDamagedAside(path, "settings file"));
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        std::remove(temp.c_str());
    return ok;
}

}  // namespace

StoreFile::StoreFile() : path_(configHome() + "/ostrel/registry") {}

Contents StoreFile::read() const {
    StoreAsRead store = readStore(path_);
    if (store.damaged())
        reportDamage(path_, store.state, store.damagedLines);
    return std::move(store.contents);
}

bool StoreFile::update(const std::function<bool(Contents&)>& change) {
    // What is written on every start (the registrations) is mostly there already: finding so needs no lock, so
    // another program holding it does not hold up the start.
    {
        StoreAsRead store = readStore(path_);
        if (store.state == FileState::Read && !store.damaged() && !change(store.contents))
            return true;
    }

    std::string folder = path_.substr(0, path_.rfind('/'));
    makeFolders(folder);

    const int lockFd = openLock(path_ + ".lock");
    if (lockFd < 0)
        return false;
    if (!takeLock(lockFd, path_)) {
        ::close(lockFd);
        return false;
    }

    bool succeeded = false;
    StoreAsRead store = readStore(path_);
    if (store.state != FileState::Unreadable) {
        // What could be read of a damaged store is written anew even when the change changes nothing.
        const bool changed = change(store.contents);
        succeeded = (!changed && !store.damaged()) || replaceStore(path_, serialize(store.contents), store.damaged());
    }
    ::flock(lockFd, LOCK_UN);
    ::close(lockFd);
    return succeeded;
}

}  // namespace ostrel::registry
