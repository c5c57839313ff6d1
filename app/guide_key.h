#pragma once
// F1 in any window of the program opens the user's guide (docs/guide.md,
// installed as one HTML page) in the desktop's browser.

#include <QString>

namespace quillon {

// The guide's page, found from the running program's folder: beside the bin
// folder when installed, beside build/app in the build folder.
QString GuidePath();

// Makes the help key (F1) anywhere in the application open GuidePath(); a
// guide that is missing, or that nothing can open, is reported in the error
// box. Called once by the program entry.
void InstallGuideKey();

}  // namespace quillon
