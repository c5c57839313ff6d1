/*
 * Runs the widget tests without a user: it creates the application, records message boxes and
 * answers modal dialogs. A modal dialog blocks the code that opens it, so answers are prepared
 * beforehand as timers that fire inside the dialog's own event loop. A test therefore calls the
 * answering helper first and only then triggers the dialog; DuringFit works the same way for a
 * running fit.
 */
#include "tests/app/gui_test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QTest>
#include <stdexcept>

#include "app/opt_no_diff_form.h"

namespace quillon::test {
namespace {

// The one application of the test program, created before the first test.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps references to argc and argv for as long as it lives, so these must
        // outlast SetUp.
        static int argc = 1;
        static char name[] = "app_tests";
        static char* argv[] = {name, nullptr};
        application_ = new QApplication(argc, argv);
        // Otherwise closing the last visible window in one test would ask the whole application to
        // quit.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override { delete application_; }

private:
    QApplication* application_ = nullptr;
};

// The variable exists only so that the call runs before main. GoogleTest takes ownership of the
// environment and deletes it.
const auto* const registered = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

bool FitRunning() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<TFOptNoDiff*>(window) && window->isVisible()) return true;
    }
    return false;
}

}  // namespace

// The answerer in place before is kept and put back by the destructor, so recorders can be nested
// if they end in reverse order. The lambda holds `this`, which is why a recorder cannot be copied.
BoxRecorder::BoxRecorder()
    : previous_(SetBoxAnswerer([this](BoxKind kind, const QString& text) {
          boxes_.push_back({kind, text.toStdString()});
      })) {
    InstallMessageBoxes();
}

BoxRecorder::~BoxRecorder() { SetBoxAnswerer(previous_); }

// Returns at once; `asked` is filled later, when the box appears, so it must still exist then. The
// caption has to match the button's text exactly.
void ClickInNextBox(const QString& caption, AskedBox* asked) {
    AnswerNextDialog<QMessageBox>([caption, asked](QMessageBox& box) {
        if (asked) *asked = {box.windowTitle(), box.text()};
        for (QAbstractButton* button : box.buttons()) {
            if (button->text() == caption) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << caption.toStdString();
        // Closes the box even though the test has failed, since its exec would otherwise never
        // return.
        box.reject();
    });
}

void ChooseInNextFileDialog(const QString& path) {
    AnswerNextDialog<QFileDialog>([path](QFileDialog& dialog) {
        if (path.isEmpty()) return dialog.reject();
        // The object name that Qt's own file dialog gives its name box; a native dialog has no
        // such child.
        auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!nameBox) {
            ADD_FAILURE() << "the file dialog has no name box";
            return dialog.reject();
        }
        nameBox->setText(path);
        QTest::keyClick(nameBox, Qt::Key_Return);
    });
}

void DuringFit(std::function<void()> action) {
    auto* timer = new QTimer;
    // Fires on each pass of the event loop, and does nothing until a progress window is visible.
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        if (!FitRunning()) return;
        // Stopped before the action, which may process messages itself, for example by starting
        // another fit, and would then be called a second time.
        timer->stop();
        timer->deleteLater();
        action();
    });
    timer->start();
}

ProgressWindowCounter::ProgressWindowCounter() { QApplication::instance()->installEventFilter(this); }

ProgressWindowCounter::~ProgressWindowCounter() { QApplication::instance()->removeEventFilter(this); }

bool ProgressWindowCounter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && qobject_cast<TFOptNoDiff*>(watched)) ++shown;
    // Only counts: false lets the event go on to its window.
    return false;
}

void EnterTable(TForm1& form, const CountTable& rows) {
    StringGrid& grid = *form.StringGrid1;
    // One row more than the counts, for the heading row 0; rows[0] goes into grid row 1.
    grid.SetRowCount(static_cast<int>(rows.size()) + 1);
    for (int r = 1; r < grid.RowCount(); ++r) {
        grid.Cells(0, r) = "  " + std::to_string(r);
        for (int c = 1; c <= kCountColumns; ++c) grid.Cells(c, r) = rows[r - 1][c - 1];
    }
}

TFROC& Calculate(TForm1& form, const CountTable& rows) {
    EnterTable(form, rows);
    QTest::mouseClick(form.CalcButton, Qt::LeftButton);
    TFROC* window = form.FROC();
    // An ASSERT cannot be used in a function that returns a value; the exception ends the test
    // before a null window is dereferenced.
    if (!window) throw std::logic_error("the calculation opened no result window");
    return *window;
}

void PrintThroughDialog(TFROC& window, bool accept) {
    AnswerNextDialog<QPrintDialog>([accept](QPrintDialog& dialog) {
        if (accept) {
            dialog.accept();
        } else {
            dialog.reject();
        }
    });
    QTest::mouseClick(window.PrintButton, Qt::LeftButton);
}

QString PdfText(const QString& path) {
    QProcess process;
    // The "-" makes pdftotext write to standard output, which is read below, instead of to a file.
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

ShownMainForm::ShownMainForm() {
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
}

}  // namespace quillon::test
