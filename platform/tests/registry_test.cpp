/*
 * Exercises the registry layer through its Windows-style calls and through its text store. Values
 * written with RegCreateKeyExA and RegSetValueExA are read back with RegOpenKeyExA and
 * RegQueryValueExA, and the store file those calls leave under a temporary XDG_CONFIG_HOME is
 * examined as well. The fixture points XDG_CONFIG_HOME at a fresh directory in SetUp and restores
 * it in TearDown, so each case starts with no store. The RegistryStoreText cases call parse,
 * serialize and IsValidKeyPath directly, with no file involved. The remaining cases damage the
 * store, fill it to kMaxStoreSize, hold its lock from outside, or run this program twice as rival
 * writers, then check what was kept, refused or set aside.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/registry_store.h"
#include "platform/tests/file_bytes.h"
#include "platform/tests/store_lock_holder.h"

namespace {

// Each case gets a config home of its own.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // saved_ keeps the earlier value, or an empty string when it was unset, so TearDown can
        // restore it. The overwrite flag 1 replaces whatever value is already there.
        saved_ = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
        setenv("XDG_CONFIG_HOME", home_.path().toUtf8().constData(), 1);
    }
    void TearDown() override { setenv("XDG_CONFIG_HOME", saved_.c_str(), 1); }

    // The registry calls derive this location from XDG_CONFIG_HOME, so the store always lands
    // inside home_.
    QString storePath() const { return home_.path() + "/ostrel/registry"; }

    // Creates the key and sets the value: the first code that is not success, or success.
    static LONG trySetString(const char* keyPath, const char* name, const std::string& bytes) {
        HKEY key = nullptr;
        LONG rc = RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr);
        // A failed create is returned as is, before any value is tried. The key is closed whatever
        // RegSetValueExA returns, and its code becomes the result.
        if (rc != ERROR_SUCCESS)
            return rc;
        rc = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes.data()),
                            static_cast<DWORD>(bytes.size()));
        RegCloseKey(key);
        return rc;
    }

    static void setString(const char* keyPath, const char* name, const std::string& bytes) {
        ASSERT_EQ(trySetString(keyPath, name, bytes), ERROR_SUCCESS);
    }

    // The value's bytes, or the error code as text.
    static std::string query(const char* keyPath, const char* name, DWORD offered = 1000) {
        HKEY key = nullptr;
        // offered is the buffer size the query is told it has. A value longer than that gives
        // ERROR_MORE_DATA, and that code comes back as text like any other, so a caller compares
        // one string.
        LONG rc = RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_ALL_ACCESS, &key);
        if (rc != ERROR_SUCCESS)
            return "error " + std::to_string(rc);
        BYTE buffer[1000];
        DWORD size = offered;
        rc = RegQueryValueExA(key, name, nullptr, nullptr, buffer, &size);
        RegCloseKey(key);
        if (rc != ERROR_SUCCESS)
            return "error " + std::to_string(rc);
        // After the call, size holds the bytes written, trailing null included, so embedded and
        // final nulls stay in the result.
        return std::string(reinterpret_cast<char*>(buffer), size);
    }

    QTemporaryDir home_;
    std::string saved_;
};

TEST_F(RegistryTest, AValueSetIsReadBackWithItsTypeAndBytes) {
    // The 17 bytes are sixteen characters and the closing null; the null is part of the stored
    // data and of its size.
    setString("SOFTWARE\\Morvane\\Ostrel", "SaveDir", std::string("/home/ann/Maths/\0", 17));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Morvane\\Ostrel", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    // With a null buffer the query reports only the type and size, which shows that the stored
    // size counts the null.
    ASSERT_EQ(RegQueryValueExA(key, "SaveDir", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 17u);
    RegCloseKey(key);
    EXPECT_EQ(query("SOFTWARE\\Morvane\\Ostrel", "SaveDir"), std::string("/home/ann/Maths/\0", 17));
}

TEST_F(RegistryTest, SizeRules) {
    struct Case {
        size_t characters;  // then a null
        DWORD offered;
        bool fits;
    };
    // Each stored string is characters plus one null, so it fits only when offered is at least
    // characters + 1. For example, 126 characters need 127 bytes and fit in 127, while 127
    // characters need 128 and get ERROR_MORE_DATA. The empty string still needs one byte for its
    // null.
    const Case cases[] = {{126, 127, true}, {127, 127, false}, {5, 6, true}, {5, 5, false}, {0, 1, true}};
    for (const auto& c : cases) {
        std::string stored(c.characters, 'a');
        stored += '\0';
        setString("SOFTWARE\\Morvane\\Ostrel", "SaveDir", stored);
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Morvane\\Ostrel", 0, KEY_ALL_ACCESS, &key),
                  ERROR_SUCCESS);
        BYTE buffer[1000];
        DWORD size = c.offered;
        LONG rc = RegQueryValueExA(key, "SaveDir", nullptr, nullptr, buffer, &size);
        RegCloseKey(key);
        EXPECT_EQ(rc, c.fits ? ERROR_SUCCESS : ERROR_MORE_DATA) << c.characters << " offered " << c.offered;
        // Even when the buffer is too small, size is set to the bytes needed, for example 128 in
        // the 127-character case.
        EXPECT_EQ(size, stored.size()) << "the size needed is given either way";
        if (c.fits) {
            EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), stored);
        }
    }
}

TEST_F(RegistryTest, KeysAndValuesAreFoundWhateverTheirLetterCase) {
    setString("Software\\Local AppWizard-Generated Applications\\Varnel1", "File1", std::string("a\0", 2));
    // Every part of the key path and the value name differs in letter case from how it was
    // written; only the data must match byte for byte.
    EXPECT_EQ(query("SOFTWARE\\local appwizard-generated applications\\VARNEL1", "file1"), std::string("a\0", 2));
}

TEST_F(RegistryTest, MissingKeysAndValuesAreNotFound) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Nobody", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    setString("SOFTWARE\\Morvane\\Ostrel", "Other", std::string("x\0", 2));
    // The key exists because Other was set in it, so this error is for the missing value alone.
    // The text "error 2" is the number of ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(query("SOFTWARE\\Morvane\\Ostrel", "SaveDir"), "error 2");
}

TEST_F(RegistryTest, CreatingMakesTheAncestorsAndReportsWhetherTheKeyWasNew) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    char className[] = "REG_SZ";
    // On the first create the key is new; the same create again must report that the key already
    // exists. Opening the parent afterwards shows that creating the key also made its ancestors.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Morvane\\Ostrel", 0, className, 0, KEY_ALL_ACCESS, nullptr,
                              &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    RegCloseKey(key);
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Morvane\\Ostrel", 0, className, 0, KEY_ALL_ACCESS, nullptr,
                              &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Morvane", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(RegistryTest, TheClassesRootIsTheUsersOwn) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, "Varnel1Show.Document\\CLSID", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    // A null name sets the key's default value. The 4 bytes are the three characters and their
    // null.
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("{x}"), 4);
    RegCloseKey(key);
    // A key made under HKEY_CLASSES_ROOT is found under the user's Software\Classes. The empty
    // name reads back the default value set with a null name.
    EXPECT_EQ(query("Software\\Classes\\Varnel1Show.Document\\CLSID", ""), std::string("{x}\0", 4));
}

TEST_F(RegistryTest, TheStoreIsReadableText) {
    setString("SOFTWARE\\Morvane\\Ostrel", "SaveDir", std::string("/home/ann/\0", 11));
    QFile file(storePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The store is written as a header line, a blank line, the bracketed full key path, then one
    // line per value with its name, type and quoted data. The final null of the data is written as
    // the escape \0.
    EXPECT_EQ(file.readAll().toStdString(),
              "# ostrel registry 1\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Morvane\\Ostrel]\n"
              "\"SaveDir\" = REG_SZ \"/home/ann/\\0\"\n");
}

TEST(RegistryStoreText, AnyBytesSurviveTheTextForm) {
    ostrel::registry::Contents contents;
    // Brackets and quotes in the key path and in the class name check that the text form escapes
    // what would otherwise end a key line or a quoted field.
    contents.create("HKEY_CURRENT_USER\\Odd [key] \"name\"", "class \"with\" quotes");
    auto* key = contents.findMutable("HKEY_CURRENT_USER\\Odd [key] \"name\"");
    std::string everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += static_cast<char>(b);
    // The map is keyed by the value name in lower case while the entry keeps the name as written;
    // both must survive. The data holds every byte value from 0 to 255.
    key->values["a \"b\" \\c"] = {"A \"b\" \\c", 3, everyByte};
    key->values[""] = {"", 4, std::string("\x01\0\0\0", 4)};
    std::vector<size_t> damaged;
    // damaged collects the numbers of the lines the parser skipped; an empty list means the round
    // trip lost nothing.
    auto back = ostrel::registry::parse(ostrel::registry::serialize(contents), &damaged);
    EXPECT_TRUE(damaged.empty());
    // Looking up the key with an all-lower-case path still finds it.
    const auto* read = back.find("hkey_current_user\\odd [key] \"name\"");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->className, "class \"with\" quotes");
    EXPECT_EQ(read->values.at("a \"b\" \\c").name, "A \"b\" \\c");
    EXPECT_EQ(read->values.at("a \"b\" \\c").data, everyByte);
    EXPECT_EQ(read->values.at("").type, 4u);
    EXPECT_EQ(read->values.at("").data, std::string("\x01\0\0\0", 4));
}

TEST(RegistryStoreText, DamagedLinesAreLeftOutAndTheRestKept) {
    // This key line holds 3000 names below the root, far past what IsValidKeyPath accepts.
    const std::string deepKey = "[HKEY_CURRENT_USER" + [] {
        std::string names;
        for (int i = 0; i < 3000; ++i)
            names += "\\k";
        return names;
    }() + "]\n";
    struct Case {
        std::string text;
        std::vector<size_t> damaged;
        std::vector<std::string> values;  // key path and value name, then data, of what is kept
    };
    // good is a key line followed by one value line with data "x". Several cases end with it to
    // show that parsing goes on after damaged lines.
    const std::string good = "[HKEY_CURRENT_USER\\A]\n\"a\" = REG_SZ \"x\"\n";
    const Case cases[] = {
        {"", {}, {}},
        {"garbage\n", {1}, {}},
        {"# ostrel registry 1\n" + good + "\"b\" = REG_SZ \"cut off\n\"c\" = REG_SZ \"y\"\n",
         {4},
         {"HKEY_CURRENT_USER\\A", "a", "x", "HKEY_CURRENT_USER\\A", "c", "y"}},
        {"# ostrel registry 1\n" + good + "\"b\" = REG_SZ \"x\"", {4}, {"HKEY_CURRENT_USER\\A", "a", "x"}},
        {"# ostrel registry 1\n\"a\" = REG_SZ \"x\"\n" + good, {2}, {"HKEY_CURRENT_USER\\A", "a", "x"}},
        {"# ostrel registry 1\n" + good + "\"b\" = REG_WHAT \"x\"\n\"c\" = REG_SZ \"\\q\"\nclass x\n",
         {4, 5, 6},
         {"HKEY_CURRENT_USER\\A", "a", "x"}},
        {"# ostrel registry 1\n[HKEY_CURRENT_USER\\B]\n" + deepKey + "\"deep\" = REG_SZ \"x\"\n" + good,
         {3, 4},
         {"HKEY_CURRENT_USER\\A", "a", "x"}},
        {"# ostrel registry 1\n[HKEY_CURRENT_USER\\" + std::string(256, 'n') + "]\n\"long\" = REG_SZ \"x\"\n" + good,
         {2, 3},
         {"HKEY_CURRENT_USER\\A", "a", "x"}},
        {"\x7f"
         "ELF\x02\x01\x01\0\0\0",
         {1},
         {}},
        // Written elsewhere: CR LF line ends, no header line; a CR of the data itself is escaped and stays.
        {"# ostrel registry 1\r\n[HKEY_CURRENT_USER\\A]\r\n\"a\" = REG_SZ \"x\\r\"\r\n\r\n",
         {},
         {"HKEY_CURRENT_USER\\A", "a", "x\r"}},
        {good, {}, {"HKEY_CURRENT_USER\\A", "a", "x"}},
        {"[HKEY_CURRENT_USER\\A]\r\n\"a\" = REG_SZ \"x\"\r\n\"b\" = REG_SZ\r\n\"c\" = REG_SZ \"y\"\r\n",
         {3},
         {"HKEY_CURRENT_USER\\A", "a", "x", "HKEY_CURRENT_USER\\A", "c", "y"}},
        {"# ostrel registry 1\n# ostrel registry 1\n" + good, {2}, {"HKEY_CURRENT_USER\\A", "a", "x"}},
    };
    // A value line that comes before any key line is damaged. Values under a damaged key, whether
    // it is too deep or has a 256-character name, are dropped too rather than landing in the key
    // above them, so those cases report two lines each.
    for (const Case& c : cases) {
        std::vector<size_t> damaged;
        // The header is optional, and CR LF ends are accepted, with an escaped \r in the data
        // kept. A second header line is damaged, and binary input is one damaged line.
        const auto contents = ostrel::registry::parse(c.text, &damaged);
        EXPECT_EQ(damaged, c.damaged) << c.text.substr(0, 80);
        size_t kept = 0;
        for (const auto& [path, key] : contents.keys)
            kept += key.values.size();
        // values lists three strings per kept value, so the count is its size over 3. The total is
        // taken over all keys, so an extra value kept anywhere would fail this check.
        EXPECT_EQ(kept, c.values.size() / 3) << c.text.substr(0, 80);
        for (size_t i = 0; i + 2 < c.values.size(); i += 3) {
            const auto* key = contents.find(c.values[i]);
            ASSERT_TRUE(key) << c.values[i];
            EXPECT_EQ(key->values.at(c.values[i + 1]).data, c.values[i + 2]);
        }
    }
}

TEST(RegistryStoreText, KeysDeeperOrLongerThanTheRegistryAllowsAreNotKeyPaths) {
    // Builds the root followed by depth names, each made of nameLength 'k' characters.
    auto path = [](size_t depth, size_t nameLength) {
        std::string p = "HKEY_CURRENT_USER";
        for (size_t i = 0; i < depth; ++i)
            p.append(1, '\\').append(nameLength, 'k');
        return p;
    };
    // The limits are 512 names of up to 255 characters each. One more name, a 256-character name,
    // or a newline inside a name makes the path invalid.
    EXPECT_TRUE(ostrel::registry::IsValidKeyPath(path(512, 255)));
    EXPECT_FALSE(ostrel::registry::IsValidKeyPath(path(513, 1)));
    EXPECT_FALSE(ostrel::registry::IsValidKeyPath(path(1, 256)));
    EXPECT_FALSE(ostrel::registry::IsValidKeyPath("HKEY_CURRENT_USER\\a\nb"));
}

TEST_F(RegistryTest, ADeepKeyIsStoredOnceAndItsAncestorsOpen) {
    // SOFTWARE plus 511 levels gives 512 names below the root, the most a key path may hold.
    std::string subKey = "SOFTWARE";
    for (int i = 0; i < 511; ++i)
        subKey += "\\level" + std::to_string(i);
    setString(subKey.c_str(), "v", std::string("x\0", 2));
    EXPECT_EQ(query(subKey.c_str(), "v"), std::string("x\0", 2));
    // The store stays under twice the path's length because it has one line with the full path of
    // the deepest key and none for the ancestors.
    EXPECT_LT(QFileInfo(storePath()).size(), qint64(2 * subKey.size())) << "the ancestors take no lines";
    HKEY key = nullptr;
    // An ancestor opens whatever its letter case. level1 exists only under level0, so asking for
    // it directly under SOFTWARE fails.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software\\LEVEL0", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\level1", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);

    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Level0", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY) << "an ancestor exists already";
    RegCloseKey(key);
    // Three more names would make 515, past the 512 limit, so the create is refused with
    // ERROR_INVALID_PARAMETER.
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (subKey + "\\one\\too\\many").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, ADamagedLineIsSkippedAndTheStoreKeptAsideAtTheNextWriteWithTheRestWrittenAnew) {
    QDir().mkpath(home_.path() + "/ostrel");
    const QByteArray damaged(
        "# ostrel registry 1\n[HKEY_CURRENT_USER\\SOFTWARE\\Morvane\\Ostrel]\n"
        "\"SaveDir\" = REG\n\"Other\" = REG_SZ \"kept\\0\"\n");
    {
        QFile file(storePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    // Only reading leaves the file where it is; the damaged file is set aside at the next write.
    EXPECT_EQ(query("SOFTWARE\\Morvane\\Ostrel", "SaveDir"), "error 2");
    EXPECT_EQ(query("SOFTWARE\\Morvane\\Ostrel", "Other"), std::string("kept\0", 5));

    setString("SOFTWARE\\Morvane\\Ostrel", "SaveDir", std::string("/new/\0", 6));
    EXPECT_EQ(query("SOFTWARE\\Morvane\\Ostrel", "SaveDir"), std::string("/new/\0", 6));
    EXPECT_EQ(query("SOFTWARE\\Morvane\\Ostrel", "Other"), std::string("kept\0", 5));
    // After the write, the old file is kept under a name starting registry.damaged- with its exact
    // bytes, while the new store holds both the rewritten Other and the new SaveDir.
    QStringList aside = QDir(home_.path() + "/ostrel").entryList({"registry.damaged-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    QFile kept(home_.path() + "/ostrel/" + aside.first());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);
}

TEST_F(RegistryTest, AFolderAtTheStoresPathReadsAsEmptyAndIsKeptAsideAtTheNextWrite) {
    // A directory, with something inside it, takes the place where the store file belongs.
    ASSERT_TRUE(QDir().mkpath(storePath() + "/inside"));
    EXPECT_EQ(query("SOFTWARE\\Morvane\\Ostrel", "SaveDir"), "error 2");
    setString("SOFTWARE\\Morvane\\Ostrel", "SaveDir", std::string("/new/\0", 6));
    EXPECT_EQ(query("SOFTWARE\\Morvane\\Ostrel", "SaveDir"), std::string("/new/\0", 6));
    // The directory is moved aside whole, contents included, under the same kind of name that a
    // damaged file gets.
    const QStringList aside = QDir(home_.path() + "/ostrel").entryList({"registry.damaged-*"}, QDir::Dirs);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(home_.path() + "/ostrel/" + aside.first() + "/inside"));
}

TEST_F(RegistryTest, AStoreAtTheLimitIsWrittenAndReadButAChangeThatWouldPassItIsNotMade) {
    setString("SOFTWARE\\Morvane\\Ostrel", "SaveDir", std::string("/home/ann/\0", 11));
    // A padding value that brings the store to the limit exactly, worked out from the store's size with a
    // small one.
    const std::string small(1000, 'p');
    setString("SOFTWARE\\Padding", "pad", small);
    // rest is everything in the file except the pad data, assuming each 'p' adds one byte. If the
    // store were 1200 bytes with 1000 p's, rest would be 200, and a pad of kMaxStoreSize − 200
    // fills the store exactly to the limit.
    const size_t rest = size_t(QFileInfo(storePath()).size()) - small.size();
    setString("SOFTWARE\\Padding", "pad", std::string(ostrel::registry::kMaxStoreSize - rest, 'p'));
    ASSERT_EQ(size_t(QFileInfo(storePath()).size()), ostrel::registry::kMaxStoreSize);
    EXPECT_EQ(query("SOFTWARE\\Morvane\\Ostrel", "SaveDir"), std::string("/home/ann/\0", 11));

    const QByteArray atTheLimit = ReadFileBytes(storePath());
    struct Case {
        const char* what;
        const char* keyPath;
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"a value one byte longer", "SOFTWARE\\Padding", "pad",
         std::string(ostrel::registry::kMaxStoreSize - rest + 1, 'p')},
        {"a new value", "SOFTWARE\\Morvane\\Ostrel", "Other", std::string("x\0", 2)},
        {"a new key", "SOFTWARE\\Morvane\\New", "Other", std::string("x\0", 2)},
    };
    for (const Case& c : cases) {
        // A longer value, a new value in an existing key and a new key are each refused with
        // ERROR_CANTWRITE, and the file keeps its bytes.
        EXPECT_EQ(trySetString(c.keyPath, c.name, c.bytes), ERROR_CANTWRITE) << c.what;
        EXPECT_EQ(ReadFileBytes(storePath()), atTheLimit) << c.what << ": the store stays as it was";
    }
    EXPECT_EQ(query("SOFTWARE\\Morvane\\Ostrel", "SaveDir"), std::string("/home/ann/\0", 11));
    // Shrinking the pad back to 1000 bytes frees room, so the new value that was refused can now
    // be set.
    setString("SOFTWARE\\Padding", "pad", small);
    setString("SOFTWARE\\Morvane\\Ostrel", "Other", std::string("x\0", 2));
    EXPECT_EQ(query("SOFTWARE\\Morvane\\Ostrel", "Other"), std::string("x\0", 2)) << "room again once it shrank";
}

TEST_F(RegistryTest, AStoreOverTheLimitKeepsTheSettingsWithinItAndIsKeptAsideAtTheNextWrite) {
    QDir().mkpath(home_.path() + "/ostrel");
    QByteArray overTheLimit("# ostrel registry 1\n[HKEY_CURRENT_USER\\A]\n\"a\" = REG_SZ \"x\\0\"\n");
    // kMaxStoreSize newlines after key A push key B past the limit. Only what lies within the
    // limit is read, so A is found and B is not.
    overTheLimit += QByteArray(int(ostrel::registry::kMaxStoreSize), '\n');
    overTheLimit += "[HKEY_CURRENT_USER\\B]\n\"b\" = REG_SZ \"beyond\\0\"\n";
    WriteFileBytes(storePath(), overTheLimit);
    EXPECT_EQ(query("A", "a"), std::string("x\0", 2));
    EXPECT_EQ(query("B", "b"), "error 2");

    // The first write rewrites the store within the limit, keeps A's old value, and sets the
    // original oversized file aside unchanged.
    setString("A", "new", std::string("y\0", 2));
    EXPECT_EQ(query("A", "a"), std::string("x\0", 2));
    EXPECT_EQ(query("A", "new"), std::string("y\0", 2));
    EXPECT_LE(size_t(QFileInfo(storePath()).size()), ostrel::registry::kMaxStoreSize);
    const QStringList aside = QDir(home_.path() + "/ostrel").entryList({"registry.damaged-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(ReadFileBytes(home_.path() + "/ostrel/" + aside.first()), overTheLimit);
}

TEST_F(RegistryTest, WhileAnotherProgramHoldsTheLockAChangeGivesUpAfterTheBoundedWaitAndNothingIsLost) {
    setString("SOFTWARE\\Morvane\\Ostrel", "SaveDir", std::string("/home/ann/\0", 11));
    const QByteArray before = ReadFileBytes(storePath());
    {
        // StoreLockHolder takes the store's lock file for the whole block, so changes made inside
        // it cannot get the lock.
        StoreLockHolder holder(storePath() + ".lock");
        ASSERT_TRUE(holder.Holds());
        // The first change waits for kLockWait, the next ones of the run no more.
        EXPECT_EQ(trySetString("SOFTWARE\\Morvane\\Ostrel", "SaveDir", std::string("/new/\0", 6)), ERROR_CANTWRITE);
        EXPECT_EQ(trySetString("SOFTWARE\\Morvane\\Other", "Value", std::string("x\0", 2)), ERROR_CANTWRITE);
        // Setting the value that is already stored changes nothing, so it succeeds without the
        // lock.
        EXPECT_EQ(trySetString("SOFTWARE\\Morvane\\Ostrel", "SaveDir", std::string("/home/ann/\0", 11)), ERROR_SUCCESS)
            << "what is there already needs no lock";
        EXPECT_EQ(query("SOFTWARE\\Morvane\\Ostrel", "SaveDir"), std::string("/home/ann/\0", 11));
        EXPECT_EQ(ReadFileBytes(storePath()), before);
    }
    // Once the holder is gone, the changes refused above go through.
    setString("SOFTWARE\\Morvane\\Other", "Value", std::string("x\0", 2));
    setString("SOFTWARE\\Morvane\\Ostrel", "SaveDir", std::string("/new/\0", 6));
    EXPECT_EQ(query("SOFTWARE\\Morvane\\Ostrel", "SaveDir"), std::string("/new/\0", 6));
    EXPECT_EQ(query("SOFTWARE\\Morvane\\Other", "Value"), std::string("x\0", 2));
}

TEST_F(RegistryTest, ALinkAtTheLocksPathIsNeverFollowed) {
    QDir().mkpath(home_.path() + "/ostrel");
    const QString target = home_.path() + "/elsewhere";
    // A symbolic link at the lock's path points at a file that does not exist.
    ASSERT_TRUE(QFile::link(target, storePath() + ".lock"));
    setString("SOFTWARE\\Morvane\\Ostrel", "SaveDir", std::string("/new/\0", 6));
    EXPECT_EQ(query("SOFTWARE\\Morvane\\Ostrel", "SaveDir"), std::string("/new/\0", 6));
    // The link's target is never created, and after the write a plain lock file stands at that
    // path.
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_FALSE(QFileInfo(storePath() + ".lock").isSymLink());
    // The link is set aside under a name starting registry.lock.damaged- and still points at the
    // same target.
    const QStringList aside = QDir(home_.path() + "/ostrel").entryList({"registry.lock.damaged-*"}, QDir::System);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(QFileInfo(home_.path() + "/ostrel/" + aside.first()).symLinkTarget(), target);
}

// Run as a child process by the next case: writes its own values, one write at a time.
TEST(RegistryWriterChild, WritesItsValues) {
    // OSTREL_REGISTRY_WRITER gives the prefix for this writer's value names. Without it the case
    // is skipped, so a normal run of the suite does not write here.
    const char* prefix = std::getenv("OSTREL_REGISTRY_WRITER");
    if (!prefix)
        GTEST_SKIP() << "runs only as a child of TwoProcessesWritingAtOnceLoseNothing";
    for (int i = 0; i < 40; ++i) {
        HKEY key = nullptr;
        std::string name = std::string(prefix) + std::to_string(i);
        ASSERT_EQ(
            RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Race", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        // Each value's data is its own name plus the terminating null, hence size + 1.
        ASSERT_EQ(RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                                 static_cast<DWORD>(name.size() + 1)),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
}

TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNothing) {
    QProcess writers[2];
    const char* prefixes[2] = {"first", "second"};
    for (int w = 0; w < 2; ++w) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("OSTREL_REGISTRY_WRITER", prefixes[w]);
        writers[w].setProcessEnvironment(env);
        // /proc/self/exe resolves to this test program, and the filter makes each copy run only
        // the writer case, with its own prefix taken from the environment.
        writers[w].start(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
                         {"--gtest_filter=RegistryWriterChild.*"});
    }
    for (auto& writer : writers) {
        ASSERT_TRUE(writer.waitForFinished(60000));
        EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardOutput().toStdString();
    }
    for (const char* prefix : prefixes)
        for (int i = 0; i < 40; ++i) {
            std::string name = std::string(prefix) + std::to_string(i);
            // All 80 values from both writers must be present, each holding its name and a null,
            // so neither writer's rewrite of the store dropped the other's values.
            EXPECT_EQ(query("SOFTWARE\\Race", name.c_str()), name + '\0');
        }
    QStringList leftovers = QDir(home_.path() + "/ostrel").entryList({"registry.*"}, QDir::Files);
    EXPECT_EQ(leftovers, QStringList{"registry.lock"}) << "no temporary or damaged files are left";
}

}  // namespace
