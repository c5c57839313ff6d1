#pragma once
// The statistics window of an analysis run: both models side by side in a
// table read at a glance (a column per model with every estimate and its
// 95 % profile-likelihood interval, its standard error beside it; the fit
// statistics, the likelihood-ratio test, the warnings) and the ROC in
// probability space. The whole table, the Wald intervals too, goes to the
// clipboard as tab-separated text or into a CSV file; the picture into a
// paper's figure as PNG, SVG or PDF. Escape and
// Ctrl+W close it.
//
// The window keeps a copy of what it shows, so the run and the result window
// may go away while it is open.

#include <QBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTableWidget>
#include <string>
#include <vector>

#include "analysis/probability/probability_roc.h"
#include "analysis/statistics/run_statistics.h"
#include "analysis/statistics_table/statistics_content.h"
#include "analysis/statistics_table/statistics_table.h"
#include "app/save_file_dialog.h"
#include "model/fit_data.h"
#include "toolkit/canvas/canvas.h"
#include "toolkit/qt/form.h"

namespace quillon {

class StatisticsWindow : public Form {
    Q_OBJECT

public:
    // Pixels of the kept probability picture, and of the saved one.
    static constexpr int kPictureSide = 600;

    // Numbers on screen and on the clipboard use `decimalSeparator`; a CSV
    // file always uses '.'.
    StatisticsWindow(StatisticsContent content, char decimalSeparator, QWidget* parent = nullptr);
    // The conditions analysis of one run alone.
    StatisticsWindow(const FitData& data, const RunStatistics& statistics, char decimalSeparator,
                     QWidget* parent = nullptr);

    void SetSaveFileChooser(SaveFileChooser chooser) { chooser_ = std::move(chooser); }

    // The picture shown, drawn once when the window was made.
    const QImage& Picture() const { return picture_; }

    QLabel* const NoteLabel;
    QTableWidget* const StatisticsGrid;
    QLabel* const TestLabel;
    QLabel* const PictureLabel;
    QPushButton* const CopyButton;
    QPushButton* const SaveTableButton;
    QPushButton* const SavePictureButton;
    QPushButton* const CloseButton;

    void CopyButtonClick();
    void SaveTableButtonClick();
    void SavePictureButtonClick();
    void CloseButtonClick();

private:
    void FillGrid(const StatisticsTable& table);
    // Outer width that shows every column of the table beside the picture,
    // at most the screen's; `whole` holds everything, `body` the table and
    // the picture side by side.
    int InitialWidth(const QLayout& whole, const QBoxLayout& body) const;
    // The likelihood-ratio test of every analysis and every warning, a line each.
    QString TestAndWarnings() const;
    void DrawPicture(Canvas& canvas, int width, int height) const;

    StatisticsContent content_;
    char decimalSeparator_;
    ProbabilityRoc roc_;
    QImage picture_;
    SaveFileChooser chooser_;
};

}  // namespace quillon
