#pragma once

#include <string>
#include <vector>

#include "platform/test_seam.h"
#include "platform/types.h"

// Opens a help file with the desktop's default viewer for its kind; FALSE when the file is not there or
// no viewer could be started.
BOOL LaunchHelpFile(LPCTSTR path);

// Test seam: while one exists, no viewer is started: each help file that is there is recorded, and the
// launch succeeds or fails as the test asks.
class HelpLaunchRecorder : public TestSeam<HelpLaunchRecorder> {
public:
    explicit HelpLaunchRecorder(bool launchSucceeds = true) : m_bLaunchSucceeds(launchSucceeds) {}

    const std::vector<std::string>& Files() const { return m_files; }

private:
    friend BOOL LaunchHelpFile(LPCTSTR);
    bool m_bLaunchSucceeds;
    std::vector<std::string> m_files;
};
