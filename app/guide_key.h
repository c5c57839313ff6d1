#pragma once
// F1 in any window of the program shows the user's guide (docs/guide.md,
// installed as one HTML page) in the program's guide window.

#include <QString>
#include <QStringList>

namespace quillon {

// The first of `candidates` that is a file; empty when none is.
QString FirstExistingFile(const QStringList& candidates);

// The guide's page, by absolute paths only: the build folder's for the
// program of the build folder, else the one installed at the prefix the
// program was built for; the other where the first is missing.
QString GuidePath();

// Shows the page at `path` in the guide window; a page that is missing is
// reported in the error box, naming where the program looked.
void ShowGuide(const QString& path, const QStringList& lookedIn);

// Makes the help key (F1) anywhere in the application show the guide.
// Called once by the program entry.
void InstallGuideKey();

}  // namespace quillon
