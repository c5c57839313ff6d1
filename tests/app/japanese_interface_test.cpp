// The Japanese interface speaks Japanese: the core's sentences on tables
// that produce them (the account, the statistics, the cell errors, the
// tables too large to fit) come out through the Japanese translation, in
// the picture, the report Ctrl+C copies, the statistics window and the
// messages, with no English left but the names and symbols kept in both
// languages.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <set>
#include <string>
#include <vector>

#include "analysis/probability/probability_roc.h"
#include "analysis/probability/probability_roc_drawing.h"
#include "analysis/run/analysis_run.h"
#include "analysis/run/run_picture.h"
#include "analysis/run/run_report_text.h"
#include "analysis/run/table_reading.h"
#include "analysis/statistics_table/glance_table.h"
#include "analysis/statistics_table/statistics_content.h"
#include "app/interface_language.h"
#include "minimiser/quiet_host.h"
#include "tests/support/named_case.h"
#include "tests/support/qt_application.h"
#include "toolkit/canvas/recording_canvas.h"
#include "toolkit/qt/sentence_translation.h"

namespace quillon {
namespace {

// Words the Japanese interface keeps as they are: the report's symbols, the
// count columns' captions, the answers, the names of methods, and the first
// line of the invalid-table message.
const std::set<QString> kKeptWords = {
    QStringLiteral("mu_s"),   QStringLiteral("sigma_s"), QStringLiteral("Lambda"), QStringLiteral("YES"),
    QStringLiteral("Noise"),  QStringLiteral("Signal"),  QStringLiteral("Wald"),   QStringLiteral("Wilson"),
    QStringLiteral("INF"),    QStringLiteral("AIC"),     QStringLiteral("log"),    QStringLiteral("Invalid"),
    QStringLiteral("Value"),  QStringLiteral("the"),     QStringLiteral("String"), QStringLiteral("Grid"),
    QStringLiteral("yes"),    QStringLiteral("d_a"),
};

// The English words of `text` that the Japanese interface should not show.
QStringList EnglishIn(const QString& text) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z_]{3,}"));
    QStringList found;
    for (const QRegularExpressionMatch& match : word.globalMatch(text)) {
        if (!kKeptWords.count(match.captured())) found << match.captured();
    }
    return found;
}

struct JapaneseCase : test::NamedCase {
    CountTable table;
};

// Tables that make the core speak: each with a sentence of its own.
const JapaneseCase kCases[] = {
    {{"OneRowIsNotIdentifiable"}, {{"20", "80", "60", "40"}}},
    {{"RowWithoutYes"}, {{"0", "50", "30", "20"}, {"10", "40", "45", "5"}, {"20", "30", "48", "2"}}},
    {{"EveryNoiseTrialNo"}, {{"0", "50", "30", "20"}, {"0", "50", "40", "10"}}},
    {{"EverySignalTrialYes"}, {{"10", "40", "50", "0"}, {"20", "30", "50", "0"}}},
    {{"Nineteen"}, {}},
    {{"BadCell"}, {{"x", "50", "30", "20"}, {"10", "-4", "45", "5"}}},
    {{"NoSignalTrials"}, {{"10", "40", "0", "0"}}},
    {{"Rating"}, {{"30", "30", "45", "5"}, {"11", "49", "39", "11"}, {"3", "57", "34", "16"}, {"1", "59", "22", "28"}}},
    {{"SeparateConditions"}, {{"10", "40", "35", "15"}, {"25", "35", "45", "5"}}},
    {{"SigmaGrows"},
     {{"4", "23", "134", "39"}, {"13", "33", "113", "34"}, {"7", "16", "131", "50"}, {"8", "13", "86", "33"},
      {"21", "76", "541", "188"}, {"20", "72", "84", "31"}}},
    {{"EveryNoiseTrialYes"}, {{"1", "0", "0", "2056"}, {"1", "0", "2048", "2056"}}},
    {{"RatingSeparated"}, {{"13", "4", "4", "0"}, {"0", "17", "4", "0"}, {"0", "17", "2", "2"}}},
    {{"RatingWithEmptyEnd"}, {{"0", "60", "0", "60"}, {"10", "50", "30", "30"}, {"30", "30", "50", "10"}}},
};

CountTable NineteenRows() {
    CountTable table;
    for (int i = 0; i < 19; ++i) table.push_back({std::to_string(5 + i), "50", std::to_string(20 + i), "30"});
    return table;
}

class JapaneseInterfaceTest : public ::testing::TestWithParam<JapaneseCase> {
protected:
    static void SetUpTestSuite() {
        testing::EnsureApplication();
        ASSERT_TRUE(InstallInterfaceLanguage(InterfaceLanguage::Japanese, QStringLiteral(QUILLON_TRANSLATIONS_DIR)));
    }

    void Expect(const QString& where, const QString& text) {
        ++checked_;
        EXPECT_TRUE(EnglishIn(text).isEmpty())
            << GetParam().name << ", " << where.toStdString() << ": \"" << text.toStdString() << "\" leaves "
            << EnglishIn(text).join(QLatin1Char(' ')).toStdString() << " in English";
    }
    void Expect(const QString& where, const std::string& text) { Expect(where, QString::fromStdString(text)); }

    int checked_ = 0;
};

TEST_P(JapaneseInterfaceTest, TheCoreSpeaksJapanese) {
    const CountTable table = GetParam().table.empty() ? NineteenRows() : GetParam().table;
    RunSettings settings;
    settings.style.language = TranslatedPattern;
    const RunResult run = RunAnalysis(table, settings);

    for (const Sentence& warning : run.warnings) Expect(QStringLiteral("account"), Translated(warning));
    if (run.error) Expect(QStringLiteral("error"), Translated(run.error->told));
    for (const InvalidTableError& fault : FindInvalidCells(table)) {
        Expect(QStringLiteral("cell"), Translated(fault.detail()));
    }
    Expect(QStringLiteral("copied report"), RunReportText(run, TranslatedPattern));

    RecordingCanvas canvas;
    PlotStyle style = kScreenStyle;
    style.language = TranslatedPattern;
    DrawRunPicture(canvas, style, 696, 455, run);
    for (const CanvasCall& call : canvas.CallsOf(CanvasCallKind::TextOut)) Expect(QStringLiteral("picture"), call.text);

    if (run.statistics) {
        QuietHost quiet;
        const StatisticsContent content = StatisticsOfRun(run.data, *run.statistics, {&quiet, 0}, {&quiet, 0});
        if (content.note) Expect(QStringLiteral("statistics note"), Translated(*content.note));
        const StatisticsTable shown =
            AtAGlance(MakeStatisticsTable(content.analyses, '.', TranslatedPattern), TranslatedPattern);
        for (const std::string& heading : shown.header) Expect(QStringLiteral("statistics heading"), heading);
        RecordingCanvas probability;
        DrawProbabilityRoc(probability, style, 600, 600,
                           MakeProbabilityRoc(content.data, content.analyses.at(0).statistics), '.');
        for (const CanvasCall& call : probability.CallsOf(CanvasCallKind::TextOut)) {
            Expect(QStringLiteral("statistics picture"), call.text);
        }
        for (const StatisticsRow& row : shown.rows) {
            Expect(QStringLiteral("statistics label"), row.label);
            for (const std::string& cell : row.cells) Expect(QStringLiteral("statistics cell"), cell);
        }
    }
    EXPECT_GT(checked_, 1) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Tables, JapaneseInterfaceTest, ::testing::ValuesIn(kCases), test::CaseName());

}  // namespace
}  // namespace quillon
