/*
 * Turns a name picked by the user into the path that is written. ChooseSaveFile gets a name from
 * the chooser and passes it through LocalName and then the request's finalName; an empty answer
 * ends there. AskWithSaveDialog is a chooser that runs a SaveFileDialog with the same finalName,
 * so the file the dialog asks about is the one the caller later writes.
 */
#include "app/save_file_dialog.h"

#include <QCoreApplication>
#include <QFile>

#include "app/questions.h"
#include "countfile/csv_extension.h"
#include "pictures/picture_file.h"

namespace quillon {
namespace {

// The ending a picture name without one gets.
constexpr const char* kDefaultPictureEnding = ".png";

// Any extension counts as an ending: "roc" becomes "roc.png", while "roc.svg" and "roc.v2" stay as
// they are.
std::filesystem::path WithPictureEnding(std::filesystem::path path) {
    if (!path.has_extension()) path += kDefaultPictureEnding;
    return path;
}

}  // namespace

std::filesystem::path WithCsvEnding(const std::filesystem::path& chosen) { return AddCsvExtension(chosen.string()); }

std::filesystem::path LocalName(const QString& name) { return QFile::encodeName(name).toStdString(); }

std::optional<std::filesystem::path> ChooseSaveFile(const SaveFileChooser& chooser, const SaveFileRequest& request) {
    const std::optional<QString> name = chooser(request);
    if (!name) return std::nullopt;
    // The name comes back from the dialog as typed, so the ending is added here again, not taken
    // over from accept().
    return request.finalName(LocalName(*name));
}

std::optional<QString> AskWithSaveDialog(QWidget* parent, const SaveFileRequest& request) {
    SaveFileDialog dialog(parent, request.finalName);
    dialog.setWindowTitle(request.caption);
    dialog.setNameFilter(request.filter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

SaveFileRequest PictureSaveRequest() {
    const QString filter = SvgPicturesAvailable() ? QStringLiteral("PNG (*.png);;SVG (*.svg);;PDF (*.pdf)")
                                                  : QStringLiteral("PNG (*.png);;PDF (*.pdf)");
    return {QCoreApplication::translate("FileDialogs", "図を保存"), filter, WithPictureEnding};
}

SaveFileDialog::SaveFileDialog(QWidget* parent, FinalName finalName)
    : QFileDialog(parent), finalName_(std::move(finalName)) {
    setAcceptMode(QFileDialog::AcceptSave);
    // The dialog would ask about the typed name; accept() asks about the final one.
    setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
}

void SaveFileDialog::accept() {
    const QStringList chosen = selectedFiles();
    if (!chosen.isEmpty()) {
        const std::filesystem::path target = finalName_(LocalName(chosen.first()));
        std::error_code error;
        // With the error code, a failed query does not throw but counts as no regular file, so no
        // question is asked. A refusal returns before the base accept(), which would close the
        // dialog.
        if (std::filesystem::is_regular_file(target, error) && !AskReplaceFile(this, target)) return;
    }
    QFileDialog::accept();
}

}  // namespace quillon
