/*
 * Exercises the command line in-process through Zorodod, which runs RunCommandLine on an argument
 * vector and returns the exit code, standard output and standard error. A few tests call
 * RunCommandLine or ImportCommand directly, to feed standard input or to set a smaller batch
 * bound. The tests rely on three exit codes: 0 for success, 1 for a file or save that fails, and 2
 * for bad usage, whose message is one line starting with "zorodod". Many tests compare two routes
 * to one result: a maker's file against its import, a batch against file-by-file runs, or convert
 * --to edx against edx. Outputs go into temporary folders, and save faults set by
 * SetSaveFaultsForTesting must be cleared before the next command runs.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

#include "cli/CliRun.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "support/TestSupport.h"
#include "text/SafeSave.h"

using namespace zorodod;
using test::CliRun;
using test::Lines;
using test::Zorodod;

namespace {

// Folder of the small pattern fixtures, with a trailing slash so a file name is appended directly.
const std::string kPatterns = test::Fixture("patterns/");

} // namespace

// samples prints 361 lines, one per whole degree from 0 to 360. Each value is printed in the
// shortest text that reads back to the same double: "0.5", not "0.500000".
TEST(SamplesCommand, PrintsEveryDegreeInRoundTripForm) {
    CliRun run = Zorodod({"samples", kPatterns + "quadrants.hor"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 361u);
    EXPECT_EQ(lines[0], "0\t1");
    EXPECT_EQ(lines[45], "45\t0.75");
    EXPECT_EQ(lines[90], "90\t0.5");
    EXPECT_EQ(lines[360], "360\t1");

    CliRun nsma = Zorodod({"samples", kPatterns + "nsma361_ascending.pat"});
    EXPECT_EQ(Lines(nsma.out)[0], "0\t0.35481338923357547"); // 10^(-9/20), all 17 digits

    CliRun sector = Zorodod({"samples", kPatterns + "sector.ver"});
    EXPECT_EQ(Lines(sector.out)[0], "0\t0"); // an empty cell prints 0
}

// identity prints the nine identity fields one per line.
TEST(IdentityCommand, PrintsTheNineFields) {
    CliRun run = Zorodod({"identity", kPatterns + "nsma361_ascending.pat"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "Acme Antenas\nH\n2450\nV/V\nmodo RX @campo de teste\nDBD/DBR\nTeste de leitura\n"
                       "AC-2400-12\nPainel setorial 12 dBi\n");
}

TEST(CommandLine, RefusalsErrorsNoticesAndUsage) {
    // Each case gives the arguments, the exit code, the exact standard error and whether anything
    // is printed on standard output.
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;
        bool printsResult;
    };
    // A maker's file succeeds with exit 0 while naming on stderr the cut it took, and a reader's
    // notice (nsma_vcut) also leaves exit 0. Missing files, folders and files with several cuts
    // fail with 1.
    const Case cases[] = {
        {{"samples", test::Fixture("real/tia804b_Tongyu_TQJ-8010-9011DT0_791MHz_H-V_360pt.adf")},
         0,
         test::Fixture("real/tia804b_Tongyu_TQJ-8010-9011DT0_791MHz_H-V_360pt.adf") +
             ": corte 1 de 2, horizontal, 791.0 MHz\n",
         true},
        {{"identity", kPatterns + "nsma_two_cuts.pat"},
         1,
         kPatterns + "nsma_two_cuts.pat: Formato incompativel #3 ! multiplos cortes !\n",
         false},
        {{"samples", kPatterns + "missing.hor"}, 1, kPatterns + "missing.hor: o arquivo não existe\n", false},
        {{"samples", kPatterns}, 1, kPatterns + ": é uma pasta\n", false},
        {{"samples", kPatterns + "nsma_vcut.pat"}, 0, "Função OffSet: Ajuste EXATO na radial 90\n", true},
        {{"samples"}, 2, "", false},
        {{"samples", "a", "b"}, 2, "", false},
        {{"identity"}, 2, "", false},
        {{"nonsense"}, 2, "", false},
    };
    for (const auto& c : cases) {
        CliRun run = Zorodod(c.args);
        EXPECT_EQ(run.code, c.code) << c.args[0];
        // Usage messages are checked only for shape: a single line beginning with "zorodod".
        if (c.code == 2) {
            EXPECT_EQ(Lines(run.err).size(), 1u);
            EXPECT_EQ(run.err.rfind("zorodod", 0), 0u);
        } else {
            EXPECT_EQ(run.err, c.err);
        }
        // Standard output is empty exactly when the case prints no result, so none of these
        // failures leaves partial output.
        EXPECT_EQ(run.out.empty(), !c.printsResult);
    }
}

// params prints three tab-separated lines, HPBW, F/B and Dir, with "---" where a figure is not
// available for the pair.
TEST(ParamsCommand, PrintsTheThreeBoxes) {
    CliRun pair = Zorodod({"params", kPatterns + "tia_h.pat", kPatterns + "tia_el.pat"});
    EXPECT_EQ(pair.code, 0);
    EXPECT_EQ(pair.out, "HPBW\t---\nF/B (dB)\t---\nDir (dBi)\t11.96\n"); // "EL" is as vertical as "V"
    EXPECT_EQ(pair.err, "Função OffSet: Ajuste EXATO na radial 90\n");   // the reader's turn, as for "V"

    // --slot-b puts a vertical pattern alone in the second slot, and a directivity is still
    // printed.
    CliRun vertical = Zorodod({"params", "--slot-b", kPatterns + "tia_v.pat"});
    EXPECT_EQ(vertical.code, 0);
    EXPECT_EQ(Lines(vertical.out).back(), "Dir (dBi)\t10.51");
    EXPECT_EQ(vertical.err, "Função OffSet: Ajuste EXATO na radial 90\n");

    // --diag a computes from the first pattern only.
    CliRun one = Zorodod({"params", kPatterns + "quadrants.hor", kPatterns + "sector.ver", "--diag", "a"});
    EXPECT_EQ(one.out, "HPBW\t104\nF/B (dB)\t0.0\nDir (dBi)\t2.34\n");

    // The same file in both slots is refused with exit 1 and nothing on standard output.
    CliRun same = Zorodod({"params", kPatterns + "quadrants.hor", kPatterns + "quadrants.hor"});
    EXPECT_EQ(same.code, 1);
    EXPECT_EQ(same.out, "");
    EXPECT_EQ(same.err, "Parâmetros indisponíveis para este par de diagramas\n");

    // --diag b with no second pattern is bad usage, and so is params with no file.
    EXPECT_EQ(Zorodod({"params", kPatterns + "quadrants.hor", "--diag", "b"}).code, 2);
    EXPECT_EQ(Zorodod({"params"}).code, 2);
}

TEST(CreateCommand, WritesTheWindowsFileAndStopsAtARefusedLine) {
    // ::testing::TempDir is shared between runs, so the outputs are removed first; a leftover
    // would otherwise hit the existing-file refusal.
    std::string dir = ::testing::TempDir();
    std::string points = dir + "/points.txt";
    // The blank line between the two points is skipped.
    std::ofstream(points) << "0 1\n\n360\t1\n";
    std::string out = dir + "/criado.hor";
    std::remove(out.c_str());
    CliRun run = Zorodod({"create", "--type", "horizontal", points, "-o", out});
    EXPECT_EQ(run.code, 0);
    // A missing identity is only a warning: the file is still written and the exit code is 0.
    EXPECT_EQ(run.err, "ATENÇÃO: O Diagrama não tem informação de Identidade\n");
    std::ifstream in(out, std::ios::binary);
    // The file uses CRLF throughout: two header lines, then each angle and each value on its own
    // line after a space, then a run of empty lines.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "Vidavuz1.0\r\ncriahorizontal\r\n 0\r\n 1\r\n 360\r\n 1\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    EXPECT_EQ(Zorodod({"create", "--type", "horizontal", points, "-o", out}).code, 1); // exists, no --force

    // Semicolon, comma and space all separate angle from value. The repeated 90° refreshes the
    // value, and 80° after 90° is refused as decreasing, which fails the whole run.
    std::ofstream(points) << "0;0\n90,-3\n90 -2\n80 0\n";
    std::string ver = dir + "/criado.ver";
    std::remove(ver.c_str());
    CliRun refused = Zorodod({"create", "--type", "vertical", "--unit", "db", "--identity", "A|V", points, "-o", ver});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, points + ": linha 3: ATENÇÃO: Refresh no valor associado ao angulo\n" + points +
                               ": linha 4: Angulo deve variar de forma crescente valores desconsiderados\n");
    // A refused line leaves no output file at all.
    EXPECT_FALSE(std::ifstream(ver).good());

    // An unknown --type is bad usage, and so is an identity of ten fields, where nine is the most.
    EXPECT_EQ(Zorodod({"create", "--type", "oblique", points, "-o", ver}).code, 2);
    EXPECT_EQ(Zorodod({"create", "--type", "vertical", "--identity", "1|2|3|4|5|6|7|8|9|10", points, "-o", ver}).code,
              2);
}

// An EDX file reads back as its azimuth pattern and its elevation cut at azimuth 0, to the
// samples it was written from within its three decimals.
TEST(EdxCommand, WhatItWritesReadsBack) {
    test::TempDir dir;
    std::string edx = test::Fixture("edx/antena_x.pat"); // quadrants.hor + sector.ver, one cut
    // --list gives one line per cut: number, frequency (a dash when there is none), plane,
    // polarization, point count, first angle and last angle.
    CliRun list = Zorodod({"import", edx, "--list"});
    EXPECT_EQ(list.code, 0);
    EXPECT_EQ(list.out, "1\t–\tH\t\t361\t0\t360\n2\t–\tV\t\t56\t10\t-45\n");
    // Field at each degree of a file, parsed after the tab of each samples line, indexed by
    // degree.
    auto samples = [](const std::string& path) {
        std::vector<double> levels;
        for (const auto& line : Lines(Zorodod({"samples", path}).out))
            levels.push_back(std::stod(line.substr(line.find('\t') + 1)));
        return levels;
    };
    // Largest absolute difference over from..to, both ends included.
    auto largestDifference = [](const std::vector<double>& a, const std::vector<double>& b, int from, int to) {
        double largest = 0;
        for (int p = from; p <= to; ++p) largest = std::max(largest, std::abs(a[p] - b[p]));
        return largest;
    };
    std::string horizontal = dir.File("h.hor"), vertical = dir.File("v.ver");
    ASSERT_EQ(Zorodod({"import", edx, "-o", horizontal}).code, 0);
    ASSERT_EQ(Zorodod({"import", edx, "--cut", "2", "-o", vertical}).code, 0);
    std::vector<double> h = samples(horizontal), source = samples(kPatterns + "quadrants.hor");
    // The source is divided by its maximum before comparing, so the read-back levels are expected
    // relative to the peak.
    double max = *std::max_element(source.begin(), source.end());
    for (double& level : source) level /= max;
    EXPECT_LE(largestDifference(h, source, 0, 360), 0.0005);
    // The elevation cut from 10° above the horizon to 45° below it: the program's 80° to 135°.
    std::vector<double> v = samples(vertical), sourceV = samples(kPatterns + "sector.ver");
    // Only degrees 80 to 135 are compared, the 56 points of the elevation cut, and the maximum is
    // taken over that window alone.
    double maxV = *std::max_element(sourceV.begin() + 80, sourceV.begin() + 136);
    // Levels under a thousandth of the window's maximum are raised to it before scaling, so the
    // comparison expects the read-back cut to carry that floor.
    for (double& level : sourceV) level = std::max(level, 0.001 * maxV) / maxV;
    EXPECT_LE(largestDifference(v, sourceV, 80, 135), 0.0005);
    // Reading the edx file directly must give exactly the samples of its import, cut by cut.
    EXPECT_EQ(Zorodod({"samples", edx}).out, Zorodod({"samples", horizontal}).out);
    EXPECT_EQ(Zorodod({"samples", edx, "--cut", "2"}).out, Zorodod({"samples", vertical}).out);

    // Eight elevation cuts: the one at azimuth 0 is read, and the notice says so.
    std::string eight = dir.File("oito.pat");
    // --cuts 8 writes eight elevation cuts for the same pair.
    ASSERT_EQ(Zorodod({"edx", kPatterns + "quadrants.hor", kPatterns + "sector.ver", "--description", "Oito", "--gain",
                       "12.5", "--source", "ab", "--cuts", "8", "-o", eight})
                  .code,
              0);
    CliRun eightCuts = Zorodod({"analyze", eight, "--cut", "2"});
    // The azimuth-0 cut of the eight must analyse exactly as the single cut of the one-cut file.
    EXPECT_EQ(eightCuts.out, Zorodod({"analyze", edx, "--cut", "2"}).out);
    // Three notices follow in order: which of the eight cuts was read, the cut taken, and the
    // partial-circle notice, since the elevation cut spans only part of the circle.
    EXPECT_EQ(eightCuts.err, eight + ": 8 cortes de elevação: lido o do azimute 0°\n" + eight +
                                 ": corte 2 de 2, vertical\n" + eight +
                                 ": o diagrama não cobre o círculo inteiro: o que depende da parte sem dados fica "
                                 "sem valor\n");

    // Relative dB (type 2), the fields separated by commas, as other tools write it.
    std::string decibels = dir.Write(
        "db.pat", "'Painel dB',15.1,2\n0,0\n90,-3\n180,-20\n270,-3\n360,0\n999\n1,3\n0\n10,-10\n0,0\n-10,-6\n");
    // Two cuts are found: five azimuth points from 0° to 360° and three elevation points from 10°
    // to -10°.
    EXPECT_EQ(Zorodod({"import", decibels, "--list"}).out, "1\t–\tH\t\t5\t0\t360\n2\t–\tV\t\t3\t10\t-10\n");
    std::vector<double> db = samples(decibels);
    // -3 dB reads back as the field 10^(-3/20) ≈ 0.708, and -20 dB as 0.1.
    EXPECT_NEAR(db[90], std::pow(10.0, -3.0 / 20), 1e-4);
    EXPECT_NEAR(db[180], 0.1, 1e-4);

    // Each malformed file paired with the line and reason its refusal must give.
    const std::pair<const char*, const char*> broken[] = {
        {"'X' 1.0 1\n0 1.0\n1 0.5\n", "linha 3: o diagrama de azimute não termina em 999"},
        {"'X' 1.0 1\n0 1.0\n999\n1 56\n0\n10 0.5\n", "linha 6: faltam pontos do corte de elevação"},
        {"'X' 1.0 1\n0 um\n999\n", "linha 2: ponto que não é um número"},
        {"'X' 1.0 1\n0 -0.5\n999\n", "linha 2: nível de campo negativo (-0.5)"},
    };
    // The same path is rewritten for each case, and each refusal is exit 1 with the path as
    // prefix.
    for (const auto& [bytes, why] : broken) {
        std::string path = dir.Write("quebrado.pat", bytes);
        CliRun refused = Zorodod({"import", path, "--list"});
        EXPECT_EQ(refused.code, 1) << bytes;
        EXPECT_EQ(refused.err, path + ": " + why + "\n") << bytes;
    }
}

// A batch reads a maker's file as the single command does: its first horizontal cut.
TEST(EdxCommand, ABatchReadsMakersFilesAsTheSingleCommand) {
    test::TempDir dir;
    std::vector<std::string> files = {test::Fixture("real/msi_Sinclair_SV460_890.msi"),
                                      test::Fixture("edx/antena_x.pat")};
    // One batch converts both files with gain 1.5 into one output folder.
    std::vector<std::string> args = {"edx", "--gain", "1.5"};
    args.insert(args.end(), files.begin(), files.end());
    args.insert(args.end(), {"--out-dir", dir.File("lote")});
    CliRun batch = Zorodod(args);
    ASSERT_EQ(batch.code, 0) << batch.err;
    // Each file gets one notice naming the cut taken, which is its first horizontal one.
    EXPECT_EQ(batch.err,
              files[0] + ": corte 1 de 2, horizontal, 890 MHz\n" + files[1] + ": corte 1 de 2, horizontal\n");
    for (const auto& file : files) {
        // The single run is given the stem cut to 20 characters as its description, and must write
        // the same bytes as the batch.
        std::string stem = std::filesystem::path(file).stem().string();
        std::string single = dir.File(stem + "_sozinho.pat");
        ASSERT_EQ(Zorodod({"edx", file, "--description", stem.substr(0, 20), "--gain", "1.5", "-o", single}).code, 0);
        EXPECT_EQ(test::ReadFile(dir.File("lote/" + stem + ".pat")), test::ReadFile(single)) << file;
    }
}

TEST(EdxCommand, OnePairAndABatch) {
    // A fixed folder under the shared temporary directory, emptied first so a previous run's
    // outputs cannot interfere.
    std::string dir = ::testing::TempDir() + "/edx-cli";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string out = dir + "/antena.pat";
    // A horizontal and vertical pair with --source ab must write, byte for byte, the stored
    // fixture.
    CliRun pair = Zorodod({"edx", kPatterns + "quadrants.hor", kPatterns + "sector.ver", "--description", "Antena X",
                           "--gain", "12.5", "--source", "ab", "-o", out});
    EXPECT_EQ(pair.code, 0);
    EXPECT_EQ(pair.err, "Conversão EDX OK: Arquivo gerado com sucesso!\n");
    std::ifstream produced(out, std::ios::binary), expected(test::Fixture("edx/antena_x.pat"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(produced), {}),
              std::string(std::istreambuf_iterator<char>(expected), {}));

    // A decimal comma in the gain is a run failure, exit 1, with its own message rather than bad
    // usage.
    CliRun gain =
        Zorodod({"edx", kPatterns + "quadrants.hor", "--description", "X", "--gain", "12,5", "-o", dir + "/g.pat"});
    EXPECT_EQ(gain.code, 1);
    EXPECT_EQ(
        gain.err,
        "Separador decimal do 'Ganho em dBi' deve ser = 'ponto' Repetir entrada deste dado no formato x.yz ou xy.z\n");
    // A vertical pattern alone has no conversion, so the run fails with exit 1.
    CliRun vertical =
        Zorodod({"edx", kPatterns + "sector.ver", "--description", "X", "--gain", "1.5", "-o", dir + "/v.pat"});
    EXPECT_EQ(vertical.code, 1);
    EXPECT_EQ(vertical.err, "Par de diagramas sem conversão EDX\n");
    // A five-character gain is bad usage.
    EXPECT_EQ(
        Zorodod({"edx", kPatterns + "quadrants.hor", "--description", "X", "--gain", "12.55", "-o", dir + "/x.pat"})
            .code,
        2);
    // --cuts 8 together with --source a is bad usage.
    EXPECT_EQ(Zorodod({"edx", kPatterns + "quadrants.hor", "--description", "X", "--gain", "1.5", "--source", "a",
                       "--cuts", "8", "-o", dir + "/x.pat"})
                  .code,
              2);

    // One failing file does not stop a batch: the vertical file is reported and the exit is 1,
    // while the others are still written.
    CliRun batch = Zorodod({"edx", "--gain", "1.5", kPatterns + "quadrants.hor", kPatterns + "sector.ver",
                            kPatterns + "equal_angles.hor", "--out-dir", dir + "/lote"});
    EXPECT_EQ(batch.code, 1);
    EXPECT_EQ(batch.err, kPatterns + "sector.ver: Par de diagramas sem conversão EDX\n");
    std::ifstream first(dir + "/lote/quadrants.pat", std::ios::binary);
    std::string line;
    std::getline(first, line);
    // The output's first line carries the file's stem as description, then the gain, and ends in
    // CR because lines are CRLF.
    EXPECT_EQ(line, "'quadrants' 1.5  1\r");
    EXPECT_TRUE(std::filesystem::exists(dir + "/lote/equal_angles.pat"));
}

// A batch large enough to be shared between workers: its messages come in the order of the files,
// each output has the bytes of the same file converted alone, and a second file with the same
// output name is refused instead of overwriting the first one's conversion.
TEST(CommandLine, EdxBatchIsTheSameAsFileByFileAndRefusesCollidingOutputs) {
    test::TempDir dir;
    std::vector<std::string> args = {"edx", "--gain", "1.5"};
    std::string expected;
    // Of the 48 copies, each with i % 7 == 3 (3, 10, 17, 24, 31, 38, 45) is a vertical copy that
    // cannot convert, seven failures spread over the batch.
    for (int i = 0; i < 48; ++i) {
        std::string name = "p" + std::to_string(i);
        bool broken = i % 7 == 3;
        std::string file = dir.Write(name + (broken ? ".ver" : ".hor"),
                                     test::ReadFile(kPatterns + (broken ? "sector.ver" : "quadrants.hor")));
        args.push_back(file);
        if (broken) expected += file + ": Par de diagramas sem conversão EDX\n";
    }
    // A second p0.hor in another folder maps to the same lote/p0.pat.
    std::filesystem::create_directories(dir.File("outro"));
    std::string twin = dir.Write("outro/p0.hor", test::ReadFile(kPatterns + "equal_angles.hor"));
    args.push_back(twin);
    // The twin comes last, so the first p0.hor owns the output and the twin's refusal names it.
    // expected is built in argument order, since messages follow the files' order.
    expected += twin + ": O arquivo " + dir.File("lote/p0.pat") + " já é a saída de " + dir.File("p0.hor") + "\n";
    args.insert(args.end(), {"--out-dir", dir.File("lote")});

    CliRun batch = Zorodod(args);
    EXPECT_EQ(batch.code, 1);
    EXPECT_EQ(batch.err, expected);
    // The same file converted alone with description "p0", to compare bytes with the batch's
    // output.
    ASSERT_EQ(Zorodod({"edx", "--gain", "1.5", "--description", "p0", kPatterns + "quadrants.hor", "-o",
                       dir.File("alone.pat")})
                  .code,
              0);
    EXPECT_EQ(test::ReadFile(dir.File("lote/p0.pat")), test::ReadFile(dir.File("alone.pat")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("lote/p47.pat")));
    // p3 is one of the failed copies, so it has no output.
    EXPECT_FALSE(std::filesystem::exists(dir.File("lote/p3.pat")));
}

TEST(CommandLine, PointAndEdxFilesAreSavedThroughALinkKeepingTheMode) {
    test::TempDir dir;
    std::string points = dir.Write("points.txt", "0 1\n180 0.5\n360 1\n");
    // Each callback writes to the path it is given and reports success; --force lets it replace
    // whatever is already at that path.
    test::ExpectSavedThroughLinkKeepingMode([&](const std::string& path) {
        return Zorodod({"create", "--type", "horizontal", points, "-o", path, "--force"}).code == 0;
    });
    test::ExpectSavedThroughLinkKeepingMode([&](const std::string& path) {
        return Zorodod(
                   {"edx", kPatterns + "quadrants.hor", "--description", "X", "--gain", "1.5", "-o", path, "--force"})
                   .code == 0;
    });
}

TEST(CommandLine, HelpAndVersionAnswerFromTheOneDeclaration) {
    // --version prints one line on standard output and exits 0.
    CliRun version = Zorodod({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "zorodod 1.33\n");
    CliRun help = Zorodod({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.err, "");
    // The help starts with the program's title line and lists each command as "\n  <name> ".
    EXPECT_EQ(help.out.rfind("Zorodod 1.33 — diagramas de irradiação de antenas.", 0), 0u);
    for (const char* command : {"samples", "identity", "params", "plot", "print", "edx", "create", "import"})
        EXPECT_NE(help.out.find(std::string("\n  ") + command + " "), std::string::npos) << command;
    // A command's --help shows its usage line and each option with its choices.
    CliRun plot = Zorodod({"plot", "--help"});
    EXPECT_EQ(plot.code, 0);
    EXPECT_NE(plot.out.find("Uso: zorodod plot [OPÇÕES] [ARQUIVO...]"), std::string::npos);
    EXPECT_NE(plot.out.find("--scale ESCALA:{abs,1db,3db}"), std::string::npos);
    // A value outside an option's choices is bad usage, and the message lists the choices.
    CliRun bad = Zorodod({"plot", kPatterns + "quadrants.hor", "--scale", "2db", "-o", "x.png"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.err, "zorodod plot: --scale: 2db não é um de {abs,1db,3db} (zorodod plot --help)\n");
    // Without the Qt renderer the two commands that render say so and write nothing.
    CliRun noRenderer = Zorodod({"print", "polar-sheet", "-o", "x.pdf"});
    EXPECT_EQ(noRenderer.code, 1);
    EXPECT_EQ(noRenderer.err, "Este programa foi construído sem o desenho de gráficos\n");
}

TEST(CommandLine, FieldsGivenOverSeveralLinesAreWrittenAsOneLine) {
    test::TempDir dir;
    std::string points = dir.Write("points.txt", "0 1\n360 1\n");
    std::string hor = dir.File("x.hor");
    // The seventh field spans a line break, and "c\nd" becomes "c d" in the written file.
    ASSERT_EQ(Zorodod({"create", "--type", "horizontal", "--identity", "A|H|f|p|m|n|c\nd|M|o", points, "-o", hor}).code,
              0);
    EXPECT_EQ(Zorodod({"identity", hor}).out, "A\nH\nf\np\nm\nn\nc d\nM\no\n");
    std::string pat = dir.File("x.pat");
    // The description's CRLF also becomes one space, giving 'Painel X' in the first line.
    ASSERT_EQ(Zorodod({"edx", hor, "--description", "Painel\r\nX", "--gain", "1.5", "-o", pat}).code, 0);
    EXPECT_EQ(test::ReadFile(pat).substr(0, 20), "'Painel X' 1.5  1\r\n ");
}

TEST(ImportCommand, ListsImportsOneCutAndAWholeCatalogue) {
    const std::string tia = test::Fixture("real/tia804b_Tongyu_TQJ-8010-9011DT0_791MHz_H-V_360pt.adf");
    CliRun list = Zorodod({"import", tia, "--list"});
    EXPECT_EQ(list.code, 0);
    // Both cuts are at 791 MHz, with 360 points from -179° to 180°.
    EXPECT_EQ(list.out, "1\t791.0\tH\tV/V\t360\t-179\t180\n2\t791.0\tV\tV/V\t360\t-179\t180\n");

    test::TempDir dir;
    std::string ver = dir.File("tongyu.ver");
    // --elevation above takes the cut's positive elevations as above the horizon, and the import
    // reports the cut's maximum.
    CliRun one = Zorodod({"import", tia, "--cut", "2", "--elevation", "above", "-o", ver});
    EXPECT_EQ(one.code, 0);
    EXPECT_EQ(one.err, "Importa Diagrama: máximo do corte: +10.0 dB\n");
    std::vector<std::string> samples = Lines(Zorodod({"samples", ver}).out);
    ASSERT_EQ(samples.size(), 361u);
    EXPECT_EQ(samples[89], "89\t1"); // +1° of elevation, taken as above the horizon
    EXPECT_EQ(Lines(Zorodod({"identity", ver}).out)[1], "vertical");
    EXPECT_EQ(Zorodod({"import", tia, "-o", dir.File("x.ver")}).code, 2); // cut 1 is horizontal: .hor
    // Cuts are numbered from 1, so 0 and 3 fall outside the file's two and are bad usage quoting
    // the range.
    for (const char* cut : {"0", "3"})
        EXPECT_EQ(Zorodod({"import", tia, "--cut", cut, "-o", dir.File("x.hor")}).err,
                  "zorodod import: --cut: " + std::string(cut) + " não é um corte (1 a 2) (zorodod import --help)\n");

    // Only the program's two header lines and no points, so no reader accepts it.
    std::string broken = dir.Write("quebrado.pat", "Vidavuz1.0\r\ncriahorizontal\r\n");
    // A batch of two maker's files and the broken one into the catalogue folder.
    CliRun batch = Zorodod({"import", tia, test::Fixture("real/radiomobile_Ubiquiti_AM-V5G-Ti_5650MHz_120deg.ant"),
                            broken, "--out-dir", dir.File("catalogo")});
    EXPECT_EQ(batch.code, 1);
    // With the import notices removed only the refusal is left, and it lists why each known format
    // rejected the file.
    EXPECT_EQ(test::WithoutNotices(batch.err, "Importa Diagrama"),
              broken +
                  ": Formato incompativel #4: não é NSMA/TIA (sem REVNUM), nem MSI/Planet (sem "
                  "HORIZONTAL/VERTICAL), nem Radio Mobile (2 valores; esperava 360, 541 ou 720), nem CSV (0 linhas de "
                  "ângulo e nível)\n");
    // Run alone, the refusal still starts with the file's name.
    CliRun refused = Zorodod({"import", broken, "-o", dir.File("y.hor")}); // one file: named too
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err.rfind(broken + ": Formato incompativel #4: não é NSMA/TIA", 0), 0u);
    // The example maker's file keeps its model.
    std::string sv460 = dir.File("sv460.hor");
    ASSERT_EQ(Zorodod({"import", test::Fixture("real/msi_Sinclair_SV460_890.msi"), "-o", sv460}).code, 0);
    EXPECT_EQ(Lines(Zorodod({"identity", sv460}).out)[7], "SV460-SF2SNM_0890");
    // The batch names each output after the source's stem, with .hor or .ver for each cut.
    for (const char* name :
         {"tia804b_Tongyu_TQJ-8010-9011DT0_791MHz_H-V_360pt.hor",
          "tia804b_Tongyu_TQJ-8010-9011DT0_791MHz_H-V_360pt.ver", "radiomobile_Ubiquiti_AM-V5G-Ti_5650MHz_120deg.hor",
          "radiomobile_Ubiquiti_AM-V5G-Ti_5650MHz_120deg.ver"})
        EXPECT_EQ(Zorodod({"samples", dir.File(std::string("catalogo/") + name)}).code, 0) << name;
}

TEST(ImportCommand, EveryRealFileImportsAndTheImportedFilesConvertToEdx) {
    test::TempDir dir;
    std::vector<std::string> args = {"import"};
    // Every fixture except the .md notes.
    for (const auto& entry : std::filesystem::directory_iterator(test::Fixture("real")))
        if (entry.path().extension() != ".md") args.push_back(entry.path().string());
    // The fixture count is fixed, so an added or lost file shows up here before the catalogue
    // counts.
    ASSERT_EQ(args.size(), 11u);
    args.insert(args.end(), {"--out-dir", dir.File("catalogo")});
    CliRun batch = Zorodod(args);
    EXPECT_EQ(batch.code, 0) << batch.err;
    int horizontal = 0, vertical = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("catalogo"))) {
        (entry.path().extension() == ".hor" ? horizontal : vertical) += 1;
        EXPECT_EQ(Zorodod({"samples", entry.path().string()}).code, 0) << entry.path();
    }
    // Eleven files give nine horizontal and ten vertical outputs.
    EXPECT_EQ(horizontal, 9);
    EXPECT_EQ(vertical, 10); // the SPLAT! elevation file alone gives a vertical cut only
    // An imported pair converts to EDX like the program's own files.
    std::string base = dir.File("catalogo/msi_Tongyu_TQJ-8010-9011DT0_791MHz");
    CliRun edx = Zorodod({"edx", base + ".hor", base + ".ver", "--description", "Tongyu", "--gain", "10.0", "--source",
                          "ab", "-o", dir.File("tongyu.pat")});
    EXPECT_EQ(edx.code, 0) << edx.err;
}

// Every writer of the command line meets the faults of a save: each reports the failure and
// leaves the old file whole and no temporary behind.
TEST(CommandLine, EveryWriterSurvivesTheFaultsOfASave) {
    test::TempDir inputs;
    std::string points = inputs.Write("points.txt", "0 1\n90 0.5\n180 0.2\n270 0.5\n360 1\n");
    // The inputs are named "saida" because batch writers name outputs after the input's stem, so
    // they write the same file names the single writers are given.
    std::string horizontal = inputs.Write("saida.hor", test::ReadFile(kPatterns + "quadrants.hor"));
    std::string msi = test::ReadFile(test::Fixture("real/msi_Linki_Kabarga_2400.msi"));
    // The maker's file is cut before its "VERTICAL" section, leaving only the horizontal cut, so
    // import writes a single .hor.
    std::string oneCut = inputs.Write("saida.msi", msi.substr(0, msi.find("VERTICAL")));
    // The batch writers get the folder of the given path as --out-dir, so their output lands on
    // that path.
    auto folderOf = [](const std::string& path) { return std::filesystem::path(path).parent_path().string(); };
    // Each writer pairs the output name used with a call that writes there and reports success.
    // Every call passes --force, so an existing file at the path is overwritten rather than
    // refused.
    const std::vector<std::pair<std::string, std::function<bool(const std::string&)>>> writers = {
        {"saida.hor",
         [&](const std::string& out) {
             return Zorodod({"create", "--type", "horizontal", points, "-o", out, "--force"}).code == 0;
         }},
        {"saida.pat",
         [&](const std::string& out) {
             return Zorodod({"edx", horizontal, "--description", "X", "--gain", "1.5", "-o", out, "--force"}).code == 0;
         }},
        {"saida.pat",
         [&](const std::string& out) {
             return Zorodod({"edx", "--gain", "1.5", horizontal, "--out-dir", folderOf(out), "--force"}).code == 0;
         }},
        {"saida.hor",
         [&](const std::string& out) {
             return Zorodod({"import", oneCut, "-o", out, "--force"}).code == 0;
         }},
        {"saida.hor",
         [&](const std::string& out) {
             return Zorodod({"import", oneCut, "--out-dir", folderOf(out), "--force"}).code == 0;
         }},
    };
    for (const auto& [name, write] : writers) {
        // SCOPED_TRACE names the writer in any failure.
        SCOPED_TRACE(name);
        test::ExpectWriterSurvivesFaults(name, write);
    }
}

TEST(CommandLine, AFailedWriteNamesTheFileAndTheReason) {
    test::TempDir dir;
    std::string points = dir.Write("points.txt", "0 1\n360 1\n");
    // The fault set here makes the next save fail as a full disk. It is cleared right after the
    // one run, so later commands save normally.
    SetSaveFaultsForTesting({1, {}});
    CliRun full =
        Zorodod({"create", "--type", "horizontal", "--identity", "a|b|c|d|e|f|g|h|i", points, "-o", dir.File("a.hor")});
    SetSaveFaultsForTesting({});
    EXPECT_EQ(full.code, 1);
    // The message names the file and the reason, and the exit code is 1.
    EXPECT_EQ(full.err, "Erro ao gravar o arquivo " + dir.File("a.hor") + ": não há espaço no disco\n");
}

// Standard input is held to the size of a points file, and a long run of lines that only refresh
// the last point's value is read in one pass (its time is in the benchmarks).
TEST(CommandLine, CreateHoldsStandardInputAndReadsLongInputInOnePass) {
    test::TempDir dir;
    // 64 MiB plus 4 bytes of '0' on standard input is over the limit, so the run fails before
    // anything is written.
    std::istringstream endless(std::string((64u << 20) + 4, '0'));
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine({"create", "--type", "horizontal", "-", "-o", dir.File("a.hor")}, endless, out, err), 1);
    EXPECT_EQ(err.str(), "Não foi possível ler a entrada padrão: passa de 64 MiB\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("a.hor")));

    std::string points = "0 1\n";
    // 200 000 lines for angle 10: the first adds the point at 10°, and each later one refreshes
    // its value. The run ends on 0.5 because the last index is odd.
    for (int i = 0; i < 200000; ++i) points += i % 2 ? "10 0.5\n" : "10 0.25\n";
    std::istringstream in(points);
    std::ostringstream out2, err2;
    ASSERT_EQ(RunCommandLine({"create", "--type", "horizontal", "-", "-o", dir.File("b.hor")}, in, out2, err2), 0);
    std::vector<std::string> lines = Lines(test::ReadFile(dir.File("b.hor")));
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 6),
              (std::vector<std::string>{" 0\r", " 1\r", " 10\r", " .5\r"}));
    EXPECT_EQ(Lines(err2.str()).size(), 200000u); // each of the 199 999 refreshes said, and the missing identity
}

TEST(CommandLine, AnOptionGivenTwiceIsBadUsage) {
    // --scale given twice is bad usage, reported in one line naming the option.
    CliRun run = Zorodod({"plot", kPatterns + "quadrants.hor", "--scale", "1db", "--scale", "3db", "-o", "x.png"});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(Lines(run.err).size(), 1u);
    EXPECT_EQ(run.err.rfind("zorodod plot: --scale", 0), 0u) << run.err;
}

// Bad usage is one line even when it quotes an argument holding a line break or a control
// character (found by fuzzing the argument vectors).
TEST(CommandLine, BadUsageIsOneLineWhateverItQuotes) {
    // An unexpected argument holding a newline and ESC is quoted with escapes, so the message
    // stays on one line.
    CliRun run = Zorodod({"samples", "a.hor", "b\nc\x1b"});
    EXPECT_EQ(run.code, 2);
    ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find("b\\nc\\x1b"), std::string::npos) << run.err;
}

// Every refusal of the parser speaks Portuguese, and no help screen shows an English placeholder
// or label.
TEST(CommandLine, UsageMessagesAndHelpScreensArePortuguese) {
    const std::string hor = kPatterns + "quadrants.hor";
    struct Case {
        std::vector<std::string> args;
        const char* err;
    };
    // Each refusal with its exact Portuguese message; all of them are bad usage, exit 2.
    const Case cases[] = {
        {{"plot", hor, "--zoom", "0", "-o", "x.png"},
         "zorodod plot: --zoom: 0 não está entre 1 e 16 (zorodod plot --help)\n"},
        {{"plot", hor, "--zoom", "abc", "-o", "x.png"},
         "zorodod plot: --zoom: abc não é um número inteiro (zorodod plot --help)\n"},
        {{"plot", hor, "--scale", "1db", "--scale", "3db", "-o", "x.png"},
         "zorodod plot: --scale foi dado mais de uma vez (zorodod plot --help)\n"},
        {{"plot", hor}, "zorodod plot: -o é obrigatório (zorodod plot --help)\n"},
        {{"edx", hor, "-o", "x.pat"}, "zorodod edx: --gain é obrigatório (zorodod edx --help)\n"},
        {{"samples", hor, "outro"}, "zorodod samples: argumento inesperado: outro (zorodod samples --help)\n"},
        {{"import", hor, "--cut", "um"}, "zorodod import: --cut: um não é um número (zorodod import --help)\n"},
        {{"plot", hor, "--offset", "10", "--lupa", "20", "-o", "x.png"},
         "zorodod plot: --offset não pode ser dado junto com --lupa (zorodod plot --help)\n"},
        {{"edx", "--gain", "12345", hor, "-o", "x.pat"},
         "zorodod edx: --gain: mais de 4 caracteres (zorodod edx --help)\n"},
        {{"plot", "-o", "x.png"}, "zorodod plot: dê ARQUIVO_A [ARQUIVO_B] ou --slot-b ARQUIVO (zorodod plot --help)\n"},
        {{"--nada"},
         "zorodod: falta o comando (samples, identity, params, plot, print, edx, create, import, convert, analyze, "
         "erp, "
         "check, compose, diff) (zorodod "
         "--help)\n"},
    };
    for (const auto& c : cases) {
        CliRun run = Zorodod(c.args);
        EXPECT_EQ(run.code, 2) << c.args[0];
        EXPECT_EQ(run.err, c.err);
    }
    // Every command's help is scanned for English placeholder words and labels.
    for (const std::string& command : CommandNames()) {
        std::string help = Zorodod({command, "--help"}).out;
        for (const char* english : {"FILE", "Exclui", "Requer", "INT", "POSITIVE", "TEXT ", " in [", "OUT", "DIR",
                                    "POINTS", "KIND", "not in"})
            EXPECT_EQ(help.find(english), std::string::npos) << command << ": " << english << "\n" << help;
    }
}

// A file with more cuts than a real one is refused; a batch stops before it would write more than
// 10 000 files, unless --force.
TEST(ImportCommand, CutsAndOutputsHaveABound) {
    test::TempDir dir;
    // cuts(n) is a header line followed by n identical horizontal cuts of five lines each.
    auto cuts = [](int n) {
        std::string text = "REVNUM:,NSMA WG16.99.050\r\n";
        for (int i = 0; i < n; ++i) text += "PATCUT:,H\r\nNUPOIN:,2\r\nFSTLST:,0,180\r\n0,0\r\n180,-3\r\n";
        return text;
    };
    std::string many = dir.Write("demais.adf", cuts(1001));
    CliRun refused = Zorodod({"import", many, "--out-dir", dir.File("saida")});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, many + ": linha 5002: mais de 1000 cortes: nenhum arquivo real tem tantos\n");
    // The batch's bound, small here (the command's is 10 000): four files of ten cuts stop at the fourth.
    ImportOptions options;
    for (int i = 0; i < 4; ++i) options.files.push_back(dir.Write("c" + std::to_string(i) + ".adf", cuts(10)));
    options.outDir = dir.File("catalogo");
    // Four files of ten cuts each: the first three write 30 outputs, and the fourth would pass 30,
    // so it is refused.
    options.maxBatchOutputs = 30;
    std::ostringstream out, err;
    // out and err are reused across both calls, and only the first call's messages are checked.
    EXPECT_EQ(ImportCommand(options, out, err), 1);
    EXPECT_EQ(test::WithoutNotices(err.str(), "Importa Diagrama"),
              options.files[3] + ": a importação passaria de 30 arquivos; a conversão parou aqui (--force vai além)\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("catalogo")), {}), 30);
    // With force set, the same four files go past the bound and all 40 outputs are written.
    options.output.force = true;
    EXPECT_EQ(ImportCommand(options, out, err), 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("catalogo")), {}), 40);
}

// Each message names its file and says why in words; typed text holds no control character; a
// mistyped command is bad usage, a file named like an option is still a file.
TEST(CommandLine, MessagesNameTheFileAndTypedTextIsPlain) {
    test::TempDir dir;
    std::string good = kPatterns + "quadrants.hor";
    // This two-line file is refused as format #1, and the message starts with its path.
    std::string bad = dir.Write("ruim.hor", "Vidavuz0.9\r\ncriahorizontal\r\n");
    CliRun params = Zorodod({"params", good, bad});
    EXPECT_EQ(params.code, 1);
    EXPECT_EQ(params.err.rfind(bad + ": Formato incompativel #1", 0), 0u) << params.err;
    // A 300-character file name gets its own message instead of a failed open.
    std::string longName = dir.File(std::string(300, 'n') + ".hor");
    EXPECT_EQ(Zorodod({"samples", longName}).err, longName + ": o nome é longo demais\n");
    EXPECT_EQ(Zorodod({"samples", dir.File("falta.hor")}).err, dir.File("falta.hor") + ": o arquivo não existe\n");

    std::string points = dir.Write("p.txt", "0 1\n360 1\n");
    // An escape sequence typed in --identity is bad usage, with the control character shown as
    // \x1b.
    CliRun escape =
        Zorodod({"create", "--type", "horizontal", "--identity", "A|H|\x1b]0;x\a", points, "-o", dir.File("x.hor")});
    EXPECT_EQ(escape.code, 2);
    EXPECT_EQ(escape.err,
              "zorodod create: --identity: caractere de controle no texto (\\x1b) (zorodod create --help)\n");
    // A tab in the identity is accepted.
    EXPECT_EQ(Zorodod({"create", "--type", "horizontal", "--identity", "A\tB|H", points, "-o", dir.File("t.hor")}).code,
              0);
    // A control character encoded in two UTF-8 bytes in a print option is bad usage as well.
    EXPECT_EQ(Zorodod({"print", "polar-sheet", "--client",
                       "a\xC2\x9B"
                       "b",
                       "-o", dir.File("x.pdf")})
                  .code,
              2);
    // None of the refused create runs left x.hor behind.
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.hor")));

    // A first word that is neither a command nor a file is bad usage, and the message lists the
    // commands.
    CliRun typo = Zorodod({"plotx", good});
    EXPECT_EQ(typo.code, 2);
    EXPECT_EQ(typo.err, "zorodod: plotx não é um comando nem um arquivo (comandos: samples, identity, params, plot, "
                        "print, edx, create, import, convert, analyze, erp, check, compose, diff) (zorodod --help)\n");
    // Such a word still counts as a command line, while a lone file path does not.
    EXPECT_TRUE(IsCommandLine({"plotx", good}));
    EXPECT_FALSE(IsCommandLine({good}));
    // A name starting with '-' is a file, not an option, and so is one after "--"; both missing
    // files are named by their absolute path.
    EXPECT_EQ(Zorodod({"samples", "-x.hor"}).err,
              std::filesystem::absolute("-x.hor").string() + ": o arquivo não existe\n");
    EXPECT_EQ(Zorodod({"identity", "--", "-x.hor"}).err,
              std::filesystem::absolute("-x.hor").string() + ": o arquivo não existe\n");

    // A link that leads nowhere is a name in use: written through only with --force.
    std::filesystem::create_symlink(dir.File("nada.hor"), dir.File("atalho.hor"));
    // Without --force the dangling link is refused, and no file appears at its target.
    CliRun dangling = Zorodod({"create", "--type", "horizontal", points, "-o", dir.File("atalho.hor")});
    EXPECT_EQ(dangling.code, 1);
    EXPECT_EQ(dangling.err, "O arquivo " + dir.File("atalho.hor") +
                                " já existe como atalho sem destino (use --force para gravar nele)\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("nada.hor")));
}

// convert: a maker's file or the program's own pair in each format, and a catalogue in one go.
TEST(ConvertCommand, OneFileAPairAndACatalogue) {
    test::TempDir dir;
    const std::string sinclair = test::Fixture("real/msi_Sinclair_SV460_890.msi");
    // One -o name with --to nsma yields two files, sv_h.pat and sv_v.pat, one per plane.
    CliRun nsma = Zorodod({"convert", sinclair, "--to", "nsma", "-o", dir.File("sv.pat")});
    EXPECT_EQ(nsma.code, 0) << nsma.err;
    EXPECT_EQ(Lines(Zorodod({"identity", dir.File("sv_h.pat")}).out)[0], "Sinclair Technologies Inc.");
    EXPECT_EQ(Zorodod({"samples", dir.File("sv_v.pat")}).code, 0);
    EXPECT_EQ(Zorodod({"convert", sinclair, "--to", "nsma", "-o", dir.File("sv.pat")}).code, 1); // exists
    const std::string hor = kPatterns + "quadrants.hor", ver = kPatterns + "sector.ver";
    // A pair to .ant with the gain in dBd gives a file of 720 lines, 360 per plane.
    CliRun pair = Zorodod({"convert", hor, ver, "--to", "ant", "--gain", "8.5dBd", "-o", dir.File("par.ant")});
    EXPECT_EQ(pair.code, 0) << pair.err;
    EXPECT_EQ(Lines(test::ReadFile(dir.File("par.ant"))).size(), 720u);
    // MSI wants both planes, so from a horizontal cut alone the vertical is written flat at 0 dB
    // and a notice says so.
    CliRun one = Zorodod({"convert", hor, "--to", "msi", "-o", dir.File("so_h.msi")});
    EXPECT_EQ(one.code, 0);
    EXPECT_NE(
        one.err.find("Converte Diagrama: MSI/Planet pede os dois planos: o corte vertical foi escrito plano (0 dB)"),
        std::string::npos)
        << one.err;
    // A gain in dBi is written into the MSI header as given.
    CliRun gain = Zorodod({"convert", hor, "--to", "msi", "--gain", "10.65dBi", "-o", dir.File("g.msi")});
    EXPECT_NE(test::ReadFile(dir.File("g.msi")).find("\r\nGAIN 10.65 dBi\r\n"), std::string::npos);

    // A file no reader accepts, so the batch has a failure.
    std::string broken = dir.Write("quebrado.txt", "nada aqui\n");
    std::vector<std::string> catalogue = {"convert"};
    for (const auto& entry : std::filesystem::directory_iterator(test::Fixture("real")))
        if (entry.path().extension() != ".md") catalogue.push_back(entry.path().string());
    // The first fixture is given again at the end; its outputs clash with those of its earlier
    // run, and it is refused with a message naming them.
    catalogue.insert(catalogue.end(), {broken, sinclair, "--to", "splat", "--out-dir", dir.File("splat")});
    CliRun batch = Zorodod(catalogue);
    EXPECT_EQ(batch.code, 1);
    EXPECT_NE(batch.err.find(broken + ": Formato incompativel #4: não é NSMA/TIA"), std::string::npos) << batch.err;
    // The broken file's path appears once per message, never repeated as its own prefix.
    EXPECT_EQ(batch.err.find(broken + ": " + broken), std::string::npos) << batch.err;
    EXPECT_NE(batch.err.find(sinclair + ": O arquivo " + dir.File("splat/msi_Sinclair_SV460_890.az") +
                             " já é a saída de " + test::Fixture("real/msi_Sinclair_SV460_890.msi")),
              std::string::npos)
        << batch.err;
    // nine .az, ten .el: the SPLAT! elevation file alone has no horizontal cut
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("splat")), {}), 19);
    // An unknown --to format is bad usage.
    EXPECT_EQ(Zorodod({"convert", hor, "--to", "xls", "-o", dir.File("x")}).code, 2);

    // EDX through the same conversion as the edx command, for the program's own pair.
    ASSERT_EQ(Zorodod({"convert", hor, ver, "--to", "edx", "--gain", "12.5dBi", "--name", "Antena X", "-o",
                       dir.File("c.pat")})
                  .code,
              0);
    ASSERT_EQ(Zorodod({"edx", hor, ver, "--gain", "12.5", "--description", "Antena X", "--source", "ab", "-o",
                       dir.File("e.pat")})
                  .code,
              0);
    EXPECT_EQ(test::ReadFile(dir.File("c.pat")), test::ReadFile(dir.File("e.pat")));
    // EDX's gain is dBi: a gain in dBd (a bare number is dBd) is converted, 16.95 dBd to 19.1 dBi.
    for (const auto& [typed, written] : std::vector<std::pair<std::string, std::string>>{
             {"16.95", "19.1"}, {"16.95dBd", "19.1"}, {"2dBd", "4.15"}, {"4.15 dBi", "4.15"}}) {
        ASSERT_EQ(Zorodod({"convert", hor, "--to", "edx", "--gain", typed, "-o", dir.File("g.pat"), "--force"}).code,
                  0);
        EXPECT_EQ(Lines(test::ReadFile(dir.File("g.pat")))[0], "'M-1' " + written + "  1\r") << typed;
    }
    // An unknown gain unit is bad usage.
    EXPECT_EQ(Zorodod({"convert", hor, "--to", "edx", "--gain", "8.5dBx", "-o", dir.File("x.pat")}).code, 2);
    // -5 dBd is -2.85 dBi, below 0, and is refused; a missing gain is refused with the same
    // message.
    EXPECT_EQ(Zorodod({"convert", hor, "--to", "edx", "--gain", "-5dBd", "-o", dir.File("x.pat")}).err,
              "EDX pede um ganho em dBi de 0 a 99.9 (--gain)\n");
    EXPECT_EQ(Zorodod({"convert", hor, "--to", "edx", "-o", dir.File("semganho.pat")}).err,
              "EDX pede um ganho em dBi de 0 a 99.9 (--gain)\n");
}

// A batch of many files is read on every core, yet says and writes what one file after another
// would: messages in the files' order, the later of two files with the same outputs refused.
TEST(ImportCommand, ABatchOnEveryCoreKeepsTheFilesOrder) {
    test::TempDir dir;
    std::string msi = test::ReadFile(test::Fixture("real/msi_Sinclair_SV460_890.msi"));
    std::string ant = test::ReadFile(test::Fixture("real/radiomobile_Ubiquiti_AM-V5G-Ti_5650MHz_120deg.ant"));
    std::vector<std::string> args = {"import"};
    std::string expected;
    std::string folder = dir.File("catalogo");
    // 40 file names: each with i % 7 == 3 is an unreadable .pat, and the rest are copies of one
    // maker's file.
    for (int i = 0; i < 40; ++i) {
        std::string name = "m" + std::to_string(i);
        if (i % 7 == 3) {
            args.push_back(dir.Write(name + ".pat", "Vidavuz1.0\r\ncriahorizontal\r\n"));
            expected += args.back() +
                        ": Formato incompativel #4: não é NSMA/TIA (sem REVNUM), nem MSI/Planet (sem "
                        "HORIZONTAL/VERTICAL), nem Radio Mobile (2 valores; esperava 360, 541 ou 720), nem "
                        "CSV (0 linhas de ângulo e nível)\n";
        } else {
            args.push_back(dir.Write(name + ".msi", msi));
        }
        // i % 9 == 4 (4, 13, 22, 31) adds an .ant with the same stem. Its .hor and .ver are
        // already taken by the .msi, except at 31, where the first file is the unreadable one (31
        // % 7 == 3), so the .ant is written.
        if (i % 9 == 4) { // the same name again: its outputs are taken, unless the first file failed
            args.push_back(dir.Write(name + ".ant", ant));
            if (i % 7 != 3)
                for (const char* extension : {".hor", ".ver"})
                    expected += args.back() + ": O arquivo " + folder + "/" + name + extension + " já é a saída de " +
                                dir.File(name + ".msi") + "\n";
        }
    }
    args.insert(args.end(), {"--out-dir", folder});
    // The batch may read files in parallel, but its messages must come in argument order.
    CliRun batch = Zorodod(args);
    EXPECT_EQ(batch.code, 1);
    EXPECT_EQ(test::WithoutNotices(batch.err, "Importa Diagrama"), expected);
    EXPECT_EQ(test::ReadFile(folder + "/m4.hor"), test::ReadFile(folder + "/m0.hor")); // the .msi's, not the .ant's
}

// Every command reads a maker's file as it reads the point file its import writes: the first
// horizontal cut (else the first), the same output and exit code, the cut said on stderr. The
// analysis (analyze, erp, check) reads the cut's own points, finer than the whole degrees the
// import writes: it takes the same cut and says so.
TEST(CommandLine, EveryCommandReadsAMakersFileAsItsImport) {
    test::TempDir dir;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(test::Fixture("real")))
        if (entry.path().extension() != ".md") files.push_back(entry.path().string());
    // Extra inputs beside the fixtures: a CSV table, a lone elevation cut and an edx file.
    files.push_back(dir.Write("tabela.csv", "0,0\n90,-3\n180,-20\n270,-3\n"));      // a horizontal table
    std::string az = dir.Write("elevacao.el", "0\n-10 0.5\n0 1\n10 0.5\n20 0.1\n"); // a vertical cut alone
    files.push_back(az);
    files.push_back(test::Fixture("edx/antena_x.pat")); // EDX, as the edx command writes it
    // Sorted so the run order does not depend on the directory listing.
    std::sort(files.begin(), files.end());
    // The commands run on each file; an argument starting with '@' stands for an output file name.
    const std::vector<std::vector<std::string>> commands = {
        {"samples"},
        {"identity"},
        {"params"},
        {"analyze"},
        {"analyze", "--json"},
        {"erp", "--power", "10kW", "--gain", "6dBd"},
        {"check", "--json"},
        {"diff", kPatterns + "quadrants.hor"},
        {"compose", "--envelope", "-o", "@saida.hor", "--force"},
        {"edx", "--description", "X", "--gain", "1.5", "-o", "@saida.pat", "--force"}};
    for (const auto& file : files) {
        CliRun list = Zorodod({"import", file, "--list"});
        ASSERT_EQ(list.code, 0) << file;
        std::vector<std::string> cuts = Lines(list.out);
        std::size_t taken = 0; // the first horizontal cut, else the first
        for (std::size_t i = 0; i < cuts.size(); ++i)
            if (cuts[i].find("\tH\t") != std::string::npos) {
                taken = i;
                break;
            }
        // With no horizontal cut, cut 1 is taken and it is vertical, so the import is a .ver.
        bool vertical = cuts[taken].find("\tH\t") == std::string::npos;
        std::string imported = dir.File("importado" + std::string(vertical ? ".ver" : ".hor"));
        // The same cut is imported, numbered from 1 as --list numbers it.
        ASSERT_EQ(Zorodod({"import", file, "--cut", std::to_string(taken + 1), "-o", imported, "--force"}).code, 0);
        for (auto args : commands) {
            // "@name": an output file, written once from the maker's file and once from its import.
            std::string written;
            auto withFile = [&](const std::string& path, const std::string& tag) {
                std::vector<std::string> run = {args[0], path};
                for (auto it = args.begin() + 1; it != args.end(); ++it)
                    run.push_back(it->front() == '@' ? (written = dir.File(tag + it->substr(1))) : *it);
                if (!written.empty()) std::filesystem::remove(written); // what an earlier file wrote is not this one's
                CliRun result = Zorodod(run);
                // The written file's bytes are appended to standard output, so the comparison
                // covers the output file too.
                if (!written.empty() && std::filesystem::exists(written)) result.out += test::ReadFile(written);
                return result;
            };
            CliRun direct = withFile(file, "direto_"), viaImport = withFile(imported, "importado_");
            // What an output says of its inputs names them: the same name on both sides.
            for (auto& [run, path] : {std::pair<CliRun&, std::string>{direct, file}, {viaImport, imported}}) {
                std::string name = std::filesystem::path(path).filename().string();
                for (std::size_t at; (at = run.out.find(name)) != std::string::npos;)
                    run.out.replace(at, name.size(), "ENTRADA");
            }
            // analyze, erp and check read the maker's finer points, so for them only the cut
            // notice is compared.
            bool ownPoints = args[0] == "analyze" || args[0] == "erp" || args[0] == "check";
            if (!ownPoints) {
                EXPECT_EQ(direct.code, viaImport.code) << file << " " << args[0];
                EXPECT_EQ(direct.out, viaImport.out) << file << " " << args[0];
            }
            // Every command starts its stderr with the cut notice: the cut taken, the total number
            // of cuts and the plane.
            EXPECT_EQ(direct.err.rfind(file + ": corte " + std::to_string(taken + 1) + " de " +
                                           std::to_string(cuts.size()) + (vertical ? ", vertical" : ", horizontal"),
                                       0),
                      0u)
                << direct.err;
        }
    }
    // --cut N takes any cut, numbered as import --list numbers them.
    for (const auto& file : files) {
        // For every cut k from 1 to the count --list gives, samples and params on the file with
        // --cut k must match its import.
        std::size_t count = Lines(Zorodod({"import", file, "--list"}).out).size();
        for (std::size_t k = 1; k <= count; ++k) {
            std::string cut = std::to_string(k);
            // The plane comes from analyze's cut notice and decides the import's extension.
            bool vertical = Zorodod({"analyze", file, "--cut", cut}).err.find(", vertical") != std::string::npos;
            std::string imported = dir.File(std::string("corte") + (vertical ? ".ver" : ".hor"));
            ASSERT_EQ(Zorodod({"import", file, "--cut", cut, "-o", imported, "--force"}).code, 0) << file << cut;
            for (const char* command : {"samples", "params"})
                EXPECT_EQ(Zorodod({command, file, "--cut", cut}).out, Zorodod({command, imported}).out)
                    << file << " " << command << " --cut " << cut;
        }
        // One past the last cut is a run failure, exit 1, and the message names the range.
        CliRun beyond = Zorodod({"analyze", file, "--cut", std::to_string(count + 1)});
        EXPECT_EQ(beyond.code, 1);
        EXPECT_EQ(beyond.err, file + ": --cut: " + std::to_string(count + 1) + " não é um corte (1 a " +
                                  std::to_string(count) + ")\n");
    }
    // The program's own file holds only one cut, and the refusal says so.
    CliRun own = Zorodod({"analyze", kPatterns + "quadrants.hor", "--cut", "2"});
    EXPECT_EQ(own.code, 1);
    EXPECT_EQ(own.err, kPatterns + "quadrants.hor: --cut: 2 não é um corte (um arquivo do programa tem um só)\n");
}

// A batch says of each file what its single command says, notices too, each line after the file's name.
TEST(ConvertCommand, ABatchSaysWhatTheSingleCommandSays) {
    test::TempDir dir;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(test::Fixture("real")))
        if (entry.path().extension() != ".md") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    // A horizontal CSV alone, so that one file triggers the flat-vertical notice.
    files.push_back(dir.Write("um_plano.csv", "0,0\n90,-3\n180,-10\n270,-3\n")); // a horizontal cut alone
    std::vector<std::string> args = {"convert"};
    args.insert(args.end(), files.begin(), files.end());
    // A batch of all of them to MSI in one folder.
    args.insert(args.end(), {"--to", "msi", "--out-dir", dir.File("lote")});
    CliRun batch = Zorodod(args);
    ASSERT_EQ(batch.code, 0) << batch.err;
    std::string expected;
    for (const auto& file : files) {
        std::string name = std::filesystem::path(file).stem().string();
        // Each file is also converted alone, outside the batch's folder, and each of its stderr
        // lines prefixed with the file's path is what the batch must say.
        CliRun single = Zorodod({"convert", file, "--to", "msi", "-o", dir.File(name + ".msi")});
        ASSERT_EQ(single.code, 0);
        for (const auto& line : Lines(single.err)) expected += file + ": " + line + "\n";
    }
    EXPECT_NE(expected.find("o corte vertical foi escrito plano"), std::string::npos); // a one-plane file is there
    // The batch must give the same lines in the same order as one file after another.
    EXPECT_EQ(batch.err, expected);
}

// A conversion keeps the figures the maker states (computed only when absent) and says when a
// cut's maximum lies below the file's reference, since the gain then claims more.
TEST(ConvertCommand, HeadersKeepWhatTheMakerSaid) {
    test::TempDir dir;
    std::string kabarga = test::Fixture("real/msi_Linki_Kabarga_2400.msi");
    // Converting the maker's file to MSI and to NSMA must carry its stated widths and
    // front-to-back ratio.
    ASSERT_EQ(Zorodod({"convert", kabarga, "--to", "msi", "-o", dir.File("k.msi")}).code, 0);
    ASSERT_EQ(Zorodod({"convert", kabarga, "--to", "nsma", "-o", dir.File("k.pat")}).code, 0);
    // Each output file paired with the header line it must hold, CRLF around it.
    const std::pair<const char*, const char*> stated[] = {
        {"k.msi", "\r\nH_WIDTH 338\r\n"},   {"k.msi", "\r\nV_WIDTH 321\r\n"},   {"k.msi", "\r\nFRONT_TO_BACK 0.96\r\n"},
        {"k_h.pat", "\r\nAZWIDT:,338\r\n"}, {"k_v.pat", "\r\nELWIDT:,321\r\n"}, {"k_h.pat", "\r\nFRTOBA:,0.96\r\n"}};
    for (const auto& [file, line] : stated)
        EXPECT_NE(test::ReadFile(dir.File(file)).find(line), std::string::npos) << file << " " << line;
    // A TIA file's stated figures are the maker's too.
    ASSERT_EQ(Zorodod({"convert", kabarga, "--to", "tia", "-o", dir.File("k.adf")}).code, 0);
    // Through TIA and back to MSI, the stated widths survive.
    ASSERT_EQ(Zorodod({"convert", dir.File("k.adf"), "--to", "msi", "-o", dir.File("k2.msi")}).code, 0);
    EXPECT_NE(test::ReadFile(dir.File("k2.msi")).find("\r\nH_WIDTH 338\r\nV_WIDTH 321\r\n"), std::string::npos);

    // A file whose cuts peak below its reference: each cut's shortfall is reported, 1.56 dB
    // horizontal and 2.05 dB vertical.
    CliRun galtronics = Zorodod(
        {"convert", test::Fixture("real/msi_Galtronics_LTE-L_1960.txt"), "--to", "msi", "-o", dir.File("g.msi")});
    EXPECT_EQ(galtronics.code, 0);
    EXPECT_NE(
        galtronics.err.find("Converte Diagrama: Corte horizontal: o máximo fica 1.56 dB abaixo da referência do "
                            "arquivo (o ganho); escrito a 0 dB, o ganho passa a valer para o máximo deste corte\n"),
        std::string::npos)
        << galtronics.err;
    EXPECT_NE(galtronics.err.find("Corte vertical: o máximo fica 2.05 dB abaixo"), std::string::npos);

    // Without a name in the file, NAME is the file's own.
    std::string csv = dir.Write("painel_x.csv", "0,0\n90,-3\n180,-20\n270,-3\n");
    ASSERT_EQ(Zorodod({"convert", csv, "--to", "msi", "-o", dir.File("p.msi")}).code, 0);
    EXPECT_EQ(Lines(test::ReadFile(dir.File("p.msi")))[0], "NAME painel_x\r");
}

// SPLAT! applies its elevation pattern at every azimuth: converted, the vertical cut's back half
// is the .el times the horizontal level at 180°.
TEST(ConvertCommand, ASplatPairsBackHalfIsItsElevationPatternAt180) {
    test::TempDir dir;
    // An .az with four points and an .el beside it, which is found through the shared stem.
    std::string az = dir.Write("par.az", "0.0\n0 1.0\n90 0.5\n180 0.25\n270 0.5\n");
    dir.Write("par.el", "0.0 0.0\n-10 0.5\n0 1\n10 0.5\n90 0.1\n");
    CliRun run = Zorodod({"convert", az, "--to", "ant", "-o", dir.File("par.ant")});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("Converte Diagrama: O .el vale em todos os azimutes: atrás da antena, o corte vertical é o "
                           ".el vezes o nível do azimute 180°\n"),
              std::string::npos)
        << run.err;
    std::vector<std::string> lines = Lines(test::ReadFile(dir.File("par.ant")));
    auto vertical = [&](int p) { return lines[static_cast<std::size_t>(360 + p)]; };
    EXPECT_EQ(vertical(100), "-6.02\r");   // 10° below the horizon in front: 0.5
    EXPECT_EQ(vertical(260), "-18.06\r");  // 10° below behind: 0.25 · 0.5
    EXPECT_EQ(vertical(270), "-12.04\r");  // the back horizon: 0.25
    EXPECT_EQ(vertical(300), "-100.00\r"); // 30° above the horizon: beyond the .el
}

// A vertical cut written as CSV comes back vertical; a table of more columns takes --columns and --block.
TEST(ImportCommand, ACsvSaysItsPlaneAndItsColumns) {
    test::TempDir dir;
    std::string csv = dir.File("v.csv");
    // A vertical cut taken to CSV and back must give the same samples as the original.
    ASSERT_EQ(Zorodod({"convert", kPatterns + "sector.ver", "--to", "csv", "-o", csv}).code, 0);
    CliRun back = Zorodod({"import", csv, "-o", dir.File("v.ver")});
    EXPECT_EQ(back.code, 0) << back.err;
    EXPECT_EQ(Zorodod({"samples", dir.File("v.ver")}).out, Zorodod({"samples", kPatterns + "sector.ver"}).out);

    // With three numeric columns, the import cannot tell which ones are angle and level.
    std::string table = dir.Write("tabela.csv", "0,10,-1\n90,10,-3\n180,10,-9\n270,10,-3\n");
    CliRun refused = Zorodod({"import", table, "-o", dir.File("t.hor")});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("nem CSV (3 colunas numéricas: 1, 2, 3 — use --columns)"), std::string::npos);
    // --columns 1,3 picks angle and level; naming the same column twice is bad usage.
    EXPECT_EQ(Zorodod({"import", table, "--columns", "1,3", "-o", dir.File("t.hor")}).code, 0);
    EXPECT_EQ(Zorodod({"import", table, "--columns", "1,1", "-o", dir.File("t.hor")}).code, 2);
}

// The smaller rules of a conversion: --read-elevation reads a tagged file, --elevation writes the
// TIA; SPLAT!'s files get a name without dots; cuts of two frequencies are said.
TEST(ConvertCommand, ElevationSignsSplatNamesAndMixedFrequencies) {
    test::TempDir dir;
    std::string tia = test::Fixture("real/tia804b_Tongyu_TQJ-8010-9011DT0_791MHz_H-V_360pt.adf");
    // Written with the other sign only: the samples read are the same, the file's elevations turned.
    ASSERT_EQ(Zorodod({"convert", tia, "--to", "tia", "-o", dir.File("a.adf")}).code, 0);
    ASSERT_EQ(Zorodod({"convert", tia, "--to", "tia", "--elevation", "above", "-o", dir.File("b.adf")}).code, 0);
    EXPECT_NE(test::ReadFile(dir.File("a.adf")), test::ReadFile(dir.File("b.adf")));
    // Read back with the same option, b.adf must give the original's samples to within 1e-12.
    ASSERT_EQ(
        Zorodod({"import", dir.File("b.adf"), "--cut", "2", "--elevation", "above", "-o", dir.File("b.ver")}).code, 0);
    ASSERT_EQ(Zorodod({"import", tia, "--cut", "2", "-o", dir.File("t.ver")}).code, 0);
    auto levels = [&](const std::string& path) {
        std::vector<double> field;
        for (const std::string& line : Lines(Zorodod({"samples", path}).out))
            field.push_back(std::stod(line.substr(line.find('\t') + 1)));
        return field;
    };
    std::vector<double> turned = levels(dir.File("b.ver")), read = levels(dir.File("t.ver"));
    ASSERT_EQ(turned.size(), read.size());
    for (std::size_t p = 0; p < read.size(); ++p) EXPECT_NEAR(turned[p], read[p], 1e-12) << p;
    // Read with the other sign: the vertical cut turned over.
    ASSERT_EQ(Zorodod({"convert", tia, "--to", "csv", "--read-elevation", "above", "-o", dir.File("c.csv")}).code, 0);
    ASSERT_EQ(Zorodod({"convert", tia, "--to", "csv", "-o", dir.File("d.csv")}).code, 0);
    EXPECT_NE(test::ReadFile(dir.File("c_v.csv")), test::ReadFile(dir.File("d_v.csv")));
    EXPECT_EQ(test::ReadFile(dir.File("c_h.csv")), test::ReadFile(dir.File("d_h.csv")));

    // The dot inside the -o name becomes an underscore, since the format reads names up to the
    // first dot.
    CliRun splat = Zorodod({"convert", kPatterns + "quadrants.hor", "--to", "splat", "-o", dir.File("ant.v2.az")});
    EXPECT_EQ(splat.code, 0) << splat.err;
    EXPECT_TRUE(std::filesystem::exists(dir.File("ant_v2.az")));
    EXPECT_NE(splat.err.find("Converte Diagrama: SPLAT! lê o nome até o primeiro ponto: gravado como ant_v2.az/.el\n"),
              std::string::npos)
        << splat.err;
    // Names other than -o's are said.
    EXPECT_NE(splat.err.find("Converte Diagrama: gravado como ant_v2.az\n"), std::string::npos) << splat.err;
    // A pair to CSV writes two files named from -o with _h and _v, and says so.
    CliRun pair = Zorodod(
        {"convert", kPatterns + "quadrants.hor", kPatterns + "sector.ver", "--to", "csv", "-o", dir.File("x.csv")});
    EXPECT_NE(pair.err.find("Converte Diagrama: gravado como x_h.csv e x_v.csv\n"), std::string::npos) << pair.err;

    // The file is written first with the 791 MHz horizontal cut, and the second write adds a
    // vertical cut at 862 MHz.
    std::string two = dir.Write("duas.msi", "NAME D\nFREQUENCY 791\nHORIZONTAL 2\n0 0\n180 10\n");
    std::string other = test::ReadFile(two) + "NAME D\nFREQUENCY 862\nVERTICAL 2\n90 0\n270 10\n";
    dir.Write("duas.msi", other);
    // Converting a file whose cuts have different frequencies reports both frequencies.
    CliRun mixed = Zorodod({"convert", two, "--to", "msi", "-o", dir.File("m.msi")});
    EXPECT_NE(mixed.err.find("Os cortes são de frequências diferentes: 791 MHz (horizontal) e 862 MHz (vertical)"),
              std::string::npos)
        << mixed.err;
}

// Names as a user types them: "rectangular" as "retangular", create's --units as --unit, and the
// import's orientation hint in the command line's own words.
TEST(CommandLine, NamesAUserMayType) {
    test::TempDir dir;
    // (Run here without a renderer: what is compared is that the option is taken, not refused.)
    CliRun pt = Zorodod({"plot", kPatterns + "quadrants.hor", "--format", "retangular", "-o", dir.File("pt.png")});
    CliRun en = Zorodod({"plot", kPatterns + "quadrants.hor", "--format", "rectangular", "-o", dir.File("pt.png")});
    EXPECT_NE(pt.code, 2) << pt.err;
    EXPECT_EQ(en.code, pt.code);
    EXPECT_EQ(en.err, pt.err);
    // An unknown format name is bad usage.
    EXPECT_EQ(Zorodod({"plot", kPatterns + "quadrants.hor", "--format", "quadrado", "-o", dir.File("q.png")}).code, 2);
    std::string points = dir.Write("p.txt", "0 1\n90 0.5\n180 0.2\n270 0.5\n360 1\n");
    // --units and --unit must write identical files.
    ASSERT_EQ(Zorodod({"create", "--type", "horizontal", "--units", "eemax", points, "-o", dir.File("a.hor")}).code, 0);
    ASSERT_EQ(Zorodod({"create", "--type", "horizontal", "--unit", "eemax", points, "-o", dir.File("b.hor")}).code, 0);
    EXPECT_EQ(test::ReadFile(dir.File("a.hor")), test::ReadFile(dir.File("b.hor")));
    // An MSI file whose vertical cut makes the import suggest --turn 90, in the command line's own
    // words.
    std::string zenith =
        dir.Write("z.msi", "NAME Z\nHORIZONTAL 4\n0 0\n90 3\n180 6\n270 3\nVERTICAL 4\n0 20\n90 20\n180 20\n270 0\n");
    CliRun hint = Zorodod({"import", zenith, "--cut", "2", "-o", dir.File("z.ver")});
    EXPECT_NE(hint.err.find("o pico do corte vertical está 90° acima do horizonte: --turn 90?"), std::string::npos)
        << hint.err;
}
