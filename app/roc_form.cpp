#include "app/roc_form.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPrintDialog>
#include <QScreen>
#include <QShortcut>
#include <optional>

#include "analysis/rating/rating_run.h"
#include "analysis/run/run_picture.h"
#include "analysis/run/table_reading.h"
#include "analysis/run/run_report_text.h"
#include "app/guarded_click.h"
#include "app/main_form.h"
#include "app/opt_no_diff_form.h"
#include "app/statistics_window.h"
#include "minimiser/minimize_no_diff.h"
#include "pictures/figure_file.h"
#include "toolkit/qt/deferred_canvas.h"
#include "toolkit/qt/message_boxes.h"
#include "toolkit/qt/painter_canvas.h"
#include "toolkit/qt/sentence_translation.h"
#include "toolkit/show_message.h"

namespace quillon {
namespace {

constexpr double kMetresPerInch = 0.0254;
// How long a window manager may take to maximise the result window.
constexpr qint64 kMaximiseWaitMs = 500;
constexpr int kMaximisePollMs = 10;

// The report's numbers use the system's decimal separator; one that is not a
// single ASCII character falls back to the point.
char LocaleDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 0x80) return static_cast<char>(point.at(0).unicode());
    return '.';
}

// A one-pixel image with the printer's resolution, on which text measures as
// it will on the page.
QImage MeasuringImage(const QPrinter& printer) {
    QImage image(1, 1, QImage::Format_RGB32);
    const int dotsPerMetre = qRound(printer.resolution() / kMetresPerInch);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

}  // namespace

TFROC::TFROC(TForm1& form1)
    : Image1(new Image(this)),
      CloseButton(NewButton(this, QCoreApplication::translate("ResultWindow", "閉じる"), {608, 0, 75, 25})),
      PrintButton(NewButton(this, QCoreApplication::translate("ResultWindow", "印　刷"), {72, 8, 75, 25})),
      StatisticsButton(NewButton(this, QCoreApplication::translate("ResultWindow", "統　計"), {152, 8, 75, 25})),
      SavePictureButton(NewButton(this, QCoreApplication::translate("ResultWindow", "図を保存"), {232, 8, 75, 25})),
      RatingButton(NewButton(this, QCoreApplication::translate("ResultWindow", "評　定"), {312, 8, 75, 25})),
      form1_(form1),
      printer_(QPrinter::HighResolution),
      chooser_([this](const SaveFileRequest& request) { return AskWithSaveDialog(this, request); }) {
    setWindowTitle(QCoreApplication::translate("ResultWindow", "ROC（最尤法）"));
    SetBounds(192, 107, 696, 480);
    setMinimumSize(kMinimumSize);
    Image1->setGeometry(416, 144, 105, 105);
    SetTabOrder({CloseButton, PrintButton, StatisticsButton, SavePictureButton, RatingButton});
    StatisticsButton->setEnabled(false);
    SavePictureButton->setEnabled(false);
    RatingButton->setCheckable(true);
    RatingButton->setEnabled(false);
    ConnectGuardedClick(CloseButton, this, &TFROC::CloseButtonClick);
    ConnectGuardedClick(PrintButton, this, &TFROC::PrintButtonClick);
    ConnectGuardedClick(StatisticsButton, this, &TFROC::StatisticsButtonClick);
    ConnectGuardedClick(SavePictureButton, this, &TFROC::SavePictureButtonClick);
    ConnectGuardedClick(RatingButton, this, &TFROC::RatingButtonClick);
    ClickOnShortcut(PrintButton, QKeySequence(Qt::CTRL | Qt::Key_P));
    auto* closeThisWindow = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(closeThisWindow, &QShortcut::activated, this, &QWidget::close);
    connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this, &TFROC::CopyReport);
}

std::shared_ptr<const RunResult> TFROC::ShownRun() const {
    return RatingButton->isChecked() && ratingRun_ ? ratingRun_ : lastRun_;
}

void TFROC::CopyReport() const {
    const std::shared_ptr<const RunResult> shown = ShownRun();
    if (!shown) return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(RunReportText(*shown, TranslatedPattern)));
}

RunSettings TFROC::SettingsFor(const PlotStyle& style, MinimiserHost& equal, MinimiserHost& unequal) const {
    RunSettings settings;
    settings.style = style;
    settings.style.language = TranslatedPattern;
    settings.equal = {&equal, ClockSeed()};
    settings.unequal = {&unequal, ClockSeed()};
    settings.decimalSeparator = LocaleDecimalSeparator();
    settings.schedule = FitSchedule::InOrder;
    return settings;
}

void TFROC::DrawROC() {
    Maximise();

    const CountTable table = form1_.Table();
    // The run owns its data, and holds its picture and its progress windows
    // until it ends, whatever the user does with this window meanwhile.
    TFOptNoDiff equalProgress(Image1);
    TFOptNoDiff unequalProgress(Image1);
    std::shared_ptr<QImage> picture;
    std::optional<QPainter> painter;
    std::optional<PainterCanvas> canvas;
    running_ = true;
    RunResult result = RunAnalysis(table, SettingsFor(kScreenStyle, equalProgress, unequalProgress), [&] {
        picture = LayOutPicture();
        painter.emplace(picture.get());
        canvas.emplace(*painter);
        return DrawingSurface{&*canvas, picture->width(), picture->height()};
    });
    running_ = false;
    canvas.reset();
    painter.reset();
    Image1->update();

    const std::optional<RunError> error = result.error;
    // A window closed during its run keeps nothing of it.
    if (isVisible()) lastRun_ = std::make_shared<const RunResult>(std::move(result));
    // Whatever the run drew can be saved (and printed), also where it
    // stopped part way.
    SavePictureButton->setEnabled(lastRun_ && lastRun_->drawingStarted);
    StatisticsButton->setEnabled(lastRun_ && lastRun_->statistics);
    RatingButton->setEnabled(lastRun_ && lastRun_->statistics && RecogniseRating(lastRun_->data).table);
    // The window may have changed its size while the fits ran.
    FitPictureToWindow();
    if (error) {
        ReportRunError(*error);
        // A table the run cannot read leaves nothing to show.
        if (error->kind == RunErrorKind::InvalidTable) close();
    }
}

void TFROC::Maximise() {
    setWindowState(windowState() | Qt::WindowMaximized);
    show();
    // The window manager resizes the window in its own time; the run lays
    // out the window for the maximised size, so wait for it.
    const QSize designed = size();
    QElapsedTimer waited;
    waited.start();
    while (size() == designed && waited.elapsed() < kMaximiseWaitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, kMaximisePollMs);
    }
    // Without a window manager nobody maximises: take the screen ourselves.
    if (size() == designed && screen()) setGeometry(screen()->availableGeometry());
    repaint();
}

void TFROC::PlaceControls() {
    CloseButton->move(width() - CloseButton->width(), 0);
    PrintButton->move(0, 0);
    StatisticsButton->move(PrintButton->width(), 0);
    SavePictureButton->move(StatisticsButton->x() + StatisticsButton->width(), 0);
    RatingButton->move(SavePictureButton->x() + SavePictureButton->width(), 0);
    Image1->setGeometry(0, CloseButton->height(), width(), height() - CloseButton->height());
}

std::shared_ptr<QImage> TFROC::LayOutPicture() {
    PlaceControls();
    repaint();
    std::shared_ptr<QImage> picture = Image1->NewPicture();
    Image1->repaint();
    return picture;
}

void TFROC::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    // Before the run has laid out the window, the designed places hold.
    if (!Image1->Picture()) return;
    PlaceControls();
    FitPictureToWindow();
}

void TFROC::FitPictureToWindow() {
    const std::shared_ptr<const QImage> shown = Image1->Picture();
    if (!shown || shown->size() == Image1->size()) return;
    DrawShownPicture();
}

void TFROC::DrawShownPicture() {
    const std::shared_ptr<const RunResult> run = ShownRun();
    if (running_ || !run) return;
    const std::shared_ptr<QImage> picture = Image1->NewPicture();
    QPainter painter(picture.get());
    PainterCanvas canvas(painter);
    PlotStyle style = kScreenStyle;
    style.language = TranslatedPattern;
    DrawRunPicture(canvas, style, picture->width(), picture->height(), *run);
    Image1->update();
}

std::string TFROC::PageHeading() const {
    const std::filesystem::path& file = form1_.FileName();
    QString table = file.empty() ? QCoreApplication::translate("ResultWindow", "unsaved table")
                                 : QString::fromStdString(file.string());
    if (!file.empty() && form1_.HasUnsavedChanges()) {
        table += QCoreApplication::translate("ResultWindow", " (unsaved changes)");
    }
    const QString date = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-dd HH:mm"));
    return (table + QStringLiteral("    ") + date).toStdString();
}

void TFROC::PrintButtonClick() {
    // Built for each print: the dialog takes the printer's settings when it
    // is made.
    QPrintDialog PrintDialog1(&printer_, this);
    if (PrintDialog1.exec() != QDialog::Accepted) return;

    const CountTable table = form1_.Table();
    TFOptNoDiff equalProgress;
    TFOptNoDiff unequalProgress;
    if (RatingButton->isChecked()) {
        PrintRatingPage(table, SettingsFor(kPageStyle, equalProgress, unequalProgress));
        return;
    }
    // The page is recorded while the run goes on and sent once the run has
    // ended, so the printer gets a page only for a table that was drawn.
    QImage measuringImage = MeasuringImage(printer_);
    std::optional<QPainter> measuringPainter;
    std::optional<PainterCanvas> measurer;
    std::optional<DeferredCanvas> page;
    RunSettings settings = SettingsFor(kPageStyle, equalProgress, unequalProgress);
    settings.heading = PageHeading();
    const RunResult result = RunAnalysis(table, settings, [&] {
        measuringPainter.emplace(&measuringImage);
        measurer.emplace(*measuringPainter);
        page.emplace(*measurer);
        return DrawingSurface{&*page, printer_.width(), printer_.height()};
    });
    // An invalid table prints nothing, but this window still shows its own
    // run, so it stays open.
    if (!result.drawingStarted) {
        if (result.error) ReportRunError(*result.error);
        return;
    }
    // A run that stopped part way prints what it drew, as the window shows
    // it, with the line that says why below the estimates.
    SendPage(*page);
}

void TFROC::PrintRatingPage(const CountTable& table, RunSettings settings) {
    RunResult read;
    try {
        read.corrected = ReadCountTable(table, read.data);
        read.drawingStarted = true;
    } catch (const InvalidTableError& error) {
        ReportRunError(DescribeRunError(error));
        return;
    }
    const RatingOutcome rating = AnalyseRating(read.data, settings.equal, settings.unequal);
    if (!rating.analysis) {
        ShowBox(BoxKind::Message, Translated(*rating.notRatingReason));
        return;
    }
    QImage measuringImage = MeasuringImage(printer_);
    QPainter measuringPainter(&measuringImage);
    PainterCanvas measurer(measuringPainter);
    DeferredCanvas page(measurer);
    DrawRunPicture(page, settings.style, printer_.width(), printer_.height(),
                   RatingRun(read, *rating.analysis, settings.decimalSeparator), PageHeading());
    SendPage(page);
}

void TFROC::SendPage(const DeferredCanvas& recorded) {
    QPainter painter;
    if (!painter.begin(&printer_)) throw QuillonError(QCoreApplication::translate("ResultWindow", "The print job could not be started.").toStdString());
    try {
        PainterCanvas canvas(painter);
        recorded.ReplayOn(canvas);
    } catch (...) {
        printer_.abort();
        throw;
    }
    painter.end();
}

void TFROC::ReportRunError(const RunError& error) {
    if (error.alreadyShown) return;
    if (error.kind == RunErrorKind::InvalidTable) {
        ShowMessage(Translated(error.told).toStdString());
    } else {
        ShowBox(BoxKind::Error, Translated(error.told));
    }
}

void TFROC::StatisticsButtonClick() {
    if (!statistics_) statistics_ = AnalyseStatistics();
    if (!statistics_) return;
    auto* window = new StatisticsWindow(*statistics_, LocaleDecimalSeparator());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

std::shared_ptr<const StatisticsContent> TFROC::AnalyseStatistics() {
    // The rating fits read this run's data; holding the run keeps it even if
    // the window is closed (and lets go of it) while they go on.
    const std::shared_ptr<const RunResult> run = lastRun_;
    if (!run || !run->statistics) return nullptr;
    TFOptNoDiff equalProgress;
    TFOptNoDiff unequalProgress;
    // Nor may a second click start the same fits again meanwhile.
    StatisticsButton->setEnabled(false);
    const bool ratingEnabled = RatingButton->isEnabled();
    RatingButton->setEnabled(false);
    StatisticsContent content =
        StatisticsOfRun(run->data, *run->statistics, {&equalProgress, ClockSeed()}, {&unequalProgress, ClockSeed()});
    StatisticsButton->setEnabled(true);
    // A window closed meanwhile keeps nothing of its run.
    if (!isVisible()) return nullptr;
    RatingButton->setEnabled(ratingEnabled);
    return std::make_shared<const StatisticsContent>(std::move(content));
}

std::shared_ptr<const RunResult> TFROC::AnalyseRatingRun() {
    const std::shared_ptr<const RunResult> run = lastRun_;
    if (!statistics_) statistics_ = AnalyseStatistics();
    if (!statistics_ || !run) return nullptr;
    if (!statistics_->rating) {
        RatingButton->setEnabled(false);
        ShowBox(BoxKind::Message, statistics_->note ? Translated(*statistics_->note) : QString());
        return nullptr;
    }
    return std::make_shared<const RunResult>(RatingRun(*run, *statistics_->rating, LocaleDecimalSeparator()));
}

void TFROC::RatingButtonClick() {
    if (RatingButton->isChecked() && !ratingRun_) ratingRun_ = AnalyseRatingRun();
    if (!ratingRun_) RatingButton->setChecked(false);
    DrawShownPicture();
}

void TFROC::SavePictureButtonClick() {
    // Held for the write: closing the window meanwhile lets go of its own.
    const std::shared_ptr<const RunResult> run = ShownRun();
    if (!run || !run->drawingStarted) return;
    const std::optional<std::filesystem::path> path = ChooseSaveFile(chooser_, PictureSaveRequest());
    if (!path) return;
    WriteFigureFile(*path, *run);
}

void TFROC::CloseButtonClick() { form1_.close(); }

void TFROC::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TFROC::FormClose() {
    lastRun_.reset();
    statistics_.reset();
    ratingRun_.reset();
    SavePictureButton->setEnabled(false);
    RatingButton->setChecked(false);
    RatingButton->setEnabled(false);
    Image1->DropPicture();
}

}  // namespace quillon
