#pragma once
// The main window: the count table, and the buttons that add and delete
// rows, save and load the count file, calculate and close.

#include <QFileDialog>
#include <QPushButton>
#include <filesystem>
#include <memory>
#include <vector>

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

    StringGrid* const StringGrid1;
    QPushButton* const AddButton;
    QPushButton* const DelButton;
    QPushButton* const SaveButton;
    QPushButton* const LoadButton;
    QPushButton* const CalcButton;
    QPushButton* const CloseButton;
    QFileDialog* const SaveDialog1;
    QFileDialog* const OpenDialog1;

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

protected:
    // The main window's closing ends the program.
    void closeEvent(QCloseEvent* event) override;

private:
    void SetRowLabel(int row);
    void ShowRows(const CountTable& rows);

    // Result windows stay (hidden when closed) until the program ends.
    std::vector<std::unique_ptr<TFROC>> resultWindows_;
};

}  // namespace quillon
