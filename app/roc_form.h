#pragma once
// A result window: the ROC plot, the estimates and the short lines of the
// fits' accounts of one analysis run, kept as a picture and drawn again for
// the window's size when it changes, with buttons to print the analysis, to
// open its statistics, to save a figure and to end the program. For rating
// data a toggle shows the rating analysis instead of the conditions
// analysis, and the page, the figure and the copied report follow it. Ctrl+P
// prints, Ctrl+C copies the report as text and Ctrl+W closes this window only.

#include <QPrinter>
#include <QPushButton>
#include <QSize>
#include <memory>

#include "analysis/run/analysis_run.h"
#include "analysis/statistics_table/statistics_content.h"
#include "app/save_file_dialog.h"
#include "toolkit/qt/form.h"
#include "toolkit/qt/image.h"

namespace quillon {

class DeferredCanvas;
class TForm1;

class TFROC : public Form {
    Q_OBJECT

public:
    // The table is read from `form1`, which outlives every result window.
    explicit TFROC(TForm1& form1);

    // The analysis run of this window: maximises it, reads the table, draws
    // the plot and makes both fits, reporting each as it is done.
    void DrawROC();

    // What this window's run found, kept while the window is open; null
    // before the run has ended and after the window was closed.
    std::shared_ptr<const RunResult> LastRun() const { return lastRun_; }

    // What the picture, the page, the figure and Copy show: the rating
    // analysis in the run's form (RatingRun) while the toggle is down, else
    // the run itself.
    std::shared_ptr<const RunResult> ShownRun() const;

    // The printer the print dialog sets up (tests point it at a PDF file).
    QPrinter& Printer() { return printer_; }

    void SetSaveFileChooser(SaveFileChooser chooser) { chooser_ = std::move(chooser); }

    Image* const Image1;
    QPushButton* const CloseButton;
    QPushButton* const PrintButton;
    // Enabled once a run has made both fits.
    QPushButton* const StatisticsButton;
    // Enabled once a run has drawn its picture.
    QPushButton* const SavePictureButton;
    // A toggle, enabled once a run of a table that can be rating data has
    // made both fits.
    QPushButton* const RatingButton;

    void CloseButtonClick();
    void PrintButtonClick();
    // Opens a statistics window of this window's run. The first time, a
    // table that can be rating data gets its rating analysis too (two more
    // fits, each with its progress window); what it finds is kept for the
    // next time.
    void StatisticsButtonClick();
    // Saves the run's figure (a paper's size, whatever the window's) as PNG,
    // SVG or PDF.
    void SavePictureButtonClick();
    // Ctrl+C: the run's estimates, criteria and account on the clipboard
    // (RunReportText); nothing before the run has ended.
    void CopyReport() const;
    // Shows the rating analysis while the toggle is down, the conditions
    // analysis when it is up. The first time down, the rating fits run as
    // for the statistics window (which then opens without them); a rating
    // analysis that fails is said in a box, and the toggle stays up and is
    // disabled.
    void RatingButtonClick();

    // The smallest client size: every button reachable, a picture to see.
    static constexpr QSize kMinimumSize{400, 300};

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormClose();
    // Window set-up, first half: maximised and painted before the table is read.
    void Maximise();
    // Buttons on the top row, the close button at the right, the image below
    // them filling the window.
    void PlaceControls();
    // Window set-up, second half: the controls placed, and a fresh picture
    // to draw on.
    std::shared_ptr<QImage> LayOutPicture();
    // The ended run drawn again on a picture of the image's size, when the
    // picture shown has another size.
    void FitPictureToWindow();
    // The shown run drawn on a picture of the image's size.
    void DrawShownPicture();
    // The printed page's heading line: the count file (or "unsaved table")
    // and the date and time.
    std::string PageHeading() const;
    // Prints the page that `recorded` holds; an unfinished job is aborted.
    void SendPage(const DeferredCanvas& recorded);
    // The rating analysis of `table` (the table as it is when 印刷 is
    // pressed) recorded on a page and sent; a table that is no longer
    // rating data prints nothing and says why.
    void PrintRatingPage(const CountTable& table, RunSettings settings);
    // Tells the user why a run ended early.
    void ReportRunError(const RunError& error);
    RunSettings SettingsFor(const PlotStyle& style, MinimiserHost& equal, MinimiserHost& unequal) const;
    // Both analyses of the run for the statistics window; null when the
    // window was closed while the rating fits ran.
    std::shared_ptr<const StatisticsContent> AnalyseStatistics();
    // This run's rating analysis in the run's form; null when the window was
    // closed meanwhile or the rating analysis failed (said in a box).
    std::shared_ptr<const RunResult> AnalyseRatingRun();

    TForm1& form1_;
    // Kept between prints, so the user's choices in the print dialog stay.
    QPrinter printer_;
    std::shared_ptr<const RunResult> lastRun_;
    // What the statistics windows of this run show, once made.
    std::shared_ptr<const StatisticsContent> statistics_;
    // The rating analysis drawn as a run, once made.
    std::shared_ptr<const RunResult> ratingRun_;
    // While the run draws on the picture, it keeps its size.
    bool running_ = false;
    SaveFileChooser chooser_;
};

}  // namespace quillon
