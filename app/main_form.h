#pragma once
// The main window: the count table, and the buttons that add and delete
// rows, save and load the count file, calculate and close. Ctrl+S saves,
// Ctrl+O loads, F9 calculates, Ctrl+N starts a new table, Ctrl+Z undoes and
// Ctrl+Y (Ctrl+Shift+Z) redoes a change of the table, Shift+F1 shows the
// About box; a count file dropped on the window loads. Every way of closing
// it, and loading or starting anew over it, asks first when the table has
// changes that are not saved.

#include <QPushButton>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/save_file_dialog.h"
#include "model/count_row.h"
#include "toolkit/qt/form.h"
#include "toolkit/qt/string_grid.h"

namespace quillon {

class TFROC;

class TForm1 : public Form {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The data rows of the table, columns 1 to 4.
    CountTable Table() const;

    // The newest result window, or null before the first calculation.
    TFROC* FROC() const;

    // Whether the table differs from what it was when last saved or loaded
    // (or made, before either).
    bool HasUnsavedChanges() const;

    // The count file last saved or loaded; empty before either.
    const std::filesystem::path& FileName() const { return fileName_; }

    StringGrid* const StringGrid1;
    QPushButton* const AddButton;
    QPushButton* const DelButton;
    QPushButton* const SaveButton;
    QPushButton* const LoadButton;
    QPushButton* const CalcButton;
    QPushButton* const CloseButton;

    void FormCreate();
    void AddButtonClick();
    void DelButtonClick();
    void SaveButtonClick();
    void LoadButtonClick();
    void CalcButtonClick();
    void CloseButtonClick();

    // Reads the count file at `path` into the table, as a load does once a
    // file is chosen; raises the load's errors.
    void LoadFile(const std::filesystem::path& path);

    // Ctrl+N: two empty rows and no file, once unsaved changes are saved or
    // discarded; one change the user can undo.
    void NewTable();
    // A dropped count file: loaded as 読込 loads a chosen one, after the same question.
    void LoadDroppedFile(const std::filesystem::path& path);

protected:
    // The main window's closing ends the program, once the user has saved
    // or discarded the table's changes.
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void SetRowLabel(int row);
    void ShowRows(const CountTable& rows);
    // Tells why a paste was refused: line `line` of the block has `cells`
    // cells, more than fit from column `firstColumn` on.
    void ReportRefusedPaste(int line, int cells, int firstColumn);
    // Marks every bad cell, goes to the first and says what is wrong; false
    // when the table can be read.
    bool ReportInvalidCells();
    // Saves the table; false when the user cancelled the dialog.
    bool SaveTable();
    // Whether the table may go: no unsaved changes, or the user saved or
    // discarded them.
    bool MayDiscardTable();

    // The table as last saved or loaded, and its file.
    CountTable savedTable_;
    std::filesystem::path fileName_;

    // Result windows stay (hidden when closed) until the program ends.
    std::vector<std::unique_ptr<TFROC>> resultWindows_;
};

}  // namespace quillon
