/*
 * Checks that registering a document type with the desktop writes a desktop entry and its icon
 * under a temporary data home, and puts that entry in the place of a named pipe or device link
 * without reading the old one. It also checks that nothing makes the program a default handler,
 * and that the registry keeps the type's name, icon and commands, read back through classesValue.
 * SetUp points both XDG homes into a fresh temporary directory for each test, so every file
 * written lands there and goes with it.
 */
#include "platform/shell_registration.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include "platform/automation_registration.h"
#include "platform/tests/named_pipe.h"

namespace {

class ShellRegistrationTest : public ::testing::Test {
protected:
    // A QPixmap needs a QGuiApplication, so one is made here only if none exists yet; argc and
    // argv are static because Qt needs them to stay valid for as long as the application object
    // lives.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "shell_registration_test";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance())
            new QGuiApplication(argc, argv);
    }
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // Set before each test so that writeDesktopEntry writes inside home_ and never into the
        // real user's folders.
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (home_.path() + "/data").toUtf8());
        QPixmap picture(32, 32);
        picture.fill(Qt::red);
        // The program path holds a space, a percent sign and a dollar sign, so the tests below can
        // check how each file quotes it; the solid red 32x32 icon lets a test check the saved
        // picture pixel by pixel.
        type_ = {"Varnel1Show.Document",
                 "Varnel1 Document",
                 ".txt",
                 "Varnel1 Show How It Was Done",
                 "/opt/my tools/100% $sure/Varnel1Show",
                 QIcon(picture)};
    }
    QTemporaryDir home_;
    ostrel::shell::DocumentType type_;
};

TEST_F(ShellRegistrationTest, TheDesktopEntryOffersTheProgramForTheTypesFilesButStaysOutOfTheMenus) {
    ASSERT_TRUE(ostrel::shell::writeDesktopEntry(type_));
    QFile entry(home_.path() + "/data/applications/Varnel1Show.Document.desktop");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_EQ(entry.readAll().toStdString(),
              "[Desktop Entry]\nType=Application\nName=Varnel1 Show How It Was Done\nGenericName=Varnel1 Document\n"
              "Exec=\"/opt/my tools/100%% \\\\$sure/Varnel1Show\" %f\n"
              "Icon=" +
                  (home_.path() + "/data/icons/hicolor/32x32/apps/Varnel1Show.Document.png").toStdString() +
                  "\nMimeType=text/plain;\nTerminal=false\nNoDisplay=true\n");
    // The icon is saved under the 32x32 folder that matches the pixmap's size, and a red centre
    // pixel shows that the picture itself was written.
    QImage icon(home_.path() + "/data/icons/hicolor/32x32/apps/Varnel1Show.Document.png");
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixelColor(16, 16), QColor(Qt::red));
}

TEST_F(ShellRegistrationTest, ANamedPipeOrADeviceInTheEntrysPlaceIsReplacedUnread) {
    const QString applications = home_.path() + "/data/applications";
    ASSERT_TRUE(QDir().mkpath(applications));
    const QString entry = applications + "/Varnel1Show.Document.desktop";
    {
        NamedPipe pipe(entry.toStdString());
        ASSERT_TRUE(pipe.Made());
        ASSERT_TRUE(ostrel::shell::writeDesktopEntry(type_));
        // Opening a pipe for reading blocks until a writer appears, so this shows the entry was
        // replaced without being opened for reading; afterwards the path is a regular file.
        EXPECT_FALSE(pipe.OpenedForReading());
    }
    EXPECT_TRUE(QFileInfo(entry).isFile());
    ASSERT_TRUE(QFile::remove(entry));
    // A symlink to a device is replaced by a regular file and is not followed.
    ASSERT_TRUE(QFile::link("/dev/zero", entry));
    ASSERT_TRUE(ostrel::shell::writeDesktopEntry(type_));
    EXPECT_TRUE(QFileInfo(entry).isFile());
    EXPECT_FALSE(QFileInfo(entry).isSymLink());
}

TEST_F(ShellRegistrationTest, NothingMakesTheProgramTheDefault) {
    ASSERT_TRUE(ostrel::shell::writeDesktopEntry(type_));
    ASSERT_TRUE(ostrel::shell::registerInRegistry(type_));
    // Walks every file under the temporary home, subfolders included, because a mimeapps.list
    // anywhere would record a default application.
    QDirIterator files(home_.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        EXPECT_FALSE(files.next().endsWith("mimeapps.list")) << files.filePath().toStdString();
    EXPECT_FALSE(ostrel::automation::classesValue(".txt")) << "the extension is not taken over";
}

TEST_F(ShellRegistrationTest, TheRegistryHoldsTheTypesNameIconAndCommands) {
    ASSERT_TRUE(ostrel::shell::registerInRegistry(type_));
    using ostrel::automation::classesValue;
    // Unlike the desktop entry, the registry commands quote the path whole and keep % and $
    // exactly as they are.
    const std::string exe = "\"/opt/my tools/100% $sure/Varnel1Show\"";
    EXPECT_EQ(classesValue("Varnel1Show.Document"), "Varnel1 Document");
    EXPECT_EQ(classesValue("Varnel1Show.Document\\DefaultIcon"), "/opt/my tools/100% $sure/Varnel1Show,1");
    EXPECT_EQ(classesValue("Varnel1Show.Document\\shell\\open\\command"), exe + " \"%1\"");
    EXPECT_EQ(classesValue("Varnel1Show.Document\\shell\\print\\ddeexec"), "[print(\"%1\")]");
    // The printto command passes /pt, then the file as %1 and three more quoted arguments, %2 to
    // %4.
    EXPECT_EQ(classesValue("Varnel1Show.Document\\shell\\printto\\command"), exe + " /pt \"%1\" \"%2\" \"%3\" \"%4\"");
}

}  // namespace
