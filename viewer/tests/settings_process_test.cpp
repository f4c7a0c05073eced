// The real viewer started by hand over a damaged, full, locked or hand-written settings store: it ends by
// itself, keeps the good settings, registers itself where it can, and writes nothing through a link.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "platform/automation_registration.h"
#include "platform/registry.h"
#include "platform/registry_store.h"
#include "platform/tests/file_bytes.h"
#include "platform/tests/store_lock_holder.h"

namespace {

// A store with two keys of one REG_SZ value each; every value ends in an escaped NUL, which
// expectGoodSettings expects back as the last byte read.
const char kGoodStore[] =
    "# ostrel registry 1\n"
    "\n"
    "[HKEY_CURRENT_USER\\SOFTWARE\\Morvane\\Ostrel]\n"
    "\"SaveDir\" = REG_SZ \"/home/ann/Maths/\\0\"\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Local AppWizard-Generated Applications\\Varnel1 Show How It Was Done\\"
    "Recent File List]\n"
    "\"File1\" = REG_SZ \"/home/ann/Maths/cheat.txt\\0\"\n";

// Puts `levels` extra "\k" parts under SOFTWARE, then one "deep" value; for example levels 2 gives
// "[HKEY_CURRENT_USER\SOFTWARE\k\k]" followed by the value line.
std::string deepKeyLine(int levels) {
    std::string line = "[HKEY_CURRENT_USER\\SOFTWARE";
    for (int i = 0; i < levels; ++i)
        line += "\\k";
    return line + "]\n\"deep\" = REG_SZ \"x\\0\"\n";
}

// Each test gets its own temporary home, so every viewer process it starts reads and writes
// config/ostrel/registry under that directory only.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // Set before any viewer is started, so the child processes inherit these paths through the
        // environment.
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (home_.path() + "/data").toUtf8());
        // The folder must exist before writeStore puts a file in it.
        ASSERT_TRUE(QDir().mkpath(folder()));
    }

    QString folder() const { return home_.path() + "/config/ostrel"; }
    QString store() const { return folder() + "/registry"; }

    void writeStore(const std::string& text) const {
        // The explicit size keeps every byte of the text, escapes and line ends included.
        WriteFileBytes(store(), QByteArray(text.data(), qsizetype(text.size())));
    }

    // Starts the viewer by hand; it must end by itself (the wait is only a guard against a hang, with room
    // for the viewer's own bounded waits for the store's lock).
    QString startByHand() const {
        // Started with no arguments, the viewer takes the path in InitInstance that writes its
        // registration and returns FALSE, so it is expected to end on its own.
        QProcess viewer;
        viewer.start(VARNEL1SHOW_PATH, {});
        // The limit is twice the count of kLockWait plus 60000 ms.
        if (!viewer.waitForFinished(int(2 * ostrel::registry::kLockWait.count()) + 60000)) {
            // After a kill the exit status is not NormalExit, so the check below fails as well.
            viewer.kill();
            viewer.waitForFinished();
            ADD_FAILURE() << "the viewer did not end by itself";
        }
        EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit);
        // Cases look in this text for "damaged", "locked" or "would grow past".
        return QString::fromUtf8(viewer.readAllStandardError());
    }

    // Reads, in this process and after the viewer has ended, what the store holds; "<no key>" and
    // "<no value>" make a failed comparison readable.
    static std::string value(const char* keyPath, const char* name) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return "<no key>";
        // A value larger than this buffer makes the query fail and reads as "<no value>".
        BYTE data[1000];
        DWORD size = sizeof data;
        const LONG rc = RegQueryValueExA(key, name, nullptr, nullptr, data, &size);
        RegCloseKey(key);
        // The size the query reports includes the trailing NUL.
        return rc == ERROR_SUCCESS ? std::string(reinterpret_cast<char*>(data), size) : "<no value>";
    }

    // System is needed for a named pipe set aside to show up in the listing.
    QStringList keptAside(const QString& name) const {
        return QDir(folder()).entryList({name + ".damaged-*"}, QDir::AllEntries | QDir::System | QDir::Hidden);
    }

    void expectGoodSettings() const {
        // 16 characters of path plus the NUL make 17 bytes; the second path is 25 plus the NUL,
        // 26.
        EXPECT_EQ(value("SOFTWARE\\Morvane\\Ostrel", "SaveDir"), std::string("/home/ann/Maths/\0", 17));
        EXPECT_EQ(value("Software\\Local AppWizard-Generated Applications\\Varnel1 Show How It Was Done\\"
                        "Recent File List",
                        "File1"),
                  std::string("/home/ann/Maths/cheat.txt\0", 26));
    }

    QTemporaryDir home_;
};

TEST_F(SettingsStoreTest, ADamagedStoreNeitherStopsNorHangsTheStartAndItsGoodSettingsStay) {
    const QString linkTarget = home_.path() + "/elsewhere/lock";
    struct Case {
        const char* name;
        std::function<void()> damage;
        bool goodSettingsKept;
        // The entry set aside, named as it was: "registry" for a bad store, "registry.lock" for a
        // bad lock.
        QString keptAside;  // what was set aside, by the name it had
    };
    const Case cases[] = {
        {"a bad line among good ones",
         [&] { writeStore(std::string(kGoodStore) + "\"broken\" = REG_SZ \"no end\n" + kGoodStore); }, true,
         "registry"},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(store().toUtf8().constData(), 0600), 0); }, false, "registry"},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(store())); }, false, "registry"},
        {"a key thousands of levels deep", [&] { writeStore(kGoodStore + deepKeyLine(3000)); }, true, "registry"},
        {"a link at the lock's path",
         [&] {
             writeStore(kGoodStore);
             ASSERT_TRUE(QDir().mkpath(QFileInfo(linkTarget).path()));
             // The link's target sits in an existing folder but does not exist itself, so its
             // appearing would show a write through the link.
             ASSERT_TRUE(QFile::link(linkTarget, store() + ".lock"));
         },
         true, "registry.lock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so a pipe, folder, link or set-aside copy from
        // one case cannot affect the next.
        QDir(folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder()));
        c.damage();
        const QString errors = startByHand();

        // Whatever stood at the store's path, a regular store file is there after the start.
        EXPECT_TRUE(QFileInfo(store()).isFile());
        // The viewer registers itself even though its store was damaged.
        EXPECT_TRUE(ostrel::automation::findLocalServer("Varnel1Show.Document")) << "registered all the same";
        if (c.goodSettingsKept)
            expectGoodSettings();
        EXPECT_EQ(keptAside(c.keptAside).size(), 1) << "kept aside for the user to look at";
        EXPECT_TRUE(errors.contains("damaged")) << errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(linkTarget)) << "nothing is written through a link";
        // Not even the first level of the 3000-level chain was written.
        EXPECT_EQ(value("SOFTWARE\\k", "deep"), "<no key>");
    }
}

TEST_F(SettingsStoreTest, AStoreWrittenElsewhereKeepsEverySetting) {
    const std::string good(kGoodStore);
    // Drops everything up to and including the first "\n", which is the header line.
    const std::string withoutHeader = good.substr(good.find('\n') + 1);
    // Replaces each "\n" with "\r\n"; for example "a\nb" becomes "a\r\nb".
    auto crLf = [](const std::string& text) {
        std::string out;
        for (char c : text)
            out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return out;
    };
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"CR LF line ends", crLf(good)},
        {"no header line", withoutHeader},
        {"CR LF line ends and no header line", crLf(withoutHeader)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder()));
        writeStore(c.text);
        const QString errors = startByHand();

        expectGoodSettings();
        EXPECT_TRUE(ostrel::automation::findLocalServer("Varnel1Show.Document"));
        EXPECT_TRUE(keptAside("registry").isEmpty()) << "nothing was damaged";
        EXPECT_FALSE(errors.contains("damaged")) << errors.toStdString();
    }
}

// The store a user had: 1,047,500 bytes holding the settings, with the registration still to be written.
TEST_F(SettingsStoreTest, AStoreNearTheLimitStaysReadableWithItsSettingsAtEveryStart) {
    const size_t userStoreSize = 1047500;
    const std::string head = kGoodStore + std::string("\n[HKEY_CURRENT_USER\\SOFTWARE\\Padding]\n\"pad\" = REG_SZ \"");
    const std::string tail = "\"\n";
    // The padding count is the total minus head and tail, so the file is exactly userStoreSize
    // bytes, as the next line checks.
    writeStore(head + std::string(userStoreSize - head.size() - tail.size(), 'p') + tail);
    ASSERT_EQ(QFileInfo(store()).size(), qint64(userStoreSize));

    // A second start checks that the store the first start left behind is still readable and still
    // within the limit.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        const QString errors = startByHand();
        EXPECT_LE(QFileInfo(store()).size(), qint64(ostrel::registry::kMaxStoreSize));
        expectGoodSettings();
        EXPECT_TRUE(keptAside("registry").isEmpty()) << "the store was never refused";
        // The viewer reports in its error output that writing its registration would make the
        // store grow past the limit.
        EXPECT_TRUE(errors.contains("would grow past")) << errors.toStdString();
    }
}

TEST_F(SettingsStoreTest, AStartWhileAnotherProgramHoldsTheLockEndsAndLosesNothing) {
    writeStore(kGoodStore);
    {
        // The lock is held for this whole scope, so the viewer started inside it must give up
        // after its bounded wait.
        StoreLockHolder holder(store() + ".lock");
        ASSERT_TRUE(holder.Holds());
        const QString errors = startByHand();
        EXPECT_TRUE(errors.contains("locked")) << errors.toStdString();
        // Compared byte for byte with what was written before the start.
        EXPECT_EQ(ReadFileBytes(store()), QByteArray(kGoodStore)) << "nothing was written that time";
        EXPECT_FALSE(ostrel::automation::findLocalServer("Varnel1Show.Document"));
    }
    // The holder is gone at the end of the scope, so this start can take the lock and register.
    startByHand();
    expectGoodSettings();
    EXPECT_TRUE(ostrel::automation::findLocalServer("Varnel1Show.Document")) << "registered once the lock was free";
}

}  // namespace
