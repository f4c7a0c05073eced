#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/test_seam.h"
#include "platform/types.h"

// Opens a help file with the desktop's opener for its kind (xdg-open), without waiting for it: an opener
// may stay until the viewer it started is closed. `onFailure` runs on the user-interface thread once it
// is known that the file cannot be shown: at once when the file is not there or no opener can be started,
// later when the opener ends with a failure status.
void LaunchHelpFile(LPCTSTR path, std::function<void()> onFailure);

// Test seam: while one exists, no opener is started: each help file that is there is recorded, and the
// launch succeeds or fails at once as the test asks.
class HelpLaunchRecorder : public TestSeam<HelpLaunchRecorder> {
public:
    explicit HelpLaunchRecorder(bool launchSucceeds = true) : m_bLaunchSucceeds(launchSucceeds) {}

    const std::vector<std::string>& Files() const { return m_files; }

private:
    friend void LaunchHelpFile(LPCTSTR, std::function<void()>);
    bool m_bLaunchSucceeds;
    std::vector<std::string> m_files;
};
