/*
 * Tests the `plot` command end to end through the `RenderCommandTest` fixture. The tests cover
 * rendering to PNG, SVG and PDF, and exit codes: 0 on success, 1 on refusal, 2 on usage errors.
 * They also cover the Lupa, OffSet and parameter functions applied before drawing, writing through
 * links and surviving faults during a save, and batch output with `--out-dir`.
 * `PlotCommandTest::Plot` wraps every invocation, so each test only lists arguments and reads back
 * the exit code, stderr and the written files. The last test bypasses the command and encodes a
 * chart directly to check the PNG bytes.
 */
#include <QImage>
#include <sstream>

#include <filesystem>
#include <gtest/gtest.h>

#include "cli/RenderCommandTest.h"
#include "display/Charts.h"
#include "display/DisplayState.h"
#include "qt/ChartExport.h"
#include "qt/PainterSurface.h"

using namespace zorodod;

using test::kPatterns;

namespace {

// Outcome of one command run: the exit code and everything written to stderr.
struct PlotRun {
    int code;
    std::string err;
};

class PlotCommandTest : public test::RenderCommandTest {
protected:
    // Prepends the `plot` subcommand and asserts that stdout stays empty on every run, success or
    // failure, because charts only go to files and messages only go to stderr.
    PlotRun Plot(std::vector<std::string> args) {
        args.insert(args.begin(), "plot");
        std::string out, err;
        int code = Run(args, out, err);
        EXPECT_EQ(out, "");
        return {code, err};
    }
};

} // namespace

TEST_F(PlotCommandTest, RendersTheWindowsChartToPngSvgAndPdf) {
    // Output format is chosen by extension, so each target below names its own.
    std::string png = (dir / "a.png").string();
    PlotRun run = Plot({kPatterns + "quadrants.hor", "-o", png});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Pixel positions are millimetres converted at 96 dpi, so 117.5 mm * 96 / 25.4 = 444.09
    // truncates to x 444, and 55 mm gives y 207.
    QImage image(QString::fromStdString(png));
    ASSERT_EQ(image.size(), QSize(631, 407));
    EXPECT_FALSE(image.hasAlphaChannel()); // opaque: the chart is drawn on white
    // Sample 91 (0.5 at 90°) lies at (117.5, 55) mm: a blue pixel there.
    QColor at = image.pixelColor(static_cast<int>(117.5 * 96 / 25.4), static_cast<int>(55 * 96 / 25.4));
    EXPECT_GT(at.blue(), 150);
    EXPECT_LT(at.red(), 150);
    // A corner pixel outside the plot proves the white background.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));

    std::string zoomed = (dir / "b.png").string();
    ASSERT_EQ(
        Plot({kPatterns + "quadrants.hor", "--format", "retangular", "--scale", "1db", "--zoom", "2", "-o", zoomed})
            .code,
        0);
    // A zoom of 2 exactly doubles the default 631 x 407 canvas.
    EXPECT_EQ(QImage(QString::fromStdString(zoomed)).size(), QSize(1262, 814));

    std::string svg = (dir / "c.svg").string();
    ASSERT_EQ(Plot({"--slot-b", kPatterns + "sector.ver", "--scale", "3db", "-o", svg}).code, 0);
    EXPECT_NE(Read(svg).find("<svg"), std::string::npos);
    std::string pdf = (dir / "d.pdf").string();
    // Two positional files fill both slots, and `--diag b` selects the second.
    ASSERT_EQ(Plot({kPatterns + "quadrants.hor", kPatterns + "sector.ver", "--diag", "b", "-o", pdf}).code, 0);
    EXPECT_EQ(Read(pdf).substr(0, 5), "%PDF-");
}

TEST_F(PlotCommandTest, RefusalsUsageAndExistingOutput) {
    // A pre-existing output makes the run refuse with exit 1, leaving the file's bytes untouched
    // until `--force` is given.
    std::string out = Write("exists.png", "old");
    PlotRun exists = Plot({kPatterns + "quadrants.hor", "-o", out});
    EXPECT_EQ(exists.code, 1);
    EXPECT_NE(exists.err.find("--force"), std::string::npos);
    EXPECT_EQ(Read(out), "old");
    EXPECT_EQ(Plot({kPatterns + "quadrants.hor", "-o", out, "--force"}).code, 0);
    EXPECT_NE(Read(out), "old");

    // A pattern with several cuts is refused with the file-prefixed message, and no output file is
    // created.
    PlotRun refused = Plot({kPatterns + "nsma_two_cuts.pat", "-o", (dir / "x.png").string()});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, kPatterns + "nsma_two_cuts.pat: Formato incompativel #3 ! multiplos cortes !\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));

    // Each case must exit with 2: no output, an unsupported `.bmp` extension, scale `2db`, zoom 0,
    // `--diag b` with a single file, a positional file plus `--slot-b`, no input, and an unknown
    // option.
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
    // The last argument is printed to tell the failing case apart.
    for (const auto& args : usage) EXPECT_EQ(Plot(args).code, 2) << args.back();
}

TEST_F(PlotCommandTest, FunctionsBeforeRendering) {
    std::string lupa = (dir / "lupa.png").string();
    // Lupa is only accepted in the `retangular` format, and it reports its adjustment on stderr
    // while still exiting 0.
    PlotRun run = Plot({kPatterns + "sector.ver", "--format", "retangular", "--lupa", "90", "-o", lupa});
    ASSERT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "Função Lupa: Ajuste EXATO na radial 90\n");
    QImage image(QString::fromStdString(lupa));
    // The horizon banner is drawn: its silver box lies at (1920, 600) twips.
    QColor banner = image.pixelColor(1920 / 15 + 40, 600 / 15 + 2);
    EXPECT_EQ(banner, QColor(192, 192, 192));

    // The same Lupa call on the default polar format is refused before any file is written.
    PlotRun polar = Plot({kPatterns + "sector.ver", "--lupa", "90", "-o", (dir / "p.png").string()});
    EXPECT_EQ(polar.code, 1);
    EXPECT_EQ(polar.err, "Não opera sobre o formato Polar\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "p.png"));
    // Offset must lie in [1, 359], so 360 is rejected with exit 1.
    PlotRun range = Plot({kPatterns + "quadrants.hor", "--offset", "360", "-o", (dir / "q.png").string()});
    EXPECT_EQ(range.code, 1);
    EXPECT_EQ(range.err, "Angulo deve ser positivo e dentro do intervalo [1,359]\n");

    std::string turned = (dir / "o.png").string();
    PlotRun offset = Plot({kPatterns + "quadrants.hor", "--offset", "90", "-o", turned});
    ASSERT_EQ(offset.code, 0);
    EXPECT_EQ(offset.err, "Função OffSet: Ajuste EXATO na radial 90\n");
    // 0.5 at 90° turned by 90° lies at 180°: (95, 77.5) mm.
    QColor at = QImage(QString::fromStdString(turned))
                    .pixelColor(static_cast<int>(95 * 96 / 25.4), static_cast<int>(77.5 * 96 / 25.4));
    EXPECT_GT(at.blue(), 150);

    std::string marked = (dir / "m.png").string();
    ASSERT_EQ(Plot({kPatterns + "quadrants.hor", "--params", "-o", marked}).code, 0);
    // The back-lobe marker runs from the centre straight down to 180°.
    QImage markedImage(QString::fromStdString(marked));
    // Starts at the largest possible RGB sum (765). The loop keeps the darkest of five pixels
    // around the centre column x 359 at y 340 (90 mm), which tolerates antialiasing shifting the
    // line by a pixel or two.
    int darkest = 3 * 255;
    for (int x = 357; x <= 361; ++x) {
        QColor c = markedImage.pixelColor(x, static_cast<int>(90 * 96 / 25.4));
        darkest = std::min(darkest, c.red() + c.green() + c.blue());
    }
    EXPECT_LT(darkest, 450); // black over the grey radial (600), antialiased

    // Offset cannot be combined with `--params` or `--lupa`: both are usage errors, even with
    // `--force`.
    EXPECT_EQ(Plot({kPatterns + "quadrants.hor", "--offset", "10", "--params", "-o", marked, "--force"}).code, 2);
    EXPECT_EQ(Plot({kPatterns + "quadrants.hor", "--offset", "10", "--lupa", "90", "-o", marked, "--force"}).code, 2);
    // With two diagrams loaded, `--params` is a refusal (exit 1), not a usage error.
    PlotRun unavailable =
        Plot({kPatterns + "quadrants.hor", kPatterns + "quadrants.hor", "--params", "-o", (dir / "u.png").string()});
    EXPECT_EQ(unavailable.code, 1);
    EXPECT_EQ(unavailable.err, "Parâmetros indisponíveis para este par de diagramas\n");
}

// Every file the commands write goes through the one safe save: a link is written through and a
// private file stays private.
TEST_F(PlotCommandTest, ChartsAreSavedThroughALinkKeepingTheMode) {
    for (const char* extension : {".png", ".svg", ".pdf"}) {
        SCOPED_TRACE(extension);
        // The helper supplies a path and expects true when the command succeeded on it.
        test::ExpectSavedThroughLinkKeepingMode([&](const std::string& path) {
            std::string out = path + extension;
            // The command picks the format from the extension, so the path is renamed to carry it
            // and renamed back before the helper inspects it.
            std::filesystem::rename(path, out); // the link must carry the extension
            bool ok = Plot({kPatterns + "quadrants.hor", "-o", out, "--force"}).code == 0;
            std::filesystem::rename(out, path);
            return ok;
        });
    }
}

// Charts meet the faults of a save like every writer (the killed writer is tried on the command
// line's other writers: a Qt process is not forked).
TEST_F(PlotCommandTest, EveryFormatSurvivesTheFaultsOfASave) {
    for (const char* name : {"saida.png", "saida.svg", "saida.pdf"}) {
        SCOPED_TRACE(name);
        test::ExpectWriterSurvivesFaults(
            name,
            [&](const std::string& out) {
                // Every format is saved with `--force`, since the helper may leave an earlier
                // output at the path.
                return Plot({kPatterns + "quadrants.hor", "-o", out, "--force"}).code == 0;
            },
            false);
    }
}

// Many charts in one run: each file alone in slot A, the same bytes as its own "plot -o"; a file
// that fails is named and the others go on; two files that would make the same output, or an
// output that exists without --force, are refused file by file.
TEST_F(PlotCommandTest, ABatchDrawsEachFileAloneAsThePlotOfThatFile) {
    // An unreadable pattern, used to show that one failing file does not stop the batch.
    std::string bad = Write("ruim.hor", "nada disso\r\n");
    std::string folder = (dir / "graficos").string();
    std::vector<std::string> files = {kPatterns + "quadrants.hor", kPatterns + "sector.ver",
                                      kPatterns + "nsma361_ascending.pat", bad};
    std::vector<std::string> args = files;
    for (const char* option : {"--scale", "3db", "--out-dir"}) args.push_back(option);
    args.push_back(folder);
    PlotRun batch = Plot(args);
    EXPECT_EQ(batch.code, 1);
    // `rfind` at position 0 checks that stderr starts with the bad file's name. The newline count
    // of 1 proves it is the only message.
    EXPECT_EQ(batch.err.rfind(bad + ": ", 0), 0u) << batch.err;
    EXPECT_EQ(std::count(batch.err.begin(), batch.err.end(), '\n'), 1);
    for (const char* name : {"quadrants", "sector", "nsma361_ascending"}) {
        std::string single = (dir / (std::string(name) + ".png")).string();
        // Maps each output stem back to its input, so each batch chart can be compared byte for
        // byte with a single-file `plot` of the same input and scale.
        std::string file = name == std::string("quadrants") ? files[0]
                           : name == std::string("sector")  ? files[1]
                                                            : files[2];
        ASSERT_EQ(Plot({file, "--scale", "3db", "-o", single}).code, 0);
        EXPECT_EQ(Read(folder + "/" + name + ".png"), Read(single)) << name;
    }
    // The failed file leaves no chart behind.
    EXPECT_FALSE(std::filesystem::exists(folder + "/ruim.png"));

    // The first copy collides with the chart left by the earlier batch. The second is refused as a
    // duplicate of the first's output. Both messages appear in argument order, and each run exits
    // 1.
    PlotRun again = Plot({kPatterns + "quadrants.hor", kPatterns + "quadrants.hor", "--out-dir", folder});
    EXPECT_EQ(again.code, 1);
    EXPECT_EQ(again.err, kPatterns + "quadrants.hor: O arquivo " + folder +
                             "/quadrants.png já existe (use --force para substituí-lo)\n" + kPatterns +
                             "quadrants.hor: O arquivo " + folder + "/quadrants.png já é a saída de " + kPatterns +
                             "quadrants.hor\n");
    // `--file-format` switches batch output from the PNG default to SVG.
    PlotRun svg = Plot({kPatterns + "sector.ver", "--out-dir", folder, "--file-format", "svg"});
    ASSERT_EQ(svg.code, 0) << svg.err;
    EXPECT_NE(Read(folder + "/sector.svg").find("<svg"), std::string::npos);

    // Slot B has no meaning in a batch, so it is a usage error there, as is `--file-format`
    // without `--out-dir`.
    EXPECT_EQ(Plot({"--slot-b", kPatterns + "sector.ver", "--out-dir", folder}).code, 2);
    PlotRun needsDir = Plot({kPatterns + "sector.ver", "--file-format", "svg", "-o", (dir / "x.svg").string()});
    EXPECT_EQ(needsDir.code, 2);
    EXPECT_EQ(needsDir.err, "zorodod plot: --file-format precisa de --out-dir (zorodod plot --help)\n");
}

// Files that share a name but not an extension each take theirs into the chart's name, in either order.
TEST_F(PlotCommandTest, FilesSharingANameKeepTheirExtensionInTheChartsName) {
    // Two copies sharing the stem `a` but differing in extension.
    std::string hor = Write("a.hor", Read(kPatterns + "quadrants.hor"));
    std::string ver = Write("a.ver", Read(kPatterns + "sector.ver"));
    for (const auto& order : {std::vector<std::string>{hor, ver}, std::vector<std::string>{ver, hor}}) {
        // `to_string` of the bool gives `graficos1` or `graficos0`, a fresh folder per order so
        // neither run meets the other's outputs.
        std::string folder = (dir / ("graficos" + std::to_string(order[0] == hor))).string();
        PlotRun batch = Plot({order[0], order[1], "--out-dir", folder, "--file-format", "svg"});
        ASSERT_EQ(batch.code, 0) << batch.err;
        std::string single = (dir / "a.svg").string();
        ASSERT_EQ(Plot({ver, "-o", single, "--force"}).code, 0);
        EXPECT_EQ(Read(folder + "/a_ver.svg"), Read(single));
        ASSERT_EQ(Plot({hor, "-o", single, "--force"}).code, 0);
        EXPECT_EQ(Read(folder + "/a_hor.svg"), Read(single));
        // Neither order produces a bare `a.svg`: both charts carry their extension in the name.
        EXPECT_FALSE(std::filesystem::exists(folder + "/a.svg"));
    }
}

// The PNG is written by libpng directly: 8-bit RGB, and decoded it is the chart's image pixel for pixel.
TEST_F(PlotCommandTest, ThePngHoldsTheChartsPixels) {
    // Draws a polar chart with two empty curve sources and encodes its image directly, without the
    // command.
    EnsureGuiApplication();
    ChartImage chart(kClientWidthMm, kClientHeightMm, 1, 1.0, true);
    DrawPolarChart(chart.Surface(), ScreenFrame(), "3dB", CurveSource{}, CurveSource{});
    std::string png = OpaquePng(chart.Image());
    // The 8-byte signature plus the 25-byte IHDR chunk make 33 bytes. Byte 0 of the signature is
    // non-ASCII, so "PNG" starts at offset 1.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // In the IHDR data, bit depth is at byte 24 and colour type at byte 25.
    EXPECT_EQ(static_cast<int>(png[24]), 8); // bit depth
    EXPECT_EQ(static_cast<int>(png[25]), 2); // colour type: RGB
    QImage decoded = QImage::fromData(QByteArray(png.data(), static_cast<qsizetype>(png.size())), "PNG");
    ASSERT_FALSE(decoded.isNull());
    // The decoded pixels must equal the source image once both are in RGB32. The resolution must
    // also survive the round trip.
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), chart.Image());
    EXPECT_EQ(decoded.dotsPerMeterX(), chart.Image().dotsPerMeterX());
}
