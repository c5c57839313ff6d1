#pragma once
// The progress window of one minimisation: a memo that shows the run's
// progress log ("Memo1" first, at most 21 lines). It is also the run's host:
// it opens and closes with the minimisation and lets the GUI process its
// messages while the fit goes on.
//
// Processing the GUI's messages and laying out the memo cost more than the
// fit's own steps on a small table, so both happen at most every
// kRefreshMs: the memo then shows the log as it is at that moment, the lines
// added since appearing together.
//
// Its Stop (中止) button asks the run to end with the point it reached, so a
// fit that creeps on can always be ended.

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <string>

#include "minimiser/minimiser_host.h"
#include "minimiser/progress_log.h"
#include "toolkit/qt/form.h"

namespace quillon {

class TFOptNoDiff : public Form, public MinimiserHost {
    Q_OBJECT

public:
    // Often enough that the windows answer the user at once to the eye.
    static constexpr qint64 kRefreshMs = 40;
    // Pixels the window grows by to hold the stop button below the memo.
    static constexpr int kStopRowHeight = 33;

    // `picture`, when given, is the control the run draws on: it is brought
    // up to date whenever messages are processed, so what was drawn before
    // this fit shows while the fit runs.
    explicit TFOptNoDiff(QWidget* picture = nullptr);

    void ProcessMessages() override;
    bool StopRequested() const override { return stopRequested_; }
    void OpenProgress() override;
    void ShowProgressLine(const std::string& text) override;
    void CloseProgress() override;

    const ProgressLog& Log() const { return log_; }

    QPlainTextEdit* const Memo1;
    QPushButton* const StopButton;

private:
    // Shows the log and processes the GUI's messages now.
    void Refresh();
    void ShowLog();

    ProgressLog log_;
    bool logShown_ = true;
    bool stopRequested_ = false;
    QElapsedTimer sinceRefresh_;
    QPointer<QWidget> picture_;
};

}  // namespace quillon
