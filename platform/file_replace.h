#pragma once
// Saving a file so that the old one is never lost. The new bytes go into a temporary file beside it, which
// then takes its place in one step. Where that would change who may read the file (its owner, group or
// mode cannot be given to the temporary file) or leave its other names (hard links) with the old bytes,
// the bytes are written over the file itself instead, but only once a copy of its old bytes is safe
// beside it. Where no file can be made beside it, the save is refused.
#include <QByteArray>
#include <optional>
#include <string>

#include "platform/test_seam.h"

namespace ostrel::files {

// Why a file was not saved.
struct ReplaceError {
    std::string cause;  // in words
    // Where the writing over the file failed part way: the copy of its old bytes, kept. Otherwise empty,
    // and the file on disk is as it was.
    std::string oldCopy{};

    bool operator==(const ReplaceError&) const = default;
};

// Replaces (or creates) the file at the path with the bytes. A link is followed to the file it names;
// the file keeps its owner, group, permissions and other names. Returns nothing on success.
std::optional<ReplaceError> replaceFile(const std::string& path, const QByteArray& bytes);

// Test seam: while one exists, the step fails with the error number, as a full disk or a folder that
// takes no new file makes it fail. MakeTemporary is the making of any file beside the saved one (the
// temporary file or the copy of the old bytes); Write is the writing of the new bytes, wherever they go.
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
