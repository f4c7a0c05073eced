#include "platform/registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/registry_store.h"

namespace {

// Each case gets a config home of its own.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        saved_ = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
        setenv("XDG_CONFIG_HOME", home_.path().toUtf8().constData(), 1);
    }
    void TearDown() override { setenv("XDG_CONFIG_HOME", saved_.c_str(), 1); }

    QString storePath() const { return home_.path() + "/ostrel/registry"; }

    static void setString(const char* keyPath, const char* name, const std::string& bytes) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes.data()),
                                 static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    // The value's bytes, or the error code as text.
    static std::string query(const char* keyPath, const char* name, DWORD offered = 1000) {
        HKEY key = nullptr;
        LONG rc = RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_ALL_ACCESS, &key);
        if (rc != ERROR_SUCCESS) return "error " + std::to_string(rc);
        BYTE buffer[1000];
        DWORD size = offered;
        rc = RegQueryValueExA(key, name, nullptr, nullptr, buffer, &size);
        RegCloseKey(key);
        if (rc != ERROR_SUCCESS) return "error " + std::to_string(rc);
        return std::string(reinterpret_cast<char*>(buffer), size);
    }

    QTemporaryDir home_;
    std::string saved_;
};

TEST_F(RegistryTest, AValueSetIsReadBackWithItsTypeAndBytes) {
    setString("SOFTWARE\\Morvane\\Ostrel", "SaveDir", std::string("/home/ann/Maths/\0", 17));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Morvane\\Ostrel", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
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
        EXPECT_EQ(size, stored.size()) << "the size needed is given either way";
        if (c.fits) {
            EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), stored);
        }
    }
}

TEST_F(RegistryTest, KeysAndValuesAreFoundWhateverTheirLetterCase) {
    setString("Software\\Local AppWizard-Generated Applications\\Varnel1", "File1", std::string("a\0", 2));
    EXPECT_EQ(query("SOFTWARE\\local appwizard-generated applications\\VARNEL1", "file1"), std::string("a\0", 2));
}

TEST_F(RegistryTest, MissingKeysAndValuesAreNotFound) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Nobody", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    setString("SOFTWARE\\Morvane\\Ostrel", "Other", std::string("x\0", 2));
    EXPECT_EQ(query("SOFTWARE\\Morvane\\Ostrel", "SaveDir"), "error 2");
}

TEST_F(RegistryTest, CreatingMakesTheAncestorsAndReportsWhetherTheKeyWasNew) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    char className[] = "REG_SZ";
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Morvane\\Ostrel", 0, className, 0, KEY_ALL_ACCESS,
                              nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    RegCloseKey(key);
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Morvane\\Ostrel", 0, className, 0, KEY_ALL_ACCESS,
                              nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Morvane", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(RegistryTest, TheClassesRootIsTheUsersOwn) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, "Varnel1Show.Document\\CLSID", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("{x}"), 4);
    RegCloseKey(key);
    EXPECT_EQ(query("Software\\Classes\\Varnel1Show.Document\\CLSID", ""), std::string("{x}\0", 4));
}

TEST_F(RegistryTest, TheStoreIsReadableText) {
    setString("SOFTWARE\\Morvane\\Ostrel", "SaveDir", std::string("/home/ann/\0", 11));
    QFile file(storePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(),
              "# ostrel registry 1\n\n[HKEY_CURRENT_USER]\n\n[HKEY_CURRENT_USER\\SOFTWARE]\n\n"
              "[HKEY_CURRENT_USER\\SOFTWARE\\Morvane]\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Morvane\\Ostrel]\n"
              "\"SaveDir\" = REG_SZ \"/home/ann/\\0\"\n");
}

TEST(RegistryStoreText, AnyBytesSurviveTheTextForm) {
    ostrel::registry::Contents contents;
    contents.create("HKEY_CURRENT_USER\\Odd [key] \"name\"", "class \"with\" quotes");
    auto* key = contents.findMutable("HKEY_CURRENT_USER\\Odd [key] \"name\"");
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    key->values["a \"b\" \\c"] = {"A \"b\" \\c", 3, everyByte};
    key->values[""] = {"", 4, std::string("\x01\0\0\0", 4)};
    auto back = ostrel::registry::parse(ostrel::registry::serialize(contents));
    ASSERT_TRUE(back);
    const auto* read = back->find("hkey_current_user\\odd [key] \"name\"");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->className, "class \"with\" quotes");
    EXPECT_EQ(read->values.at("a \"b\" \\c").name, "A \"b\" \\c");
    EXPECT_EQ(read->values.at("a \"b\" \\c").data, everyByte);
    EXPECT_EQ(read->values.at("").type, 4u);
    EXPECT_EQ(read->values.at("").data, std::string("\x01\0\0\0", 4));
}

TEST(RegistryStoreText, DamagedTextIsRecognised) {
    const char* damaged[] = {
        "garbage\n",
        "# ostrel registry 1\n[HKEY_CURRENT_USER]\n\"a\" = REG_SZ \"cut off",
        "# ostrel registry 1\n[HKEY_CURRENT_USER]\n\"a\" = REG_SZ \"x\"",  // last line not ended
        "# ostrel registry 1\n\"a\" = REG_SZ \"x\"\n",                     // value outside a key
        "# ostrel registry 1\n[HKEY_CURRENT_USER]\n\"a\" = REG_WHAT \"x\"\n",
        "# ostrel registry 1\n[HKEY_CURRENT_USER]\n\"a\" = REG_SZ \"\\q\"\n",
        "\x7f" "ELF\x02\x01\x01\0\0\0",
    };
    for (const char* text : damaged) EXPECT_FALSE(ostrel::registry::parse(text)) << text;
    EXPECT_TRUE(ostrel::registry::parse(""));
}

TEST_F(RegistryTest, ADamagedStoreReadsAsEmptyAndIsKeptAsideAtTheNextWrite) {
    QDir().mkpath(home_.path() + "/ostrel");
    const QByteArray damaged("# ostrel registry 1\n[HKEY_CURRENT_USER\\SOFTWARE\\Morvane\\Ostrel]\n\"SaveDir\" = REG");
    {
        QFile file(storePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    EXPECT_EQ(query("SOFTWARE\\Morvane\\Ostrel", "SaveDir"), "error 2");

    setString("SOFTWARE\\Morvane\\Ostrel", "SaveDir", std::string("/new/\0", 6));
    EXPECT_EQ(query("SOFTWARE\\Morvane\\Ostrel", "SaveDir"), std::string("/new/\0", 6));
    QStringList aside = QDir(home_.path() + "/ostrel").entryList({"registry.damaged-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    QFile kept(home_.path() + "/ostrel/" + aside.first());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);
}

// Run as a child process by the next case: writes its own values, one write at a time.
TEST(RegistryWriterChild, WritesItsValues) {
    const char* prefix = std::getenv("OSTREL_REGISTRY_WRITER");
    if (!prefix) GTEST_SKIP() << "runs only as a child of TwoProcessesWritingAtOnceLoseNothing";
    for (int i = 0; i < 40; ++i) {
        HKEY key = nullptr;
        std::string name = std::string(prefix) + std::to_string(i);
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Race", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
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
        writers[w].start(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()), {"--gtest_filter=RegistryWriterChild.*"});
    }
    for (auto& writer : writers) {
        ASSERT_TRUE(writer.waitForFinished(60000));
        EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardOutput().toStdString();
    }
    for (const char* prefix : prefixes)
        for (int i = 0; i < 40; ++i) {
            std::string name = std::string(prefix) + std::to_string(i);
            EXPECT_EQ(query("SOFTWARE\\Race", name.c_str()), name + '\0');
        }
    QStringList leftovers = QDir(home_.path() + "/ostrel").entryList({"registry.*"}, QDir::Files);
    EXPECT_EQ(leftovers, QStringList{"registry.lock"}) << "no temporary or damaged files are left";
}

}  // namespace
