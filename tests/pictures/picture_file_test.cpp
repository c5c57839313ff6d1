/*
 * Checks how a picture's format follows from its file name and what the writer leaves on disk. The
 * fixture ensures a Qt application, builds a ROC from the example counts and statistics, and
 * supplies a temporary folder. The tests write into that folder and read the result back as raw
 * bytes or as an image. Expectations for SVG depend on whether support for it is available.
 */
#include "pictures/picture_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "countfile/count_file_errors.h"
#include "tests/statistics_table/statistics_example.h"
#include "tests/support/qt_application.h"
#include "tests/support/temporary_folder.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

struct FormatCase {
    const char* name;
    std::optional<PictureFormat> format;
};

TEST(PictureFormatTest, ChosenByTheEndingInAnyCase) {
    // An empty optional means that no format was recognised. The bare name "png" has no dot and
    // therefore no ending.
    const FormatCase cases[] = {{"roc.png", PictureFormat::Png}, {"roc.PNG", PictureFormat::Png},
                                {"a/b.svg", PictureFormat::Svg}, {"c.Pdf", PictureFormat::Pdf},
                                {"roc.jpg", std::nullopt},       {"roc", std::nullopt},
                                {"png", std::nullopt}};
    for (const FormatCase& c : cases) EXPECT_EQ(PictureFormatOf(c.name), c.format) << c.name;
}

class PictureFileTest : public ::testing::Test {
protected:
    void SetUp() override { testing::EnsureApplication(); }

    ProbabilityRoc Roc() const { return MakeProbabilityRoc(testing::ExampleCounts(), testing::ExampleStatistics()); }

    TemporaryFolder folder_{"quillon-picture"};
};

struct MagicCase {
    const char* name;
    std::string magic;
};

TEST_F(PictureFileTest, EachFormatStartsWithItsMagic) {
    // The PNG signature is eight bytes long. The upper-case PDF name also takes the
    // case-insensitive choice through the writer itself.
    const MagicCase cases[] = {{"roc.png", std::string("\x89PNG\r\n\x1a\n", 8)},
                               {"roc.svg", "<?xml"},
                               {"roc.PDF", "%PDF-"}};
    for (const MagicCase& c : cases) {
        // Without SVG support the writer must raise an error for that ending.
        if (PictureFormatOf(c.name) == PictureFormat::Svg && !SvgPicturesAvailable()) {
            EXPECT_THROW(WriteProbabilityPicture(folder_ / c.name, Roc(), 400, 300), InOutError);
            continue;
        }
        WriteProbabilityPicture(folder_ / c.name, Roc(), 400, 300);
        const std::string bytes = FileContents(folder_ / c.name);
        // For a file shorter than the magic, substr returns what there is, so the comparison fails
        // without throwing.
        EXPECT_EQ(bytes.substr(0, c.magic.size()), c.magic) << c.name;
    }
    // The XML declaration alone would fit any XML file, so the svg element is looked for as well.
    if (SvgPicturesAvailable()) {
        EXPECT_NE(FileContents(folder_ / "roc.svg").find("<svg"), std::string::npos);
    }
}

TEST_F(PictureFileTest, PngHasTheRequestedSizeAndThePoints) {
    const fs::path path = folder_ / "roc.png";
    WriteProbabilityPicture(path, Roc(), 600, 600);
    const QImage image(QString::fromStdString(path.string()));
    ASSERT_EQ(image.size(), QSize(600, 600));
    // Row 1 (f = 0.2, h = 0.8) is a blue disc at pixel (156, 156).
    EXPECT_EQ(image.pixelColor(156, 156), QColor(Qt::blue));
    // A corner pixel away from the points shows that the background was painted white.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
}

TEST_F(PictureFileTest, UnknownEndingWritesNothing) {
    const fs::path path = folder_ / "roc.jpg";
    EXPECT_THROW(WriteProbabilityPicture(path, Roc(), 400, 300), InOutError);
    // The error must leave no file behind, not even an empty one.
    EXPECT_FALSE(fs::exists(path));
}

// The writer reports a missing folder as an error and does not create it.
TEST_F(PictureFileTest, MissingFolderRaises) {
    const fs::path path = folder_ / "missing/roc.png";
    EXPECT_THROW(WriteProbabilityPicture(path, Roc(), 400, 300), InOutError);
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace quillon
