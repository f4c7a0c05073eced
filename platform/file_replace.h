#pragma once
// Saving a file so that the old one is never lost: the new bytes go into a temporary file beside it, which
// then takes its place in one step. Nothing is ever written into the old file itself, so where no
// temporary file can be made the save is refused.
#include <QByteArray>
#include <optional>
#include <string>

#include "platform/test_seam.h"

namespace ostrel::files {

// Replaces (or creates) the file at the path with the bytes. A link is followed to the file it names;
// the file keeps its permissions. Returns nothing on success, otherwise what went wrong, in words.
std::optional<std::string> replaceFile(const std::string& path, const QByteArray& bytes);

// Test seam: while one exists, the step fails with the error number, as a full disk or a folder that
// takes no new file makes it fail.
class FileReplaceFailure : public TestSeam<FileReplaceFailure> {
public:
    enum class Step { MakeTemporary, Write };
    FileReplaceFailure(Step step, int error) : m_step(step), m_error(error) {}

private:
    friend bool failsFromSeam(Step step);
    Step m_step;
    int m_error;
};

}  // namespace ostrel::files
