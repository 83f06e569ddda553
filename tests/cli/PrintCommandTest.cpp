#include <cstdio>
#include <sstream>

#include <filesystem>
#include <gtest/gtest.h>

#include "cli/RenderCommandTest.h"

using namespace zorodod;

using test::kPatterns;

namespace {

class PrintCommandTest : public test::RenderCommandTest {
protected:
    int Print(std::vector<std::string> args, std::string* errText = nullptr) {
        args.insert(args.begin(), "print");
        std::string out, err;
        int code = Run(args, out, err);
        if (errText) *errText = err;
        return code;
    }
    // Runs of blanks as one: pdftotext does not keep the sheet's spacing.
    static std::string Squeeze(const std::string& text) {
        std::string out;
        for (char c : text) {
            if (c == ' ' && !out.empty() && out.back() == ' ') continue;
            out += c;
        }
        return out;
    }
    // The text of a PDF as pdftotext reads it.
    static std::string PdfText(const std::string& path) {
        std::string command = "pdftotext -layout '" + path + "' - 2>/dev/null";
        std::FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return {};
        std::string text;
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
        ::pclose(pipe);
        return text;
    }
};

} // namespace

TEST_F(PrintCommandTest, EverySheetAsAPdf) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {{"diagram", kPatterns + "quadrants.hor", "--scale", "3db", "--client", "ACME|Recife|R-1|13/12/2026"},
         {"escala 3dB/div.", "Antena   : Antena teste", "Cliente :", "ACME", "Zorodod versão 1.33"}},
        {{"diagram", kPatterns + "sector.ver", "--format", "retangular", "--lupa", "90"}, {"escala Absoluta", "135"}},
        {{"table-eemax", kPatterns + "quadrants.hor", kPatterns + "sector.ver", "--table-slot", "b"},
         {"graus   e/emax", "Antena   : Antena V", "358     0.000"}},
        {{"table-db", kPatterns + "quadrants.hor", "--project", "Rádio X||Eng Z"},
         {"graus     DB", "000     0.00", "090     -6.02", "Estação     : Rádio X"}},
        {{"polar-sheet"}, {"escala Absoluta", "350"}},
        {{"rect-sheet"}, {"escala Absoluta", "360"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        std::string pdf = (dir / ("sheet" + std::to_string(n++) + ".pdf")).string();
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", pdf});
        std::string err;
        ASSERT_EQ(Print(args, &err), 0) << c.args[0] << ": " << err;
        EXPECT_EQ(Read(pdf).substr(0, 5), "%PDF-");
        std::string text = Squeeze(PdfText(pdf));
        for (const auto& expected : c.texts)
            EXPECT_NE(text.find(Squeeze(expected)), std::string::npos) << c.args[0] << ": " << expected;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 6); // no temporary left behind
}

TEST_F(PrintCommandTest, UsageAndExistingOutput) {
    std::string pdf = Write("old.pdf", "old");
    std::string err;
    EXPECT_EQ(Print({"polar-sheet", "-o", pdf}, &err), 1);
    EXPECT_EQ(Read(pdf), "old");
    EXPECT_EQ(Print({"polar-sheet", "-o", pdf, "--force"}), 0);
    const std::vector<std::vector<std::string>> usage = {
        {"poster", "-o", (dir / "x.pdf").string()},
        {"diagram", kPatterns + "quadrants.hor", "-o", (dir / "x.png").string()},
        {"diagram", kPatterns + "quadrants.hor", "--client", "a", "--project", "b", "-o", (dir / "x.pdf").string()},
        {"table-db", kPatterns + "quadrants.hor", "--table-slot", "a", "-o", (dir / "x.pdf").string()},
        {"polar-sheet", kPatterns + "quadrants.hor", "-o", (dir / "x.pdf").string()},
    };
    for (const auto& args : usage) EXPECT_EQ(Print(args), 2) << args[0];
    EXPECT_FALSE(std::filesystem::exists(dir / "x.pdf"));
}

TEST_F(PrintCommandTest, SheetsAreSavedThroughALinkKeepingTheMode) {
    test::ExpectSavedThroughLinkKeepingMode([&](const std::string& path) {
        std::string out = path + ".pdf";
        std::filesystem::rename(path, out);
        std::string err;
        bool ok = Print({"diagram", kPatterns + "quadrants.hor", "-o", out, "--force"}, &err) == 0;
        std::filesystem::rename(out, path);
        EXPECT_EQ(err, "");
        return ok;
    });
}

// The tables and the legend line up their columns with blanks: the PDF carries a fixed-pitch face.
TEST_F(PrintCommandTest, TablesAndTheLegendPrintInAFixedPitchFace) {
    std::string pdf = (dir / "tabela.pdf").string();
    ASSERT_EQ(Print({"table-db", kPatterns + "quadrants.hor", "-o", pdf}), 0);
    std::string command = "pdffonts '" + pdf + "' 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string fonts;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) fonts.append(buffer, n);
    ::pclose(pipe);
    EXPECT_NE(fonts.find("LiberationMono"), std::string::npos) << fonts;
    // The rows still read as they did: angle, blanks, level.
    EXPECT_NE(Squeeze(PdfText(pdf)).find("090 -6.02"), std::string::npos);
}

TEST_F(PrintCommandTest, ASheetSurvivesTheFaultsOfASave) {
    test::ExpectWriterSurvivesFaults(
        "saida.pdf",
        [&](const std::string& out) {
            std::string err;
            return Print({"diagram", kPatterns + "quadrants.hor", "-o", out, "--force"}, &err) == 0;
        },
        false);
}
