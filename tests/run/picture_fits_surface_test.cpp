// Nothing the picture writes is cut off or lost among the points: at the
// result window's smallest, designed and maximised sizes, and on the page,
// every text lies inside the surface, the account's lines and the reasons
// stand on white over any point, no type is smaller than the readable type,
// and criterion lists too long to read are left out with a line saying so.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/plot/pixel_box.h"
#include "analysis/plot/readable_type.h"
#include "analysis/plot/report_drawing.h"
#include "analysis/run/run_picture.h"
#include "count_tables.h"
#include "tests/support/named_case.h"
#include "toolkit/canvas/recording_canvas.h"

namespace quillon {
namespace {

using testing::TableOf;

// `rows` conditions whose points spread over the plot.
CountTable SpreadTable(int rows) {
    std::vector<std::array<int, kCountColumns>> counts;
    for (int i = 0; i < rows; ++i) {
        counts.push_back({5 + (i * 7) % 41, 5 + (i * 11) % 37, 5 + (i * 13) % 43, 5 + (i * 3) % 29});
    }
    return TableOf(counts);
}

// `rows` conditions whose deviates all lie within -1 and 1.
CountTable NarrowFrameTable(int rows) {
    std::vector<std::array<int, kCountColumns>> counts;
    for (int i = 0; i < rows; ++i) counts.push_back({10 + i, 50, 40, 30});
    return TableOf(counts);
}

struct Surface {
    const char* name;
    int width;
    int height;
};

// The result window's picture lies below its row of buttons (25 pixels).
constexpr Surface kSurfaces[] = {
    {"smallest", 400, 275}, {"designed", 696, 455}, {"maximised", 1280, 975}, {"wide_low", 1600, 300}};

struct PictureCase : test::NamedCase {
    CountTable table;
};

const PictureCase kCases[] = {
    {{"one_row"}, TableOf({{20, 80, 60, 40}})},  // the account's sentences
    {{"eighteen_rows"}, SpreadTable(18)},
    {{"nineteen_rows"}, SpreadTable(19)},  // stops after the equal-variance fit
    {{"twenty_five_rows"}, SpreadTable(25)},
    // Every deviate within -1 and 1: the reason, where the estimates would
    // stand, is nearest the bottom.
    {{"twenty_five_rows_in_the_smallest_frame"}, NarrowFrameTable(25)},
    {{"ten_thousand_rows"}, SpreadTable(10000)},
};

int CodePoints(const std::string& text) {
    int count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// A text's box in the recording canvas's metric.
PixelBox TextBox(const CanvasCall& call) {
    return {call.x1, call.y1, call.x1 + CodePoints(call.text) * (call.state.fontHeight / 2),
            call.y1 + call.state.fontHeight};
}

bool Inside(const PixelBox& inner, const PixelBox& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The account's lines and the reasons: every text but the axes' labels, the
// estimates and the criteria.
bool IsAccountLine(const CanvasCall& call) {
    return call.text.size() > 2 && !call.text.starts_with("Z(") && !call.text.starts_with("mu_s") &&
           !call.text.starts_with("sigma_s") && !call.text.starts_with("Lambda[");
}

class PictureFitsSurface : public ::testing::TestWithParam<PictureCase> {
protected:
    static RunResult Run(const CountTable& table) {
        RunSettings settings;
        settings.equal.way = FitWay::Direct;
        settings.unequal.way = FitWay::Direct;
        RecordingCanvas canvas;
        return RunAnalysis(table, settings, [&] { return DrawingSurface{&canvas, 696, 455}; });
    }

    // `fitted`: a fit ran, so there are criteria to list.
    static void ExpectNothingCutOffOrHidden(const RecordingCanvas& canvas, int width, int height, int rows,
                                            bool fitted, const std::string& where) {
        const PixelBox surface{0, 0, width, height};
        RecordingCanvas measurer;
        const int readable = ReadableTypePixels(measurer);
        std::vector<PixelBox> whiteBlocks;
        std::vector<PixelBox> points;
        bool criteriaListed = false;
        bool saidNotListed = false;
        bool lineLeftOut = false;
        for (const CanvasCall& call : canvas.Calls()) {
            if (call.kind == CanvasCallKind::Ellipse) {
                points.push_back({call.x1, call.y1, call.x2, call.y2});
                EXPECT_GE(call.x2 - call.x1, 6) << where << ": a point too small to be a disc";
            } else if (call.kind == CanvasCallKind::Rectangle && call.state.brushColor == kWhite && call.x1 > 0) {
                whiteBlocks.push_back({call.x1, call.y1, call.x2, call.y2});
            } else if (call.kind == CanvasCallKind::TextOut) {
                const PixelBox box = TextBox(call);
                EXPECT_TRUE(Inside(box, surface)) << where << ": \"" << call.text << "\" at " << box.left << ", "
                                                  << box.top << " to " << box.right << ", " << box.bottom;
                criteriaListed |= call.text.starts_with("Lambda[1] = ");
                saidNotListed |= call.text == CriteriaNotListedLine(rows);
                lineLeftOut |= call.text.ends_with(" \u2026");
                if (call.text.starts_with("Lambda[") || IsAccountLine(call) || call.text.starts_with("mu_s")) {
                    EXPECT_GE(call.state.fontHeight, readable) << where << ": \"" << call.text << "\"";
                }
                if (IsAccountLine(call) && std::any_of(points.begin(), points.end(), [&](const PixelBox& point) {
                        return point.Overlaps(box);
                    })) {
                    EXPECT_TRUE(std::any_of(whiteBlocks.begin(), whiteBlocks.end(),
                                            [&](const PixelBox& block) { return Inside(box, block); }))
                        << where << ": \"" << call.text << "\" among the points";
                }
            }
        }
        if (fitted) {
            EXPECT_NE(criteriaListed, saidNotListed) << where << ": the lists, or a line that says they are left out";
        } else {
            EXPECT_FALSE(criteriaListed) << where;
            EXPECT_FALSE(saidNotListed) << where << ": without a fit there are no lists to leave out";
            EXPECT_FALSE(lineLeftOut) << where << ": the reason, the only line, is shown whole";
        }
    }
};

TEST_P(PictureFitsSurface, EveryTextInsideTheSurfaceAndNoneAmongThePoints) {
    const PictureCase& c = GetParam();
    const RunResult run = Run(c.table);
    ASSERT_TRUE(run.drawingStarted);
    const int rows = static_cast<int>(c.table.size());
    const bool fitted = run.equalReport.has_value();
    for (const Surface& surface : kSurfaces) {
        RecordingCanvas canvas;
        DrawRunPicture(canvas, kScreenStyle, surface.width, surface.height, run);
        ExpectNothingCutOffOrHidden(canvas, surface.width, surface.height, rows, fitted, surface.name);
    }
    // The page, as a 600-dpi printer gives it.
    RecordingCanvas page(600);
    DrawRunPicture(page, kPageStyle, 4800, 6800, run, "unsaved table    2027-01-04 18:00");
    ExpectNothingCutOffOrHidden(page, 4800, 6800, rows, fitted, "page");
}

INSTANTIATE_TEST_SUITE_P(Rows, PictureFitsSurface, ::testing::ValuesIn(kCases), test::CaseName());

TEST(PictureFitsSurfaceDesign, TheDesignedPlacesHoldWhereEverythingFits) {
    // The window maximised on a 1200 × 800 surface, as designed: the report
    // hangs from (720, 640).
    const CountTable table = TableOf({{10, 40, 35, 15}, {25, 25, 45, 5}});
    RunSettings settings;
    settings.equal.way = FitWay::Direct;
    settings.unequal.way = FitWay::Direct;
    RecordingCanvas canvas;
    RunAnalysis(table, settings, [&] { return DrawingSurface{&canvas, 1200, 800}; });
    EXPECT_EQ(canvas.TextStartingWith("mu_s    = ").x1, 720);
    EXPECT_EQ(canvas.TextStartingWith("mu_s    = ").y1, 640);
    EXPECT_EQ(canvas.TextStartingWith("sigma_s(eq) = ").y1, 741);
    EXPECT_EQ(canvas.TextStartingWith("Lambda[1] = ").x1, 5);
    for (const CanvasCall& point : canvas.CallsOf(CanvasCallKind::Ellipse)) EXPECT_EQ(point.x2 - point.x1, 12);
}

}  // namespace
}  // namespace quillon
