#pragma once
// The progress window of one minimisation: a memo that shows the run's
// progress log ("Memo1" first, at most 21 lines). It is also the run's host:
// it opens and closes with the minimisation and lets the GUI process its
// messages while the fit goes on.

#include <QPlainTextEdit>
#include <QPointer>
#include <string>

#include "minimiser/minimiser_host.h"
#include "minimiser/progress_log.h"
#include "toolkit/qt/form.h"

namespace quillon {

class TFOptNoDiff : public Form, public MinimiserHost {
    Q_OBJECT

public:
    // `picture`, when given, is the control the run draws on: it is brought
    // up to date whenever messages are processed, so what was drawn before
    // this fit shows while the fit runs.
    explicit TFOptNoDiff(QWidget* picture = nullptr);

    void ProcessMessages() override;
    void OpenProgress() override;
    void ShowProgressLine(const std::string& text) override;
    void CloseProgress() override;

    const ProgressLog& Log() const { return log_; }

    QPlainTextEdit* const Memo1;

private:
    void ShowLog();

    ProgressLog log_;
    QPointer<QWidget> picture_;
};

}  // namespace quillon
