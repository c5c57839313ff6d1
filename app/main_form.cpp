#include "app/main_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QShortcut>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "analysis/plot/round_half_even.h"
#include "analysis/run/table_reading.h"
#include "app/grid_file_loading.h"
#include "app/guarded_click.h"
#include "app/about_box.h"
#include "app/dropped_file.h"
#include "app/guarded_handler.h"
#include "app/questions.h"
#include "app/roc_form.h"
#include "countfile/count_file.h"
#include "toolkit/qt/edge_anchors.h"
#include "toolkit/number_text.h"
#include "toolkit/qt/message_boxes.h"
#include "toolkit/qt/sentence_translation.h"
#include "toolkit/show_message.h"

namespace quillon {
namespace {

// The table: a label column and the four count columns.
constexpr int kTableColumns = 1 + kCountColumns;
constexpr int kGridFontHeight = 16;
// Count columns are widened by this factor from the default width (64 -> 83).
constexpr Real kCountColumnWidening = 1.3L;

// The smallest client area: every button (the lowest ends 353 pixels down)
// beside a table that still shows its four count columns.
constexpr QSize kMinimumClientSize{420, 365};

constexpr const char* kHeadings[kCountColumns] = {"YES/Noise", "NO/Noise", "YES/Signal", "NO/Signal"};
// A new table has the two empty rows of the table at start.
constexpr std::size_t kNewTableRows = 2;
// The text of a cell of a row made by the add button.
constexpr const char* kBlankCell = " ";
// The bad cells a message lists one by one; the rest it counts.
constexpr std::size_t kListedBadCells = 8;

void SetUpFileDialog(QFileDialog& dialog) {
    dialog.setWindowTitle(QCoreApplication::translate("MainWindow", "ファイル名"));
    dialog.setNameFilter(QCoreApplication::translate("MainWindow", "CSV files (*.csv)"));
    dialog.selectFile(QString());
}

// Qt's own dialogs, which speak the program's language. A typed name of a
// file that does not exist is accepted (an open then reports it). Each use
// gets a dialog of its own: the popup of its name completer goes with it, so
// none stays on screen to take the main window's keys or keeps an old name.
template <typename Dialog, typename... Arguments>
std::unique_ptr<Dialog> NewFileDialog(QWidget* parent, Arguments&&... arguments) {
    auto dialog = std::make_unique<Dialog>(parent, std::forward<Arguments>(arguments)...);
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

CellBlock AsCellBlock(const CountTable& table) {
    CellBlock rows;
    rows.reserve(table.size());
    for (const CountRow& row : table) rows.emplace_back(row.begin(), row.end());
    return rows;
}

// The message of a table the run cannot read: its first line, then a line
// for each bad cell (the first few, and how many more).
std::string InvalidCellsMessage(const std::vector<InvalidTableError>& faults) {
    QString message = QString::fromUtf8(kInvalidValueMessage);
    for (std::size_t i = 0; i < std::min(faults.size(), kListedBadCells); ++i) {
        message += QLatin1Char('\n') + Translated(faults[i].detail());
    }
    if (faults.size() > kListedBadCells) {
        message += QLatin1Char('\n') + QCoreApplication::translate("MainWindow", "(%1 more)")
                                           .arg(static_cast<qulonglong>(faults.size() - kListedBadCells));
    }
    return message.toStdString();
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
      CloseButton(NewButton(this, QCoreApplication::translate("MainWindow", "閉じる"), {552, 328, 75, 25})) {
    setWindowTitle(QStringLiteral("Form1"));
    SetBounds(192, 107, 658, 425);
    StringGrid1->setGeometry(80, 40, 441, 321);
    // The table grows with the window; the buttons keep to its right.
    setMinimumSize(kMinimumClientSize);
    auto* anchors = new EdgeAnchors(*this);
    anchors->Stretch(StringGrid1, Qt::Horizontal | Qt::Vertical);
    for (QPushButton* button : {AddButton, DelButton, SaveButton, LoadButton, CalcButton, CloseButton}) {
        anchors->Follow(button, Qt::Horizontal);
    }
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
    connect(new QShortcut(QKeySequence::New, this), &QShortcut::activated, this,
            [this] { Guarded([this] { NewTable(); }); });
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), this), &QShortcut::activated, this,
            [this] { ShowAboutBox(this); });
    setAcceptDrops(true);
    for (const QKeySequence& keys :
         {QKeySequence(QKeySequence::Undo), QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key_Y)),
          QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z))}) {
        const bool undo = keys == QKeySequence(QKeySequence::Undo);
        connect(new QShortcut(keys, this), &QShortcut::activated, StringGrid1,
                undo ? &StringGrid::Undo : &StringGrid::Redo);
    }
    // Rows that came, went or moved get the labels of their places.
    connect(StringGrid1, &StringGrid::RowsRenumbered, this, [this](int first) {
        for (int r = first; r < StringGrid1->RowCount(); ++r) SetRowLabel(r);
    });
    connect(StringGrid1, &StringGrid::PasteRefused, this, &TForm1::ReportRefusedPaste);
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

// A blank row goes in below the selection's top row, the rows below it move
// down; the selection stays where it was.
void TForm1::AddButtonClick() {
    StringGrid& grid = *StringGrid1;
    const GridRect selected = grid.Selection();
    grid.ChangeRows(selected.Top + 1, 0, CellBlock(1, std::vector<std::string>(kCountColumns, kBlankCell)), selected);
}

// Every selected row goes, the rows below move up. The table keeps a data
// row: one row alone stays, and deleting every row of several leaves one
// empty row.
void TForm1::DelButtonClick() {
    StringGrid& grid = *StringGrid1;
    const int dataRows = grid.RowCount() - 1;
    if (dataRows <= 1) return;
    const GridRect selected = grid.Selection();
    const int count = selected.Bottom - selected.Top + 1;
    const CellBlock left = count == dataRows ? CellBlock(1, std::vector<std::string>(kCountColumns)) : CellBlock();
    grid.ChangeRows(selected.Top, count, left, {selected.Left, selected.Top, selected.Left, selected.Top});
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
    const std::filesystem::path chosen = AskFileName(*NewFileDialog<SaveFileDialog>(this, WithCsvEnding));
    if (chosen.empty()) return false;
    CountTable table = Table();
    const std::filesystem::path file = WithCsvEnding(chosen);
    SaveCountFile(file, table);
    fileName_ = file;
    savedTable_ = std::move(table);
    return true;
}

void TForm1::LoadButtonClick() {
    if (!MayDiscardTable()) return;
    const std::filesystem::path chosen = AskFileName(*NewFileDialog<QFileDialog>(this));
    if (chosen.empty()) return;
    LoadFile(chosen);
}

void TForm1::LoadFile(const std::filesystem::path& path) {
    // Reads the whole file before touching the table: a file that cannot be
    // opened or read, or has a short line (an empty file is one), leaves the
    // table as it was.
    CountFileLoad load = LoadGridFile(path);
    if (load.shortLine) throw *load.shortLine;
    ShowRows(load.rows);
    savedTable_ = Table();
    fileName_ = path;
}

void TForm1::NewTable() {
    if (!MayDiscardTable()) return;
    ShowRows(CountTable(kNewTableRows));
    savedTable_ = Table();
    fileName_.clear();
}

void TForm1::LoadDroppedFile(const std::filesystem::path& path) {
    if (!MayDiscardTable()) return;
    LoadFile(path);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedFile(*event->mimeData())) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const std::optional<std::filesystem::path> file = DroppedFile(*event->mimeData());
    if (!file) return;
    event->acceptProposedAction();
    // The question and the load come after the drop has ended, so that the
    // program that dragged the file is not kept waiting for the answer.
    QMetaObject::invokeMethod(
        this, [this, path = *file] { Guarded([&] { LoadDroppedFile(path); }); }, Qt::QueuedConnection);
}

bool TForm1::HasUnsavedChanges() const { return Table() != savedTable_; }

void TForm1::ShowRows(const CountTable& rows) {
    CellBlock shown = AsCellBlock(rows);
    // The table always keeps a data row, even for a load that produced none.
    if (shown.empty()) shown.emplace_back(kCountColumns);
    StringGrid1->ChangeRows(1, StringGrid1->RowCount() - 1, std::move(shown), {1, 1, 1, 1});
}

void TForm1::ReportRefusedPaste(int line, int cells, int firstColumn) {
    const int room = StringGrid1->ColCount() - firstColumn;
    ShowBox(BoxKind::Message,
            QCoreApplication::translate("MainWindow",
                                        "貼り付けませんでした。貼り付ける %1 行目には値が %2 個ありますが、"
                                        "%3 の列から右には %4 列しかありません。")
                .arg(line)
                .arg(cells)
                .arg(QString::fromStdString(StringGrid1->Cells(firstColumn, 0)))
                .arg(room));
}

bool TForm1::ReportInvalidCells() {
    const std::vector<InvalidTableError> faults = FindInvalidCells(Table());
    if (faults.empty()) return false;
    std::vector<std::pair<int, int>> cells;
    for (const InvalidTableError& fault : faults) cells.emplace_back(fault.column(), fault.row());
    StringGrid& grid = *StringGrid1;
    grid.SetEditorMode(false);
    grid.MarkCells(std::move(cells));
    const InvalidTableError& first = faults.front();
    grid.SetSelection({first.column(), first.row(), first.column(), first.row()});
    grid.scrollTo(grid.currentIndex());
    grid.setFocus();
    ShowMessage(InvalidCellsMessage(faults));
    return true;
}

void TForm1::CalcButtonClick() {
    // A table with bad cells is sent back to be mended, all of them at once,
    // before any window opens.
    if (ReportInvalidCells()) return;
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
