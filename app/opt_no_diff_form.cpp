/*
 * Keeps a run's progress lines in a log and copies them to the memo only now and then. A new line
 * just marks the memo stale; Refresh rewrites it and runs the event loop, in which a click on Stop
 * sets the flag that StopRequested reports.
 */
#include "app/opt_no_diff_form.h"

#include <QCoreApplication>
#include <QStringList>

namespace quillon {

TFOptNoDiff::TFOptNoDiff(QWidget* picture)
    : Memo1(new QPlainTextEdit(this)),
      StopButton(new QPushButton(QCoreApplication::translate("ProgressWindow", "中止"), this)),
      picture_(picture) {
    setWindowTitle(QStringLiteral("FOptNoDiff"));
    // Taller than the memo alone by the row of the stop button.
    SetBounds(202, 113, 419, 265 + kStopRowHeight);
    Memo1->setGeometry(16, 16, 377, 201);
    Memo1->setReadOnly(true);
    StopButton->setGeometry(318, 225, 75, 25);
    connect(StopButton, &QPushButton::clicked, this, [this] { stopRequested_ = true; });
    ShowLog();
}

void TFOptNoDiff::ProcessMessages() {
    // Before the first Refresh the timer is invalid, so that call is not held back.
    if (sinceRefresh_.isValid() && sinceRefresh_.elapsed() < kRefreshMs) return;
    Refresh();
}

void TFOptNoDiff::OpenProgress() {
    show();
    Refresh();
}

void TFOptNoDiff::ShowProgressLine(const std::string& text) {
    log_.Add(text);
    logShown_ = false;
}

void TFOptNoDiff::CloseProgress() {
    if (!logShown_) ShowLog();
    close();
}

void TFOptNoDiff::Refresh() {
    // Restarted before events run, so ProcessMessages called from one of them within kRefreshMs
    // returns at once.
    sinceRefresh_.start();
    if (!logShown_) ShowLog();
    if (picture_) picture_->update();
    QCoreApplication::processEvents();
}

void TFOptNoDiff::ShowLog() {
    QStringList lines;
    for (const std::string& line : log_.Lines()) lines << QString::fromStdString(line);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    logShown_ = true;
}

}  // namespace quillon
