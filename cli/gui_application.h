#pragma once
// Qt's GUI module paints the pictures of --plot and --plot-prob offscreen; it
// needs one GUI application for the whole process.

namespace quillon::cli {

// Creates the offscreen GUI application on the first call (call it from the
// main thread); later calls do nothing. Qt's notes about the environment are
// kept off standard error, its errors are written there.
void EnsureGuiApplication();

}  // namespace quillon::cli
