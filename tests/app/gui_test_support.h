#pragma once
// What the widget tests share: the application, answers to the message and
// error boxes, answers to modal dialogs, and typing a table into Form1.

#include <QApplication>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "app/roc_form.h"
#include "model/count_row.h"
#include "toolkit/qt/message_boxes.h"

namespace quillon::test {

// examples/rating-five-categories.csv: every row counts the same 60 Noise
// and 50 Signal trials.
inline const CountTable kRatingTable = {
    {"30", "30", "45", "5"}, {"11", "49", "39", "11"}, {"3", "57", "34", "16"}, {"1", "59", "22", "28"}};
// Row 2 counts 60 Noise trials, row 1 only 50: not rating data.
inline const CountTable kConditionsTable = {{"10", "40", "35", "15"}, {"25", "35", "45", "5"}};

// Records every message and error box instead of showing it.
class BoxRecorder {
public:
    struct Box {
        BoxKind kind;
        std::string text;
    };

    BoxRecorder();
    ~BoxRecorder();
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    const std::vector<Box>& Boxes() const { return boxes_; }

private:
    std::vector<Box> boxes_;
    BoxAnswerer previous_;
};

// Calls `answer` with the next modal dialog of type Dialog as soon as it is
// shown (from inside its exec), the way a user would act on it.
template <typename Dialog>
void AnswerNextDialog(std::function<void(Dialog&)> answer) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(*dialog);
        }
    });
    timer->start();
}

// Answers the next message box by clicking its button captioned `caption`;
// `asked`, when given, receives the box's title and text.
struct AskedBox {
    QString title;
    QString text;
};
void ClickInNextBox(const QString& caption, AskedBox* asked = nullptr);

// Answers the next file dialog by typing `path` into its name box and
// pressing Enter, or cancels it when `path` is empty.
void ChooseInNextFileDialog(const QString& path);

// Runs `action` once, from within the message processing of a running fit
// (while a progress window is shown).
void DuringFit(std::function<void()> action);

// Counts the progress windows shown while it exists: one per fit.
class ProgressWindowCounter : public QObject {
public:
    ProgressWindowCounter();
    ~ProgressWindowCounter() override;

    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Puts `rows` into the table as the user would leave it after typing.
void EnterTable(TForm1& form, const CountTable& rows);

// Enters `rows` and presses "計　算": the result window of the calculation.
TFROC& Calculate(TForm1& form, const CountTable& rows);

// Presses "印　刷" in `window` and accepts or cancels its print dialog.
void PrintThroughDialog(TFROC& window, bool accept);

// The text of the PDF file at `path` as pdftotext reads it.
QString PdfText(const QString& path);

// Form1 shown, as the program starts it.
struct ShownMainForm {
    ShownMainForm();
    TForm1 form;
};

}  // namespace quillon::test
