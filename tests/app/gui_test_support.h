#pragma once
// What the widget tests share: the application, answers to the message and
// error boxes, answers to modal dialogs, and typing a table into Form1.

#include <QApplication>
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

// Puts `rows` into the table as the user would leave it after typing.
void EnterTable(TForm1& form, const CountTable& rows);

// Enters `rows` and presses "計　算": the result window of the calculation.
TFROC& Calculate(TForm1& form, const CountTable& rows);

// Form1 shown, as the program starts it.
struct ShownMainForm {
    ShownMainForm();
    TForm1 form;
};

}  // namespace quillon::test
