#include "app/main_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <algorithm>
#include <utility>

#include "analysis/plot/round_half_even.h"
#include "app/guarded_click.h"
#include "app/guarded_handler.h"
#include "app/questions.h"
#include "app/roc_form.h"
#include "countfile/count_file.h"
#include "toolkit/number_text.h"

namespace quillon {
namespace {

// The table: a label column and the four count columns.
constexpr int kTableColumns = 1 + kCountColumns;
constexpr int kGridFontHeight = 16;
// Count columns are widened by this factor from the default width (64 -> 83).
constexpr Real kCountColumnWidening = 1.3L;

constexpr const char* kHeadings[kCountColumns] = {"YES/Noise", "NO/Noise", "YES/Signal", "NO/Signal"};
// The text of a cell of a row made by the add button.
constexpr const char* kBlankCell = " ";

void SetUpFileDialog(QFileDialog& dialog) {
    dialog.setWindowTitle(QCoreApplication::translate("MainWindow", "ファイル名"));
    dialog.setNameFilter(QStringLiteral("CSV files (*.csv)"));
    dialog.selectFile(QString());
}

// Qt's own dialogs, which speak the program's language. A typed name of a
// file that does not exist is accepted (an open then reports it).
template <typename Dialog, typename... Arguments>
Dialog* NewFileDialog(QWidget* parent, Arguments&&... arguments) {
    auto* dialog = new Dialog(parent, std::forward<Arguments>(arguments)...);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    return dialog;
}

// The chosen file, or an empty path when the user cancelled.
std::filesystem::path AskFileName(QFileDialog& dialog) {
    SetUpFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return LocalName(dialog.selectedFiles().first());
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : Form(parent),
      StringGrid1(new StringGrid(this)),
      AddButton(NewButton(this, QCoreApplication::translate("MainWindow", "追　加"), {552, 32, 75, 25})),
      DelButton(NewButton(this, QCoreApplication::translate("MainWindow", "削　除"), {552, 80, 75, 25})),
      SaveButton(NewButton(this, QCoreApplication::translate("MainWindow", "保　存"), {552, 152, 75, 25})),
      LoadButton(NewButton(this, QCoreApplication::translate("MainWindow", "読　込"), {552, 200, 75, 25})),
      CalcButton(NewButton(this, QCoreApplication::translate("MainWindow", "計　算"), {552, 272, 75, 25})),
      CloseButton(NewButton(this, QCoreApplication::translate("MainWindow", "閉じる"), {552, 328, 75, 25})),
      SaveDialog1(NewFileDialog<SaveFileDialog>(this, WithCsvEnding)),
      OpenDialog1(NewFileDialog<QFileDialog>(this)) {
    setWindowTitle(QStringLiteral("Form1"));
    SetBounds(192, 107, 658, 425);
    StringGrid1->setGeometry(80, 40, 441, 321);
    SetTabOrder({StringGrid1, AddButton, DelButton, CloseButton, CalcButton, SaveButton, LoadButton});

    ConnectGuardedClick(AddButton, this, &TForm1::AddButtonClick);
    ConnectGuardedClick(DelButton, this, &TForm1::DelButtonClick);
    ConnectGuardedClick(SaveButton, this, &TForm1::SaveButtonClick);
    ConnectGuardedClick(LoadButton, this, &TForm1::LoadButtonClick);
    ConnectGuardedClick(CalcButton, this, &TForm1::CalcButtonClick);
    ConnectGuardedClick(CloseButton, this, &TForm1::CloseButtonClick);
    ClickOnShortcut(SaveButton, QKeySequence(Qt::CTRL | Qt::Key_S));
    ClickOnShortcut(LoadButton, QKeySequence(Qt::CTRL | Qt::Key_O));
    ClickOnShortcut(CalcButton, QKeySequence(Qt::Key_F9));
    // Rows the grid appends itself (a paste, Tab on the last cell) get their labels.
    connect(StringGrid1, &StringGrid::RowsAppended, this, [this](int first, int last) {
        for (int r = first; r <= last; ++r) SetRowLabel(r);
    });
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    StringGrid1->SetColCount(kTableColumns);
    StringGrid1->SetRowCount(3);
    StringGrid1->SetFontHeight(kGridFontHeight);
    StringGrid1->Cells(0, 1) = "  1";
    StringGrid1->Cells(0, 2) = "  2";
    for (int c = 1; c < kTableColumns; ++c) StringGrid1->Cells(c, 0) = kHeadings[c - 1];
    for (int c = 1; c < kTableColumns; ++c) {
        StringGrid1->SetColWidths(c, RoundHalfEven(StringGrid1->ColWidths(c) * kCountColumnWidening));
    }
    // Range selection stays on: blocks of cells are copied, pasted and cleared.
    StringGrid1->SetSelection({1, 1, 1, 1});
    StringGrid1->SetOptions(StringGrid1->Options() | goEditing);
    StringGrid1->SetEditorMode(true);
    savedTable_ = Table();
}

void TForm1::SetRowLabel(int row) { StringGrid1->Cells(0, row) = "  " + IntToStr(row); }

void TForm1::AddButtonClick() {
    StringGrid& grid = *StringGrid1;
    const int t = grid.Selection().Top;
    grid.BeginUpdate();
    grid.SetRowCount(grid.RowCount() + 1);
    const int last = grid.RowCount() - 1;
    SetRowLabel(last);
    for (int c = 1; c < grid.ColCount(); ++c) grid.Cells(c, last) = kBlankCell;
    if (t < last - 1) {
        for (int r = last; r >= t + 2; --r) {
            for (int c = 1; c < grid.ColCount(); ++c) grid.Cells(c, r) = grid.Cells(c, r - 1);
        }
        for (int c = 1; c < grid.ColCount(); ++c) grid.Cells(c, t + 1) = kBlankCell;
    }
    grid.EndUpdate();
}

void TForm1::DelButtonClick() {
    StringGrid& grid = *StringGrid1;
    if (grid.RowCount() <= 2) return;
    const int t = grid.Selection().Top;
    grid.BeginUpdate();
    if (0 < t && t < grid.RowCount() - 1) {
        for (int r = t; r <= grid.RowCount() - 2; ++r) {
            for (int c = 1; c < grid.ColCount(); ++c) grid.Cells(c, r) = grid.Cells(c, r + 1);
        }
    }
    grid.SetRowCount(grid.RowCount() - 1);
    for (int r = 1; r < grid.RowCount(); ++r) SetRowLabel(r);
    grid.EndUpdate();
}

CountTable TForm1::Table() const {
    const StringGrid& grid = *StringGrid1;
    CountTable table(static_cast<std::size_t>(grid.RowCount() - 1));
    for (int r = 1; r < grid.RowCount(); ++r) {
        for (int c = 1; c <= kCountColumns; ++c) table[r - 1][c - 1] = grid.Cells(c, r);
    }
    return table;
}

void TForm1::SaveButtonClick() { SaveTable(); }

bool TForm1::SaveTable() {
    const std::filesystem::path chosen = AskFileName(*SaveDialog1);
    if (chosen.empty()) return false;
    CountTable table = Table();
    SaveCountFile(WithCsvEnding(chosen), table);
    savedTable_ = std::move(table);
    return true;
}

void TForm1::LoadButtonClick() {
    const std::filesystem::path chosen = AskFileName(*OpenDialog1);
    if (chosen.empty()) return;
    LoadFile(chosen);
}

void TForm1::LoadFile(const std::filesystem::path& path) {
    // Reads the whole file before touching the table: a file that cannot be
    // opened or read, or has a short line (an empty file is one), leaves the
    // table as it was.
    CountFileLoad load = LoadCountFile(path);
    if (load.shortLine) throw *load.shortLine;
    ShowRows(load.rows);
    savedTable_ = Table();
}

bool TForm1::HasUnsavedChanges() const { return Table() != savedTable_; }

void TForm1::ShowRows(const CountTable& rows) {
    StringGrid& grid = *StringGrid1;
    grid.BeginUpdate();
    grid.SetRowCount(1);
    // The table always keeps a data row, even for a load that produced none.
    grid.SetRowCount(1 + std::max<int>(static_cast<int>(rows.size()), 1));
    for (int r = 1; r < grid.RowCount(); ++r) SetRowLabel(r);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (int c = 1; c <= kCountColumns; ++c) grid.Cells(c, static_cast<int>(i) + 1) = rows[i][c - 1];
    }
    grid.EndUpdate();
}

void TForm1::CalcButtonClick() {
    resultWindows_.push_back(std::make_unique<TFROC>(*this));
    TFROC* window = resultWindows_.back().get();
    window->show();
    window->DrawROC();
}

TFROC* TForm1::FROC() const { return resultWindows_.empty() ? nullptr : resultWindows_.back().get(); }

void TForm1::CloseButtonClick() { close(); }

bool TForm1::MayDiscardTable() {
    if (!HasUnsavedChanges()) return true;
    switch (AskSaveChanges(this)) {
        case SaveChangesAnswer::Save: {
            bool saved = false;
            Guarded([&] { saved = SaveTable(); });
            return saved;
        }
        case SaveChangesAnswer::Discard: return true;
        case SaveChangesAnswer::Cancel: return false;
    }
    return false;
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!MayDiscardTable()) {
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::quit();
}

}  // namespace quillon
