// quillon-fit --hierarchical as a user runs it: the study of eight
// participants × two conditions that tests/hierarchy fits against lme4's
// glmer, in every format, and the command lines it refuses.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "quillon_fit_runner.h"
#include "tests/support/named_case.h"

namespace {

using namespace quillon::testing;

// Runs the hierarchical fit of a whole study and reads back its JSON, text and CSV, checking
// names, counts and degrees of freedom exactly and the equal-variance likelihood to 1e-8 against
// stored reference values. The arguments here are the base command line: With puts the format and
// other options in front, and Parsed turns the JSON into an object. One quadrature point is the
// Laplace approximation, which the reference values need. The tests on altered studies use
// standard input instead, with rows written out or cut from the study file by StudyLines. The last
// test covers command lines that end before a fit.
const std::vector<std::string> kHierarchical = {"--by", "participant", "--hierarchical", "condition",
                                                "--quadrature", "1", "hierarchy-study.csv"};

// Takes the base by value, so kHierarchical stays as it is for the next test. Adding {"--json"}
// gives --json --by participant and so on, with the file name still last.
std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more) {
    arguments.insert(arguments.begin(), more.begin(), more.end());
    return arguments;
}

// A text that does not parse is recorded as a failure but does not stop the test: the caller gets
// an empty object, whose fields read as 0, false or "".
QJsonObject Parsed(const std::string& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return document.object();
}

// The equal-variance model is the restricted model of the last test: its
// −log L is glmer's Laplace maximum (tests/hierarchy/glmer_reference.R),
// and the tests' degrees of freedom are the parameters each restriction
// removes (one β difference, one γ difference, τ_σ and ρ, both γ with τ_σ
// and ρ).
TEST(QuillonFitHierarchy, WritesTheFitItsTestsAndEachParticipantAsJson) {
    const Outcome outcome = QuillonFit(With(kHierarchical, {"--json"}));
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // A fit that converges has nothing to warn of, so standard error stays empty.
    EXPECT_EQ(outcome.err, "");
    const QJsonObject fit = Parsed(outcome.out);
    EXPECT_TRUE(fit["converged"].toBool());
    EXPECT_EQ(fit["quadrature_points"].toInt(), 1);
    EXPECT_EQ(fit["parameters"].toInt(), 7 + 48);
    const QJsonArray tests = fit["tests"].toArray();
    ASSERT_EQ(tests.size(), 4);
    const char* names[] = {"common_mu", "common_sigma", "no_sigma_effect", "equal_variance"};
    const int df[] = {1, 1, 2, 4};
    for (int k = 0; k < 4; ++k) {
        const QJsonObject test = tests[k].toObject();
        EXPECT_EQ(test["restriction"].toString(), names[k]);
        EXPECT_EQ(test["df"].toInt(), df[k]);
        // A restricted model is a special case of the full one, so its maximum cannot be the
        // higher and the statistic cannot be negative.
        EXPECT_GE(test["statistic"].toDouble(), 0.0);
        // The last two restrictions set the spread τ_σ to zero, the end of its range; the first
        // two make the conditions equal, which lies inside the range.
        EXPECT_EQ(test["on_edge"].toBool(), k >= 2);
    }
    // tests[3] is equal_variance. The allowance is absolute, so on a value near 2408 it asks for
    // about eleven equal digits.
    EXPECT_NEAR(tests[3].toObject()["restricted_neg_log_lik"].toDouble(), 2408.027592216837, 1e-8);
    const QJsonArray participants = fit["participants"].toArray();
    ASSERT_EQ(participants.size(), 8);
    EXPECT_EQ(participants[0].toObject()["participant"].toString(), "p1");
    EXPECT_EQ(participants[0].toObject()["tables"].toArray().size(), 2);
    const QJsonArray conditions = fit["conditions"].toArray();
    ASSERT_EQ(conditions.size(), 2);
    for (const auto& value : conditions) {
        const QJsonObject condition = value.toObject();
        const QJsonArray zroc = condition["zroc"].toArray();
        ASSERT_EQ(zroc.size(), 25);
        for (const auto& point : zroc) {
            const QJsonObject p = point.toObject();
            // Strict on both sides: a band of no width fails, and so does a point without these
            // fields, which would read as 0 and 0.
            EXPECT_LT(p["lower"].toDouble(), p["zh"].toDouble());
            EXPECT_GT(p["upper"].toDouble(), p["zh"].toDouble());
        }
    }
    const QJsonObject tau = fit["tau_mu"].toObject();
    // Not strict, unlike the curve's band, so an interval that ends at the estimate passes.
    EXPECT_LE(tau["lower"].toDouble(), tau["value"].toDouble());
    EXPECT_GE(tau["upper"].toDouble(), tau["value"].toDouble());
}

// The threads share each step's participants; the sums are taken in the
// participants' order, so the numbers are the same to the last digit.
TEST(QuillonFitHierarchy, GivesTheSameDigitsWithThreads) {
    const Outcome one = QuillonFit(With(kHierarchical, {"--json"}));
    const Outcome three = QuillonFit(With(kHierarchical, {"--json", "--jobs", "3"}));
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(three.status, 0) << three.err;
    // Compares the whole text, so nothing in the JSON may depend on the number of threads or on
    // the time a run takes.
    EXPECT_EQ(one.out, three.out);
}

TEST(QuillonFitHierarchy, WritesTextAndLongFormCsv) {
    const Outcome text = QuillonFit(kHierarchical);
    ASSERT_EQ(text.status, 0) << text.err;
    // rfind from position 0 can match at the start alone, so this asks whether the text begins
    // with the sentence.
    EXPECT_EQ(text.out.rfind("Hierarchical fit: 8 participants, 2 conditions; unequal variance, Laplace approximation\n", 0), 0u)
        << text.out;
    EXPECT_NE(text.out.find("  equal_variance: G2 "), std::string::npos);
    const Outcome csv = QuillonFit(With(kHierarchical, {"--csv"}));
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<std::string> lines = Lines(csv.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "record,name,condition,quantity,at,value,standard_error,lower,upper");
    int zroc = 0, shrunken = 0;
    for (const std::string& line : lines) {
        // The record's name is empty for the curves, hence the two commas. Two conditions of 25
        // points make the 50 rows, the same curves as in the JSON.
        zroc += line.rfind("zroc,,", 0) == 0 ? 1 : 0;
        // The quantity is mu_s with an empty "at" after it, and the record must be a participant's
        // so that rows of other records are not counted. Eight participants with two conditions
        // each make 16.
        shrunken += line.find(",mu_s,,") != std::string::npos && line.rfind("participant,", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(zroc, 50);
    EXPECT_EQ(shrunken, 16);
}

// A participant that cannot be read (here one whose rows of a condition do
// not stand together) is named, and the study is not fitted without it.
TEST(QuillonFitHierarchy, NamesAParticipantItCannotReadAndFitsNothing) {
    // p1 is in order, with both rows of a before those of b. p2's rows come as a, b, a, so its
    // table a is broken by b.
    const std::string input =
        "participant,condition,yes_noise,no_noise,yes_signal,no_signal\n"
        "p1,a,30,20,45,5\np1,a,20,30,40,10\np1,b,31,19,44,6\np1,b,21,29,41,9\n"
        "p2,a,28,22,46,4\np2,b,18,32,39,11\np2,a,21,29,41,9\n";
    const Outcome outcome = QuillonFit({"--by", "participant", "--hierarchical", "condition", "--json", "-"}, input);
    EXPECT_EQ(outcome.status, 1);
    // Not even p1's part is written, so a program reading the JSON cannot take a partial study for
    // the whole.
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("participant p2"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("the study is not fitted"), std::string::npos) << outcome.err;
}

// The study's lines that `keep` keeps (the header always).
std::string StudyLines(const std::function<bool(const std::string&)>& keep) {
    std::string text;
    for (const std::string& line : Lines(ReadFile(kDataDir + "/hierarchy-study.csv"))) {
        // The text is empty at the first line alone, so the header goes in without asking `keep`.
        // Each line added ends with a newline, so the text is not empty after that.
        if (text.empty() || keep(line)) text += line + "\n";
    }
    return text;
}

// Participants need not share their conditions: without p2's c2, p2 has one
// table and the study is fitted whole. With c1 alone the tests of condition
// effects are not made, and said so. The restricted equal-variance model
// is glmer's Laplace fit of the same rows (tests/cli/glmer_unbalanced_reference.R).
struct StudyShape : quillon::test::NamedCase {
    std::function<bool(const std::string&)> keep;
    int conditions;
    int p2Tables;
    // In the order of the output and in step with df: df[k] belongs to tests[k]. equal_variance
    // must come last, because the likelihood is read from the last test.
    std::vector<std::string> tests;
    std::vector<int> df;
    // Restrictions on differences between conditions, which one condition alone leaves without
    // meaning; empty where all four tests are made.
    std::vector<std::string> untested;
    long double equalVarianceNegLogLik;
};
class QuillonFitHierarchyShape : public ::testing::TestWithParam<StudyShape> {};

TEST_P(QuillonFitHierarchyShape, FitsEveryParticipantWithTheConditionsItHas) {
    const StudyShape& shape = GetParam();
    const std::string input = StudyLines(shape.keep);
    const Outcome outcome =
        QuillonFit({"--by", "participant", "--hierarchical", "condition", "--quadrature", "1", "--json", "-"}, input);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const QJsonObject fit = Parsed(outcome.out);
    EXPECT_EQ(fit["conditions"].toArray().size(), shape.conditions);
    const QJsonArray participants = fit["participants"].toArray();
    ASSERT_EQ(participants.size(), 8);
    // Participants keep the order of the input, so p2, the one the unbalanced case cuts, is at
    // index 1.
    EXPECT_EQ(participants[1].toObject()["participant"].toString(), "p2");
    EXPECT_EQ(participants[1].toObject()["tables"].toArray().size(), shape.p2Tables);
    const QJsonArray tests = fit["tests"].toArray();
    // Must stop the test on a mismatch, since the loop below indexes the output by the expected
    // list.
    ASSERT_EQ(tests.size(), static_cast<qsizetype>(shape.tests.size()));
    for (std::size_t k = 0; k < shape.tests.size(); ++k) {
        const QJsonObject test = tests[static_cast<qsizetype>(k)].toObject();
        EXPECT_EQ(test["restriction"].toString().toStdString(), shape.tests[k]);
        EXPECT_EQ(test["df"].toInt(), shape.df[k]);
    }
    EXPECT_NEAR(tests.last().toObject()["restricted_neg_log_lik"].toDouble(), shape.equalVarianceNegLogLik, 1e-8);
    const QJsonArray untested = fit["untested"].toArray();
    ASSERT_EQ(untested.size(), static_cast<qsizetype>(shape.untested.size()));
    for (std::size_t k = 0; k < shape.untested.size(); ++k) {
        EXPECT_EQ(untested[static_cast<qsizetype>(k)].toString().toStdString(), shape.untested[k]);
    }
    const Outcome text =
        QuillonFit({"--by", "participant", "--hierarchical", "condition", "--quadrature", "1", "-"}, input);
    ASSERT_EQ(text.status, 0) << text.err;
    // The JSON lists the names; the reason is checked in the text, from a second run on the same
    // input. The unbalanced case has no such names, so there this run checks the status alone.
    for (const std::string& name : shape.untested) {
        EXPECT_NE(text.out.find("  " + name + ": not tested, the study has one condition\n"), std::string::npos)
            << text.out;
    }
}

// The first filter drops p2's c2 rows and leaves both conditions in the study, so all four tests
// stand. The second keeps c1 alone: equal_variance then removes one γ, τ_σ and ρ, 3 degrees of
// freedom, where two conditions have two γ and so 4.
INSTANTIATE_TEST_SUITE_P(
    Studies, QuillonFitHierarchyShape,
    ::testing::Values(
        StudyShape{{"unbalanced"},
                   [](const std::string& line) { return line.rfind("p2,c2,", 0) != 0; },
                   2,
                   1,
                   {"common_mu", "common_sigma", "no_sigma_effect", "equal_variance"},
                   {1, 1, 2, 4},
                   {},
                   2269.316365053652L},
        StudyShape{{"oneCondition"},
                   [](const std::string& line) { return line.find(",c1,") != std::string::npos; },
                   1,
                   1,
                   {"no_sigma_effect", "equal_variance"},
                   {2, 3},
                   {"common_mu", "common_sigma"},
                   1271.703425782058L}),
    quillon::test::CaseName());

struct Refused {
    std::vector<std::string> arguments;
    // A part of the message, searched for anywhere in standard error.
    std::string message;
};

TEST(QuillonFitHierarchy, RefusesCommandLinesOutsideItsUse) {
    // The columns and the file are the study's own, so each refusal comes from how the options are
    // combined or, in the last case, from a quadrature of 0 points.
    const std::vector<Refused> cases{
        {{"--hierarchical", "condition", "hierarchy-study.csv"}, "--hierarchical goes with --by"},
        {{"--by", "participant", "--hierarchical", "participant", "hierarchy-study.csv"}, "is one of the --by columns"},
        {{"--by", "participant", "--hierarchical", "condition", "--compare", "condition", "hierarchy-study.csv"},
         "not with --compare"},
        {{"--by", "participant", "--quadrature", "5", "hierarchy-study.csv"}, "--quadrature goes with --hierarchical"},
        {{"--by", "participant", "--hierarchical", "condition", "--quadrature", "0", "hierarchy-study.csv"},
         "--quadrature"},
    };
    for (const Refused& c : cases) {
        const Outcome outcome = QuillonFit(c.arguments);
        // Status 2 marks a fault of the command line, as against 1 for a study that cannot be
        // read.
        EXPECT_EQ(outcome.status, 2) << c.message;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    }
}

}  // namespace
