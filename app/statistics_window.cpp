/*
 * Shows the results of an analysis as a grid of figures, lines of text beneath it and a
 * probability ROC beside them, and exports the table and the picture. The constructor does nearly
 * all the work: it takes over the content, computes roc_ from it, fills the widgets once and
 * derives the opening size from the filled grid, so the grid must be filled before the width is
 * measured. The click handlers build what they export from content_ and roc_ and read nothing back
 * from the widgets. Both save handlers ask for a path through chooser_, which a caller can
 * replace.
 */
#include "app/statistics_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "analysis/probability/probability_roc_drawing.h"
#include "analysis/statistics_table/glance_table.h"
#include "analysis/statistics_table/table_text.h"
#include "app/guarded_click.h"
#include "countfile/atomic_file.h"
#include "pictures/figure_file.h"
#include "pictures/picture_file.h"
#include "toolkit/qt/message_boxes.h"
#include "toolkit/qt/sentence_translation.h"

namespace quillon {

namespace {

// Initial height of the window; its width fits the table beside the picture,
// as far as the screen allows.
constexpr int kInitialHeight = 720;
// Rows the table shows at the window's smallest, besides its heading.
constexpr int kMinimumTableRows = 8;

// A column's heading on up to three lines (the analysis, the model, the
// column within the model), so that the column is about as wide as its
// numbers. `modelHeading` is the heading of the model's first column, with
// which the column's own heading begins.
QString HeadingLines(const std::string& heading, const std::string& modelHeading) {
    // With the model heading "Run: Equal" and the heading "Run: Equal SE" this gives "Run:",
    // "Equal" and "SE" on three lines. The model's first column has the two headings equal, so
    // nothing is left over and no further line is added. `heading` must be at least as long as
    // `modelHeading`, or substr throws.
    QString lines = QString::fromStdString(modelHeading).replace(QStringLiteral(": "), QStringLiteral(":\n"));
    const QString column = QString::fromStdString(heading.substr(modelHeading.size())).trimmed();
    if (!column.isEmpty()) lines += QLatin1Char('\n') + column;
    return lines;
}

}  // namespace

// The initialisers run in the order the header declares the members, so content_ must stay
// declared before roc_, which is computed from it. The parameter has been moved from by then, so
// the body reads content_. At least one analysis is required: at(0) throws on an empty list, and
// the ROC shows the first analysis even when the table holds several.
StatisticsWindow::StatisticsWindow(StatisticsContent content, char decimalSeparator, QWidget* parent)
    : Form(parent),
      NoteLabel(new QLabel(this)),
      StatisticsGrid(new QTableWidget(this)),
      TestLabel(new QLabel(this)),
      PictureLabel(new QLabel(this)),
      CopyButton(new QPushButton(QCoreApplication::translate("StatisticsWindow", "表をコピー"), this)),
      SaveTableButton(new QPushButton(QCoreApplication::translate("StatisticsWindow", "表を保存"), this)),
      SavePictureButton(new QPushButton(QCoreApplication::translate("StatisticsWindow", "図を保存"), this)),
      CloseButton(new QPushButton(QCoreApplication::translate("StatisticsWindow", "閉じる"), this)),
      content_(std::move(content)),
      decimalSeparator_(decimalSeparator),
      roc_(MakeProbabilityRoc(content_.data, content_.analyses.at(0).statistics)),
      chooser_([this](const SaveFileRequest& request) { return AskWithSaveDialog(this, request); }) {
    setWindowTitle(QCoreApplication::translate("StatisticsWindow", "統計"));

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {CopyButton, SaveTableButton, SavePictureButton}) buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(CloseButton);

    // The figures, their Greek letters and superscripts (χ², G²) in the
    // application's font: the design font draws Greek letters full width,
    // as a Japanese font does, so "χ²" would fall apart into " χ ²".
    for (QWidget* figures : std::initializer_list<QWidget*>{NoteLabel, StatisticsGrid, TestLabel}) {
        // The fonts are set before the grid is filled, because FillGrid sizes columns and rows to
        // their contents and would otherwise measure another font.
        figures->setFont(QApplication::font());
    }
    NoteLabel->setText(content_.note ? Translated(*content_.note) : QString());
    NoteLabel->setWordWrap(true);
    NoteLabel->setVisible(content_.note.has_value());

    // The grid gets the shortened form of the table; CopyButtonClick builds the same table again
    // without AtAGlance.
    FillGrid(AtAGlance(MakeStatisticsTable(content_.analyses, decimalSeparator_, TranslatedPattern), TranslatedPattern));

    TestLabel->setText(TestAndWarnings());
    TestLabel->setWordWrap(true);
    TestLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Painted once and kept in picture_, which Picture() hands out. DrawPicture needs roc_ and
    // decimalSeparator_, both set by the initialisers above.
    picture_ = PaintPicture(kPictureSide, kPictureSide,
                            [this](Canvas& canvas, int width, int height) { DrawPicture(canvas, width, height); });
    PictureLabel->setPixmap(QPixmap::fromImage(picture_));
    PictureLabel->setFixedSize(kPictureSide, kPictureSide);

    auto* left = new QVBoxLayout;
    left->addWidget(NoteLabel);
    left->addWidget(StatisticsGrid, 1);
    left->addWidget(TestLabel);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addWidget(PictureLabel, 0, Qt::AlignTop);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(buttons);
    whole->addLayout(body, 1);

    // Tab reaches the buttons first and the grid last, whatever their places in the layout.
    SetTabOrder({CopyButton, SaveTableButton, SavePictureButton, CloseButton, StatisticsGrid});
    // InitialWidth reads the column widths, the margins and the spacing, so it comes after
    // FillGrid and after the layouts are put together.
    resize(InitialWidth(*whole, *body), kInitialHeight);

    ConnectGuardedClick(CopyButton, this, &StatisticsWindow::CopyButtonClick);
    ConnectGuardedClick(SaveTableButton, this, &StatisticsWindow::SaveTableButtonClick);
    ConnectGuardedClick(SavePictureButton, this, &StatisticsWindow::SavePictureButtonClick);
    ConnectGuardedClick(CloseButton, this, &StatisticsWindow::CloseButtonClick);
    ClickOnShortcut(CloseButton, QKeySequence(Qt::Key_Escape));
    ClickOnShortcut(CloseButton, QKeySequence(Qt::CTRL | Qt::Key_W));
}

// One analysis without a title or a note: TestAndWarnings then puts no title before its sentences,
// and the note label stays hidden.
StatisticsWindow::StatisticsWindow(const FitData& data, const RunStatistics& statistics, char decimalSeparator,
                                   QWidget* parent)
    : StatisticsWindow(StatisticsContent{data, {{std::nullopt, statistics}}, std::nullopt, {}}, decimalSeparator,
                       parent) {}

void StatisticsWindow::FillGrid(const StatisticsTable& table) {
    StatisticsGrid->setRowCount(static_cast<int>(table.rows.size()));
    StatisticsGrid->setColumnCount(static_cast<int>(table.header.size()));
    QStringList headings{QString::fromStdString(table.header.at(0))};
    for (int c = 1; c < static_cast<int>(table.header.size()); ++c) {
        // The first column of the model that column c belongs to; column 0 holds the row labels,
        // hence the shift by one. If a model had two columns, c = 4 would give 4 - 3 % 2 = 3, and
        // c = 3 would give itself.
        const int modelColumn = c - (c - 1) % kGlanceColumnsPerModel;
        headings << HeadingLines(table.header[c], table.header[modelColumn]);
    }
    StatisticsGrid->setHorizontalHeaderLabels(headings);
    StatisticsGrid->verticalHeader()->hide();
    StatisticsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the buttons; the arrows move between the cells.
    StatisticsGrid->setTabKeyNavigation(false);
    // Cells go one column to the right of their index, since column 0 is the label's. The grid
    // takes ownership of each item.
    const auto fill = [&](int r) {
        const StatisticsRow& row = table.rows[r];
        for (int c = 0; c < static_cast<int>(row.cells.size()); ++c) {
            StatisticsGrid->setItem(r, c + 1, new QTableWidgetItem(QString::fromStdString(row.cells[c])));
        }
    };
    for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
        StatisticsGrid->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(table.rows[r].label)));
        if (!table.rows[r].sentence) fill(r);
    }
    // The columns fit the figures; a sentence, filled in after, runs over
    // the columns of its set instead of widening the first of them.
    StatisticsGrid->resizeColumnsToContents();
    for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
        if (!table.rows[r].sentence) continue;
        fill(r);
        // The label column stays outside the spans. If a set had four columns, a grid of nine
        // would get spans starting at columns 1 and 5.
        for (int first = 1; first < StatisticsGrid->columnCount(); first += kGlanceColumnsPerSet) {
            StatisticsGrid->setSpan(r, first, 1, kGlanceColumnsPerSet);
        }
    }
    // Rows are measured last, when the column widths are settled and the sentences are in place.
    StatisticsGrid->resizeRowsToContents();
    // The window's smallest size keeps the table readable instead of
    // squeezing it under the sentences.
    const int rowHeight = StatisticsGrid->rowCount() > 0 ? StatisticsGrid->rowHeight(0)
                                                         : StatisticsGrid->verticalHeader()->defaultSectionSize();
    // With a heading 50 pixels high, rows of 24 and a frame of 1, the minimum is 50 + 8 * 24 + 2 =
    // 244. A table without rows has no row 0 to measure, so the header's default height stands in.
    StatisticsGrid->setMinimumHeight(StatisticsGrid->horizontalHeader()->sizeHint().height() +
                                     kMinimumTableRows * rowHeight + 2 * StatisticsGrid->frameWidth());
}

int StatisticsWindow::InitialWidth(const QLayout& whole, const QBoxLayout& body) const {
    // The header's length is the sum of the column widths, known before the window is laid out or
    // shown. Room for the vertical scroll bar is always counted, so that its appearance does not
    // hide part of the last column.
    const int table = StatisticsGrid->horizontalHeader()->length() + 2 * StatisticsGrid->frameWidth() +
                      StatisticsGrid->verticalScrollBar()->sizeHint().width();
    const QMargins margins = whole.contentsMargins();
    // With margins of 9, a table of 718 and a spacing of 6 this is 9 + 718 + 6 + 600 + 9 = 1342; a
    // screen with 1280 available pixels cuts it to 1280, and without a screen it stays 1342.
    const int wanted = margins.left() + table + body.spacing() + kPictureSide + margins.right();
    if (!screen()) return wanted;
    return std::min(wanted, screen()->availableGeometry().width());
}

QString StatisticsWindow::TestAndWarnings() const {
    QStringList lines;
    for (const StatisticsColumnSet& set : content_.analyses) {
        // The title is joined on as a Sentence, before translation, so that Translated gets the
        // whole line at once.
        const auto led = [&set](const Sentence& sentence) {
            return set.title ? Said(QUILLON_SENTENCE("Statistics", "%1: %2"), {Said(*set.title), sentence}) : sentence;
        };
        lines << Translated(led(LikelihoodRatioSentence(set.statistics, decimalSeparator_)));
        for (const Sentence& warning : set.statistics.warnings) lines << Translated(led(warning));
    }
    return lines.join(QLatin1Char('\n'));
}

void StatisticsWindow::DrawPicture(Canvas& canvas, int width, int height) const {
    PlotStyle style = kScreenStyle;
    // The style is copied so that its language can be set; the shared screen style stays as it is.
    style.language = TranslatedPattern;
    DrawProbabilityRoc(canvas, style, width, height, roc_, decimalSeparator_);
}

void StatisticsWindow::CopyButtonClick() {
    // Built anew from content_, with the window's separator and language, so the clipboard gets
    // the full table and not the grid's selection or its shortened columns.
    const StatisticsTable table = MakeStatisticsTable(content_.analyses, decimalSeparator_, TranslatedPattern);
    QGuiApplication::clipboard()->setText(QString::fromStdString(TableAsTabText(table)));
}

void StatisticsWindow::SaveTableButtonClick() {
    const std::optional<std::filesystem::path> path = ChooseSaveFile(
        chooser_,
        {QCoreApplication::translate("StatisticsWindow", "表を保存"), QStringLiteral("CSV (*.csv)"), WithCsvEnding});
    if (!path) return;
    // The CSV table is made without the window's separator or translation, so the file does not
    // vary with either. A cancelled dialog has returned above, before anything is written.
    WriteFileAtomically(*path, TableAsCsv(MakeStatisticsCsvTable(content_.analyses)));
}

void StatisticsWindow::SavePictureButtonClick() {
    const std::optional<std::filesystem::path> path = ChooseSaveFile(chooser_, PictureSaveRequest());
    if (!path) return;
    // The file is made from roc_, not from the pixels in picture_, so its format does not depend
    // on the image on screen.
    WriteProbabilityFigureFile(*path, roc_, decimalSeparator_);
}

void StatisticsWindow::CloseButtonClick() { close(); }

}  // namespace quillon
