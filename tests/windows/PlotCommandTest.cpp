/*
 * Runs the command-line plot command in-process and checks its output files and exit codes. A
 * successful run returns 0, writes the chart to the file named by -o and prints nothing. A pattern
 * the command refuses, or an existing output without --force, returns 1 with a message on standard
 * error. A bad command line returns 2.
 */
#include <QImage>
#include <sstream>

#include "cli/PlotCommand.h"
#include "windows/WindowTest.h"

using namespace zorodod;
using zorodod::testing::kPatterns;

namespace {

// Exit code and standard error text of one run.
struct PlotRun {
    int code;
    std::string err;
};

class PlotCommandTest : public zorodod::testing::WindowTest {
protected:
    // "plot" is inserted first because the command receives its own name as the first argument.
    // Every run must leave standard output empty, since the chart goes only to the file.
    PlotRun Plot(std::vector<std::string> args) {
        args.insert(args.begin(), "plot");
        std::ostringstream out, err;
        int code = PlotCommand(args, out, err);
        EXPECT_EQ(out.str(), "");
        return {code, err.str()};
    }
};

} // namespace

TEST_F(PlotCommandTest, RendersTheWindowsChartToPngSvgAndPdf) {
    std::string png = (dir / "a.png").string();
    PlotRun run = Plot({kPatterns + "quadrants.hor", "-o", png});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    QImage image(QString::fromStdString(png));
    // The default PNG is 631 × 407, the same size the display window's central area has in the
    // Form5 tests.
    ASSERT_EQ(image.size(), QSize(631, 407));
    // Sample 91 (0.5 at 90°) lies at (117.5, 55) mm: a blue pixel there.
    QColor at = image.pixelColor(static_cast<int>(117.5 * 96 / 25.4), static_cast<int>(55 * 96 / 25.4));
    EXPECT_GT(at.blue(), 150);
    EXPECT_LT(at.red(), 150);
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));

    std::string zoomed = (dir / "b.png").string();
    // Zoom 2 doubles each side: 631 × 2 = 1262 and 407 × 2 = 814.
    ASSERT_EQ(Plot({kPatterns + "quadrants.hor", "--format", "retangular", "--scale", "1db", "--zoom", "2", "-o", zoomed}).code, 0);
    EXPECT_EQ(QImage(QString::fromStdString(zoomed)).size(), QSize(1262, 814));

    std::string svg = (dir / "c.svg").string();
    // The format follows the output's extension; an SVG and a PDF are only checked by their
    // opening bytes.
    ASSERT_EQ(Plot({"--slot-b", kPatterns + "sector.ver", "--scale", "3db", "-o", svg}).code, 0);
    EXPECT_NE(Read(svg).find("<svg"), std::string::npos);
    std::string pdf = (dir / "d.pdf").string();
    ASSERT_EQ(Plot({kPatterns + "quadrants.hor", kPatterns + "sector.ver", "--diag", "b", "-o", pdf}).code, 0);
    EXPECT_EQ(Read(pdf).substr(0, 5), "%PDF-");
}

TEST_F(PlotCommandTest, RefusalsUsageAndExistingOutput) {
    // A refused existing output must remain byte for byte "old", and --force must replace it.
    std::string out = Write("exists.png", "old");
    PlotRun exists = Plot({kPatterns + "quadrants.hor", "-o", out});
    EXPECT_EQ(exists.code, 1);
    EXPECT_NE(exists.err.find("--force"), std::string::npos);
    EXPECT_EQ(Read(out), "old");
    EXPECT_EQ(Plot({kPatterns + "quadrants.hor", "-o", out, "--force"}).code, 0);
    EXPECT_NE(Read(out), "old");

    // A refused pattern must leave no output file behind.
    PlotRun refused = Plot({kPatterns + "nsma_two_cuts.pat", "-o", (dir / "x.png").string()});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, "Formato incompativel #3 ! multiplos cortes !\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));

    const std::vector<std::vector<std::string>> usage = {
        {kPatterns + "quadrants.hor"},
        {kPatterns + "quadrants.hor", "-o", (dir / "x.bmp").string()},
        {kPatterns + "quadrants.hor", "--scale", "2db", "-o", (dir / "x.png").string()},
        {kPatterns + "quadrants.hor", "--zoom", "0", "-o", (dir / "x.png").string()},
        {kPatterns + "quadrants.hor", "--diag", "b", "-o", (dir / "x.png").string()},
        {kPatterns + "quadrants.hor", "--slot-b", kPatterns + "sector.ver", "-o", (dir / "x.png").string()},
        {"-o", (dir / "x.png").string()},
        {kPatterns + "quadrants.hor", "--bogus", "-o", (dir / "x.png").string()},
    };
    // The last argument is streamed into the failure to identify which command line was accepted
    // by mistake.
    for (const auto& args : usage) EXPECT_EQ(Plot(args).code, 2) << args.back();
}
