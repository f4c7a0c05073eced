#include "platform/registry_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

namespace ostrel::registry {

namespace {

const char kHeader[] = "# ostrel registry 1";

struct TypeName {
    unsigned long type;
    const char* name;
};
const TypeName kTypeNames[] = {
    {0, "REG_NONE"},   {1, "REG_SZ"},    {2, "REG_EXPAND_SZ"},
    {3, "REG_BINARY"}, {4, "REG_DWORD"}, {7, "REG_MULTI_SZ"},
};

std::string typeToText(unsigned long type) {
    for (const auto& t : kTypeNames)
        if (t.type == type) return t.name;
    return "type:" + std::to_string(type);
}

std::optional<unsigned long> typeFromText(const std::string& text) {
    for (const auto& t : kTypeNames)
        if (text == t.name) return t.type;
    if (text.rfind("type:", 0) == 0 && text.size() > 5 && text.size() <= 15) {
        unsigned long type = 0;
        for (size_t i = 5; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            type = type * 10 + static_cast<unsigned long>(text[i] - '0');
        }
        if (type > 0xFFFFFFFFul) return std::nullopt;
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
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a quoted string starting at line[pos]; leaves pos after the closing quote.
std::optional<std::string> unquote(const std::string& line, size_t& pos) {
    if (pos >= line.size() || line[pos] != '"') return std::nullopt;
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
        if (++pos >= line.size()) return std::nullopt;
        switch (line[pos]) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '0': out += '\0'; break;
        case 'x': {
            if (pos + 2 >= line.size()) return std::nullopt;
            int hi = hexDigit(line[pos + 1]), lo = hexDigit(line[pos + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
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
    while (pos < line.size() && line[pos] == ' ') ++pos;
}

std::string parentOf(const std::string& path) {
    size_t cut = path.rfind('\\');
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

std::string configHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        if (const passwd* user = ::getpwuid(::getuid())) home = user->pw_dir;
    return std::string(home ? home : "") + "/.config";
}

bool readWholeFile(const std::string& path, std::string& text, bool& exists) {
    exists = false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return errno == ENOENT;
    exists = true;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void makeFolders(const std::string& folder) {
    for (size_t at = 1; at <= folder.size(); ++at)
        if (at == folder.size() || folder[at] == '/') ::mkdir(folder.substr(0, at).c_str(), 0700);
}

// Moves a damaged store out of the way under a name that says what it is; the user can still read it.
void keepDamagedAside(const std::string& path) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string aside = path + ".damaged-" + stamp;
    for (int n = 2; ::access(aside.c_str(), F_OK) == 0; ++n)
        aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) == 0)
        std::fprintf(stderr, "The settings file %s was damaged; it was kept as %s and a new one started.\n",
                     path.c_str(), aside.c_str());
}

}  // namespace

std::string toLower(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

const Key* Contents::find(const std::string& path) const {
    auto it = keys.find(toLower(path));
    return it == keys.end() ? nullptr : &it->second;
}

Key* Contents::findMutable(const std::string& path) {
    auto it = keys.find(toLower(path));
    return it == keys.end() ? nullptr : &it->second;
}

bool Contents::create(const std::string& path, const std::string& className) {
    if (find(path)) return false;
    std::string parent = parentOf(path);
    if (!parent.empty()) create(parent, std::string());
    Key key;
    key.path = path;
    key.className = className;
    keys.emplace(toLower(path), std::move(key));
    return true;
}

std::string serialize(const Contents& contents) {
    std::string out = std::string(kHeader) + "\n";
    for (const auto& [lower, key] : contents.keys) {
        out += "\n[" + key.path + "]\n";
        if (!key.className.empty()) out += "class " + quote(key.className) + "\n";
        for (const auto& [lowerName, value] : key.values) {
            out += value.name.empty() ? std::string("@") : quote(value.name);
            out += " = " + typeToText(value.type) + " " + quote(value.data) + "\n";
        }
    }
    return out;
}

std::optional<Contents> parse(const std::string& text) {
    Contents contents;
    Key* current = nullptr;
    size_t start = 0;
    bool first = true;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) return std::nullopt;  // a complete store ends every line
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (first) {
            if (line != kHeader) return std::nullopt;
            first = false;
            continue;
        }
        if (line.empty()) continue;
        if (line.front() == '[') {
            if (line.size() < 3 || line.back() != ']') return std::nullopt;
            std::string path = line.substr(1, line.size() - 2);
            for (unsigned char c : path)
                if (c < 0x20) return std::nullopt;
            contents.create(path, std::string());
            current = contents.findMutable(path);
            continue;
        }
        if (!current) return std::nullopt;
        size_t pos = 0;
        if (line.rfind("class ", 0) == 0) {
            pos = 6;
            auto className = unquote(line, pos);
            if (!className || pos != line.size()) return std::nullopt;
            current->className = *className;
            continue;
        }
        Value value;
        if (line[0] == '@') {
            pos = 1;
        } else {
            auto name = unquote(line, pos);
            if (!name) return std::nullopt;
            value.name = *name;
        }
        skipBlanks(line, pos);
        if (pos >= line.size() || line[pos] != '=') return std::nullopt;
        ++pos;
        skipBlanks(line, pos);
        size_t typeEnd = line.find(' ', pos);
        if (typeEnd == std::string::npos) return std::nullopt;
        auto type = typeFromText(line.substr(pos, typeEnd - pos));
        if (!type) return std::nullopt;
        pos = typeEnd;
        skipBlanks(line, pos);
        auto data = unquote(line, pos);
        if (!data || pos != line.size()) return std::nullopt;
        value.type = *type;
        value.data = *data;
        current->values[toLower(value.name)] = std::move(value);
    }
    if (first && !text.empty()) return std::nullopt;
    return contents;
}

StoreFile::StoreFile() : path_(configHome() + "/ostrel/registry") {}

StoreFile::StoreFile(std::string path) : path_(std::move(path)) {}

Contents StoreFile::read() const {
    std::string text;
    bool exists = false;
    if (!readWholeFile(path_, text, exists) || !exists) return {};
    auto contents = parse(text);
    if (contents) return *contents;
    static bool told = false;  // once a run is enough
    if (!told) std::fprintf(stderr, "The settings file %s is damaged; its settings are not used.\n", path_.c_str());
    told = true;
    return {};
}

bool StoreFile::update(const std::function<bool(Contents&)>& change) {
    std::string folder = path_.substr(0, path_.rfind('/'));
    makeFolders(folder);

    // The lock lives in a file of its own: the store itself is replaced on every write.
    int lockFd = ::open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd < 0) return false;
    while (::flock(lockFd, LOCK_EX) != 0)
        if (errno != EINTR) {
            ::close(lockFd);
            return false;
        }

    bool succeeded = false;
    std::string text;
    bool exists = false;
    if (readWholeFile(path_, text, exists)) {
        std::optional<Contents> contents = exists ? parse(text) : Contents();
        if (!contents) {
            keepDamagedAside(path_);
            contents = Contents();
        }
        if (!change(*contents)) {
            succeeded = true;
        } else {
            std::string temp = path_ + ".XXXXXX";
            int fd = ::mkostemp(temp.data(), O_CLOEXEC);
            if (fd >= 0) {
                bool ok = writeAll(fd, serialize(*contents)) && ::fsync(fd) == 0;
                ok = (::close(fd) == 0) && ok;
                succeeded = ok && std::rename(temp.c_str(), path_.c_str()) == 0;
                if (!succeeded) std::remove(temp.c_str());
            }
        }
    }
    ::flock(lockFd, LOCK_UN);
    ::close(lockFd);
    return succeeded;
}

}  // namespace ostrel::registry
