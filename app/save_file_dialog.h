#pragma once
// Asking where to save a file. A file is saved under its final name, which
// may differ from the name typed (an ending is added), so the save dialog
// asks before replacing an existing file of that final name, not of the
// typed one.

#include <QFileDialog>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>

namespace quillon {

// The name a file is saved under, from the name chosen. Applied twice it
// gives the same name.
using FinalName = std::function<std::filesystem::path(const std::filesystem::path& chosen)>;

// The final name of a CSV file (a count file or a table): ".csv" added to
// a name without it.
std::filesystem::path WithCsvEnding(const std::filesystem::path& chosen);

// What a save dialog asks: its caption, its filter of file types and the
// final name of a chosen one.
struct SaveFileRequest {
    QString caption;
    QString filter;
    FinalName finalName;
};

// Asks where to save; empty when the user cancels. Windows show a
// SaveFileDialog; tests answer without a person.
using SaveFileChooser = std::function<std::optional<QString>(const SaveFileRequest& request)>;

// A name from a dialog in the file system's encoding.
std::filesystem::path LocalName(const QString& name);

// The final name of the file `chooser` picks for `request`; empty when the
// user cancels.
std::optional<std::filesystem::path> ChooseSaveFile(const SaveFileChooser& chooser, const SaveFileRequest& request);

// Shows a SaveFileDialog for `request`.
std::optional<QString> AskWithSaveDialog(QWidget* parent, const SaveFileRequest& request);

// Saving a picture: PNG, SVG (where this build writes it) or PDF, ".png"
// added to a name without an ending.
SaveFileRequest PictureSaveRequest();

// Qt's own save dialog (not the desktop's, so that it speaks the program's
// language) that asks before replacing the file of the final name.
class SaveFileDialog : public QFileDialog {
    Q_OBJECT

public:
    SaveFileDialog(QWidget* parent, FinalName finalName);

    // Accepts the chosen name unless its final name is an existing file the
    // user does not want to replace; the dialog then stays open.
    void accept() override;

private:
    FinalName finalName_;
};

}  // namespace quillon
