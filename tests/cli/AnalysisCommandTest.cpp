// analyze, erp, check, compose and diff on the known-answer patterns of
// fixtures/make_analysis_patterns.py, whose expected.json holds the closed-form answers.
// The patterns are sampled at whole degrees and the output rounded (angles to 0.1°, levels to
// 0.01 dB), so a width or an edge matches its closed form within 0.1°, a lobe's level within
// 0.05 dB (its top may fall between two samples); the null fill of the tilted array within 0.3 dB,
// since its null lies at 108.65°, a third of a degree from the nearest sample.
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/CliRun.h"
#include "cli/CommandLine.h"
#include "support/TestSupport.h"

using namespace zorodod;
using test::CliRun;
using test::Lines;
using test::Zorodod;
using Json = nlohmann::json;

namespace {

// Folder of the analysis fixtures, ending in a slash so a file name is appended directly;
// expected.json sits in it beside the patterns.
const std::string kAnalysis = test::Fixture("analysis/");

// Parses expected.json on each call. Its top-level keys are fixture file names, and each value
// maps figure keys to closed-form answers. An entry holding "check" carries the check command's
// figures under that key instead of analyze's.
Json Expected() {
    std::ifstream in(kAnalysis + "expected.json");
    return Json::parse(in);
}

// Picks the bound from the key alone. The two null-fill keys get their own bounds, any other key
// ending in "_db" gets 0.05 dB, and everything else is taken as an angle at 0.1°:
// "max_sidelobe_db" gives 0.05, "hpbw_edges_deg" gives 0.1.
double Tolerance(const std::string& key) {
    if (key == "null_fill_db") return 0.3;
    if (key == "null_fill_percent") return 0.4;
    // The length test keeps compare from starting before the key, so a key of exactly "_db" falls
    // through to the angle bound.
    if (key.size() > 3 && key.compare(key.size() - 3, 3, "_db") == 0) return 0.05;
    return 0.1; // degrees
}

// Every figure expected.json gives for a file, against what the command printed.
void ExpectFigures(const Json& expected, const Json& got, const std::string& file) {
    for (const auto& [key, want] : expected.items()) {
        SCOPED_TRACE(file + " " + key);
        // A missing key stops this file's comparison here, before any lookup of a key the output
        // lacks.
        ASSERT_TRUE(got.contains(key));
        const Json& have = got[key];
        // A null answer means the figure does not exist for this pattern, and the command must
        // print null rather than some number.
        if (want.is_null()) {
            EXPECT_TRUE(have.is_null()) << have;
        } else if (want.is_array()) {
            ASSERT_TRUE(have.is_array()) << have;
            ASSERT_EQ(have.size(), want.size()) << have;
            for (std::size_t k = 0; k < want.size(); ++k) {
                // A nested array is compared as pairs: the first entry must equal the answer as an
                // integer, and the second must lie within 0.05 whatever the key.
                if (want[k].is_array()) {
                    EXPECT_EQ(have[k][0].get<int>(), want[k][0].get<int>());
                    EXPECT_NEAR(have[k][1].get<double>(), want[k][1].get<double>(), 0.05);
                } else EXPECT_NEAR(have[k].get<double>(), want[k].get<double>(), Tolerance(key));
            }
        } else if (want.is_boolean()) {
            // Booleans have no tolerance: the printed value must be the same JSON true or false.
            EXPECT_EQ(have, want);
        } else {
            ASSERT_TRUE(have.is_number()) << have;
            // rms_field, printed to four decimals, is held to 0.0001; every other number takes its
            // key's bound from Tolerance.
            EXPECT_NEAR(have.get<double>(), want.get<double>(), key == "rms_field" ? 0.0001 : Tolerance(key));
        }
    }
}

// The field the point file at `path` holds at each whole degree, through the samples command.
std::vector<double> Samples(const std::string& path) {
    // A nonzero exit is reported, but whatever was printed is still parsed, so a failed file shows
    // up as a short vector in the caller's size check.
    CliRun run = Zorodod({"samples", path});
    EXPECT_EQ(run.code, 0) << run.err;
    std::vector<double> field;
    // Each line is "degree<TAB>field"; the text after the first tab is the field, so index k of
    // the result is degree k, from 0 through 360.
    for (const std::string& line : Lines(run.out)) field.push_back(std::stod(line.substr(line.find('\t') + 1)));
    return field;
}

double PanelDb(double degrees) { // the 65° panel of the fixtures
    double off = std::fabs(std::remainder(degrees, 360.0));
    return std::max(-25.0, -12 * (off / 65) * (off / 65));
}

} // namespace

// Runs analyze --json on every analyze entry of expected.json and compares each figure the entry
// lists.
TEST(AnalyzeCommand, KnownPatternsMatchTheirClosedForms) {
    Json expected = Expected();
    int files = 0;
    for (const auto& [file, figures] : expected.items()) {
        // Entries holding "check" are exercised by the check command's test instead.
        if (figures.contains("check")) continue;
        CliRun run = Zorodod({"analyze", kAnalysis + file, "--json"});
        ASSERT_EQ(run.code, 0) << file << run.err;
        ExpectFigures(figures, Json::parse(run.out), file);
        ++files;
    }
    // The count keeps an emptied or truncated expected.json from passing with nothing compared.
    EXPECT_EQ(files, 7);
}

TEST(AnalyzeCommand, JsonHasExactlyTheKeysAndAVerticalCutItsOwnFour) {
    std::vector<std::string> keys = {"peak_deg",
                                     "hpbw_deg",
                                     "hpbw_edges_deg",
                                     "bw10_deg",
                                     "fnbw_deg",
                                     "first_nulls_deg",
                                     "first_sidelobe_db",
                                     "first_sidelobe_deg",
                                     "max_sidelobe_db",
                                     "max_sidelobe_deg",
                                     "front_to_back_db",
                                     "front_to_back_30_db",
                                     "directivity_dbi",
                                     "pair_directivity_dbi",
                                     "maxima",
                                     "minima"};
    // ordered_json keeps the printed key order, so the comparison checks order as well as names;
    // plain json would sort them.
    auto keysOf = [](const std::string& text) {
        std::vector<std::string> names;
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
        for (const auto& [key, value] : json.items()) names.push_back(key);
        return names;
    };
    // A horizontal cut prints exactly the sixteen listed keys.
    EXPECT_EQ(keysOf(Zorodod({"analyze", kAnalysis + "sector_65.hor", "--json"}).out), keys);
    // A vertical cut prints the same sixteen followed by its four vertical figures, in that order.
    for (const char* key : {"tilt_deg", "upper_sidelobe_suppression_db", "null_fill_db", "null_fill_percent"})
        keys.push_back(key);
    EXPECT_EQ(keysOf(Zorodod({"analyze", kAnalysis + "tilted_array.ver", "--json"}).out), keys);
    // --vertical reads a horizontal file as a vertical cut: its peak at 0° is not in the front half.
    Json forced = Json::parse(Zorodod({"analyze", kAnalysis + "sector_65.hor", "--json", "--vertical"}).out);
    EXPECT_TRUE(forced["tilt_deg"].is_null());
    EXPECT_TRUE(forced["null_fill_db"].is_null());
}

TEST(AnalyzeCommand, TextSaysEachFigureAndTheExtremesTable) {
    CliRun run = Zorodod({"analyze", kAnalysis + "sector_65.hor"});
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<std::string> lines = Lines(run.out);
    // Fifteen figure lines, a blank separator, then the header and one row each for the maximum
    // and the minimum.
    ASSERT_EQ(lines.size(), 15u + 1 + 3);
    EXPECT_EQ(lines[0], "Pico (°)\t0.0");
    // 65.1° is the whole-degree interpolation of the closed-form 65°, inside the 0.1° allowed. The
    // left edge, 327.4°, lies 32.6° before 0°.
    EXPECT_EQ(lines[1], "HPBW interpolada (°)\t65.1");
    EXPECT_EQ(lines[2], "Meia potência, borda esquerda (°)\t327.4");
    // The panel falls steadily to its -25 dB floor, so it has no side lobe and the figure prints
    // as a dash.
    EXPECT_EQ(lines[8], "Primeiro lóbulo lateral (dB)\t—");
    // 25.00 dB is the 0 dB peak against PanelDb(180) = -25.
    EXPECT_EQ(lines[12], "Frente-costas, pico+180° (dB)\t25.00");
    EXPECT_EQ(lines[15], "");
    EXPECT_EQ(lines[16], "extremo\tazimute (°)\tnível (dB)");
    EXPECT_EQ(lines[17], "máximo\t0.0\t0.00");
    EXPECT_EQ(lines[18], "mínimo\t180.0\t-25.00");
}

// The directivity is the one "Parâmetros" gives for the file alone.
TEST(AnalyzeCommand, DirectivityIsTheParametersOne) {
    // For each shipped example, the directivity analyze prints must be the same text as the one
    // params prints.
    for (const char* example :
         {"painel_setorial.hor", "arranjo_4_dipolos.ver", "yagi_890MHz_v.pat", "yagi_890MHz.pat"}) {
        std::string path = test::Fixture("../../examples/") + example;
        CliRun params = Zorodod({"params", path});
        ASSERT_EQ(params.code, 0) << params.err;
        std::string dir = Lines(params.out)[2].substr(std::string("Dir (dBi)\t").size());
        Json analysis = Json::parse(Zorodod({"analyze", path, "--json"}).out);
        // dump() prints the JSON number as text, so both routes must round to the same digits, not
        // just to close values.
        EXPECT_EQ(analysis["directivity_dbi"].dump(), dir) << example;
    }
}

TEST(CheckCommand, EachRuleAgainstItsHandComputedFigures) {
    Json expected = Expected();
    // The 15 dB rule decides the exit code; the 2 dB rule only with --protecao.
    struct Case {
        const char* file;
        int code, protectedCode;
    };
    // The first file fails the 15 dB max/min rule with its -16 dB minimum, so it exits 1 either
    // way. The second passes that rule and fails only the 2 dB-in-10° rule, so it exits 0 unless
    // --protecao is given.
    for (const Case& c : {Case{"fm_ratio_fails.hor", 1, 1}, Case{"fm_change_fails.hor", 0, 1}}) {
        CliRun run = Zorodod({"check", kAnalysis + c.file, "--json"});
        EXPECT_EQ(run.code, c.code) << c.file;
        ExpectFigures(expected[c.file]["check"], Json::parse(run.out), c.file);
        EXPECT_EQ(Zorodod({"check", kAnalysis + c.file, "--protecao"}).code, c.protectedCode) << c.file;
    }
    // A constant pattern gives a 0 dB ratio, no variation starting from 0°, and an RMS field of
    // exactly 1.
    CliRun omni = Zorodod({"check", kAnalysis + "omni.hor"});
    EXPECT_EQ(omni.code, 0);
    EXPECT_EQ(omni.out, "Máximo/mínimo (dB)\t0.00\nMáximo/mínimo ≤ 15 dB\tatende\nMaior variação em 10° (dB)\t0.00\n"
                        "Maior variação a partir de (°)\t0.0\n"
                        "Variação ≤ 2 dB em 10° (aplicável à proteção dos §§ 73.213/73.215)\tatende\n"
                        "Campo RMS\t1.0000\n");
    CliRun text = Zorodod({"check", kAnalysis + "fm_change_fails.hor"});
    // The largest 10° change of this file starts at 100°.
    EXPECT_EQ(Lines(text.out)[3], "Maior variação a partir de (°)\t100.0");
    EXPECT_EQ(Lines(text.out)[4], "Variação ≤ 2 dB em 10° (aplicável à proteção dos §§ 73.213/73.215)\tnão atende");
}

// 10 kW, 6 dBd, 1.5 dB of losses: 10·10^0.45 = 28.18 kW at the peak; the pattern is -8 dB at 90°
// and 270°, -16 dB at 180° (its minimum, listed anyway).
TEST(ErpCommand, RowsEveryStepAndAtEachExtremeInKwAndDbk) {
    std::string file = kAnalysis + "fm_ratio_fails.hor";
    // At 90° the field 0.3981 = 10^(-8/20) gives 28.18·0.1585 = 4.467 kW and 14.50 − 8 = 6.50 dBk.
    // At 180° the field 0.1585 = 10^(-16/20) gives 28.18·0.02512 = 0.7079 kW and -1.50 dBk. Every
    // row, the header included, ends in CRLF.
    const std::string csv = "azimute,campo,erp_kw,erp_dbk\r\n0.0,1.0000,28.18,14.50\r\n90.0,0.3981,4.467,6.50\r\n"
                            "180.0,0.1585,0.7079,-1.50\r\n270.0,0.3981,4.467,6.50\r\n";
    EXPECT_EQ(Zorodod({"erp", file, "--power", "10kW", "--gain", "6dBd", "--loss", "1.5", "--step", "90", "--csv"}).out,
              csv);
    // The same power in W and the same gain in dBi.
    EXPECT_EQ(
        Zorodod({"erp", file, "--power", "10000 W", "--gain", "8.15dBi", "--loss", "1.5", "--step", "90", "--csv"}).out,
        csv);
    // With neither --step nor --csv, the rows come every 10° as JSON, and the bare gain is read as
    // dBd with a notice on stderr.
    CliRun bare = Zorodod({"erp", file, "--power", "10kW", "--gain", "6", "--loss", "1.5", "--json"});
    EXPECT_EQ(bare.err, "zorodod erp: --gain 6 sem unidade: lido como dBd\n");
    Json json = Json::parse(bare.out);
    EXPECT_EQ(json["max_erp_kw"], 28.18);
    ASSERT_EQ(json["rows"].size(), 36u); // every 10°: the extremes at 0° and 180° fall on the rows
    // JSON drops the trailing zero of -1.50, so the dBk prints as -1.5.
    EXPECT_EQ(json["rows"][18].dump(), "[180.0,0.1585,0.7079,-1.5]");
    // An extreme off the step gets its own row at its refined angle (the side lobes' closed-form
    // tops at 42.92° and 137.08°), in angle order.
    CliRun array = Zorodod(
        {"erp", kAnalysis + "uniform_array_4.hor", "--power", "1kW", "--gain", "0dBd", "--step", "90", "--csv"});
    std::vector<std::string> lines = Lines(array.out);
    std::vector<std::string> azimuths;
    // The loop skips the header, and the azimuth is the text before the first comma.
    for (std::size_t k = 1; k < lines.size(); ++k) azimuths.push_back(lines[k].substr(0, lines[k].find(',')));
    EXPECT_EQ(azimuths, (std::vector<std::string>{"0.0", "42.9", "60.0", "90.0", "120.0", "137.1", "180.0", "222.9",
                                                  "240.0", "270.0", "300.0", "317.1"}));
    EXPECT_EQ(lines[1], "0.0,0.0000,0,\r"); // a null: 0 kW, no dBk
}

// Each malformed option is bad usage, exit 2, with one fixed line. A value that parses but
// overflows the computation is a run failure, exit 1.
TEST(ErpCommand, RefusesAPowerOrGainWithoutAUnitItKnows) {
    struct Case {
        std::vector<std::string> options;
        std::string err;
    } cases[] = {
        {{"--power", "10", "--gain", "6"},
         "zorodod erp: --power: 10 não é uma potência (10kW, 500W) (zorodod erp --help)\n"},
        {{"--power", "-1kW", "--gain", "6"},
         "zorodod erp: --power: -1kW não é uma potência (10kW, 500W) (zorodod erp --help)\n"},
        {{"--power", "1kW", "--gain", "6dB"},
         "zorodod erp: --gain: 6dB não é um ganho (6dBd, 8.15dBi) (zorodod erp --help)\n"},
        {{"--power", "1kW", "--gain", "6", "--loss", "-2"},
         "zorodod erp: --loss: -2 não é uma perda (dB, 0 ou mais) (zorodod erp --help)\n"},
        {{"--power", "1kW", "--gain", "6", "--step", "0"},
         "zorodod erp: --step: 0 não está entre 1 e 360 (zorodod erp --help)\n"},
    };
    // Each value parses on its own, and only their product overflows, so this is exit 1 with its
    // own message rather than bad usage.
    CliRun huge = Zorodod({"erp", kAnalysis + "omni.hor", "--power", "1e300kW", "--gain", "1e10dBd"});
    EXPECT_EQ(huge.code, 1);
    EXPECT_EQ(huge.err, "A ERP máxima passa do que se pode calcular: confira --power, --gain e --loss\n");
    for (const Case& c : cases) {
        // Every case runs on the omnidirectional file, with the case's options appended.
        std::vector<std::string> args = {"erp", kAnalysis + "omni.hor"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        CliRun run = Zorodod(args);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.err, c.err);
    }
}

// Three 65° panels at 0°, 120° and 240°: at 60° the two nearest are each 60° off their axis.
TEST(ComposeCommand, ThreePanelsAsEnvelopeAndAsPowerSum) {
    test::TempDir dir;
    std::string panel = kAnalysis + "sector_65.hor";
    std::string envelope = dir.File("envoltoria.hor"), sum = dir.File("soma.hor");
    CliRun made = Zorodod({"compose", panel + "@0", panel + "@120", panel + "@240", "--envelope", "-o", envelope});
    ASSERT_EQ(made.code, 0) << made.err;
    // e holds 361 fields, indexed by degree.
    std::vector<double> e = Samples(envelope);
    ASSERT_EQ(e.size(), 361u);
    // The envelope is the highest of the three panels in dB at each degree. At 200° the 0° panel
    // is 160° off (-25), the 120° panel 80° off (-18.18) and the 240° panel 40° off (-4.54), so
    // the envelope reads -4.54 dB.
    for (int az : {0, 30, 60, 90, 200, 359})
        EXPECT_NEAR(20 * std::log10(e[static_cast<std::size_t>(az)]),
                    std::max({PanelDb(az), PanelDb(az - 120), PanelDb(az - 240)}), 1e-9)
            << az;
    // --sum adds the parts in power, takes the root and normalises the result to its own peak.
    ASSERT_EQ(Zorodod({"compose", panel + "@0", panel + "@120", panel + "@240", "--sum", "-o", sum}).code, 0);
    std::vector<double> s = Samples(sum);
    auto power = [](double level) { return std::pow(10.0, level / 10); };
    auto sumAt = [&](int az) {
        return std::sqrt(power(PanelDb(az)) + power(PanelDb(az - 120)) + power(PanelDb(az - 240)));
    };
    // At 0° the sum is sqrt(1 + 2·10^-2.5) ≈ 1.0032, since the other two panels are 120° off and
    // sit on their -25 dB floor.
    double peak = sumAt(0); // 0°, 120° and 240° are the highest, equal
    // At 60° two panels are at -10.22 dB and one is at -25, giving sqrt(2·0.0950 + 0.0032) ≈
    // 0.4394, which over 1.0032 is about 0.438.
    for (int az : {0, 60, 90}) EXPECT_NEAR(s[static_cast<std::size_t>(az)], sumAt(az) / peak, 1e-12) << az;
    CliRun identity = Zorodod({"identity", sum});
    EXPECT_EQ(Lines(identity.out)[6], "Composição (soma) de 3 diagramas");
    EXPECT_EQ(Lines(identity.out)[8], "sector_65.hor@0, sector_65.hor@120, sector_65.hor@240");

    // A decimal azimuth interpolates in field, a power weighs the part.
    std::string half = dir.File("meio.hor");
    // One part, turned 10.5° with relative power 0.25. Normalising to its own peak cancels the
    // weight, so the expected value holds no 0.25.
    ASSERT_EQ(Zorodod({"compose", panel + "@10.5:0.25", "--envelope", "-o", half}).code, 0);
    std::vector<double> h = Samples(half);
    auto field = [](double level) { return std::pow(10.0, level / 20); };
    // At 0° the part is 10.5° before its axis, halfway between the samples at -11° and -10°,
    // averaged in field. Its peak at 10° and 11° is likewise the mean of the fields at offsets 0
    // and 1.
    EXPECT_NEAR(h[0], (field(PanelDb(-11)) + field(PanelDb(-10))) / 2 / ((field(PanelDb(0)) + field(PanelDb(1))) / 2),
                1e-12);
}

TEST(ComposeCommand, Refusals) {
    test::TempDir dir;
    std::string panel = kAnalysis + "sector_65.hor", out = dir.File("c.hor");
    // Giving neither --envelope nor --sum is bad usage.
    CliRun none = Zorodod({"compose", panel, "-o", out});
    EXPECT_EQ(none.code, 2);
    EXPECT_EQ(none.err, "zorodod compose: dê --envelope ou --sum (zorodod compose --help)\n");
    // A relative power of 0 is refused, and the message quotes the whole argument.
    CliRun weight = Zorodod({"compose", panel + "@0:0", "--sum", "-o", out});
    EXPECT_EQ(weight.err,
              "zorodod compose: " + panel + "@0:0: a potência relativa deve ser positiva (zorodod compose --help)\n");
    // A vertical cut is a run failure, exit 1, and nothing is written.
    CliRun vertical = Zorodod({"compose", kAnalysis + "tilted_array.ver", "--sum", "-o", out});
    EXPECT_EQ(vertical.code, 1);
    EXPECT_EQ(vertical.err, kAnalysis + "tilted_array.ver: a composição leva diagramas horizontais\n");
    EXPECT_FALSE(std::filesystem::exists(out));
    // A file already at the output path must come through the refusal byte for byte.
    dir.Write("c.hor", "antigo");
    EXPECT_EQ(Zorodod({"compose", panel, "--sum", "-o", out}).code, 1); // an existing output needs --force
    std::ifstream kept(out);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "antigo");
}

// A pattern against itself turned 30°: L(p) - L(p - 30) at every degree.
TEST(DiffCommand, APatternAgainstItselfTurned) {
    test::TempDir dir;
    std::string panel = kAnalysis + "sector_65.hor", turned = dir.File("girado.hor");
    ASSERT_EQ(Zorodod({"compose", panel + "@30", "--envelope", "-o", turned}).code, 0);
    // largest and at track the first degree where |A−B| is greatest.
    double largest = 0;
    int at = 0;
    for (int p = 0; p < 360; ++p)
        if (double d = std::fabs(PanelDb(p) - PanelDb(p - 30)); d > largest + 1e-9) largest = d, at = p;
    CliRun text = Zorodod({"diff", panel, turned});
    ASSERT_EQ(text.code, 0) << text.err;
    std::vector<std::string> lines = Lines(text.out);
    char expected[64];
    // The expected text is the signed difference at that degree, printed to two decimals as the
    // command prints it.
    std::snprintf(expected, sizeof expected, "%.2f", PanelDb(at) - PanelDb(at - 30));
    EXPECT_EQ(lines[0], std::string("Maior diferença A - B (dB)\t") + expected);
    EXPECT_EQ(lines[1], "Maior diferença em (°)\t" + std::to_string(at) + ".0");
    CliRun csv = Zorodod({"diff", panel, turned, "--csv"});
    std::vector<std::string> rows = Lines(csv.out);
    // The header plus one row for each degree from 0 to 359.
    ASSERT_EQ(rows.size(), 361u);
    EXPECT_EQ(rows[0], "azimute,a_menos_b_db\r");
    EXPECT_EQ(rows[16], "15.0,0.00\r"); // halfway: both 15° off their axes
    // Against itself every difference is 0.00, so the first data row starts at byte 22, right
    // after the 22-byte header "azimute,a_menos_b_db\r\n".
    EXPECT_EQ(Zorodod({"diff", panel, panel, "--csv"}).out.find("0.0,0.00\r\n"), 22u);
}

// check and erp take the horizontal pattern; a cut covering part of the circle has no value for
// what depends on the missing part; a one-point cut is too few.
TEST(AnalyzeCommand, WhatACutCannotGive) {
    test::TempDir dir;
    for (const char* command : {"check", "erp"}) {
        std::vector<std::string> args = {command, kAnalysis + "tilted_array.ver"};
        // erp first gets the options it requires, so its refusal is about the cut alone.
        if (std::string(command) == "erp") args.insert(args.end(), {"--power", "1kW", "--gain", "3dBd"});
        CliRun run = Zorodod(args);
        EXPECT_EQ(run.code, 2) << command;
        EXPECT_EQ(run.err, "zorodod " + std::string(command) + ": " + kAnalysis +
                               "tilted_array.ver: é um corte vertical; " + command +
                               " leva o diagrama horizontal (zorodod " + command + " --help)\n");
    }
    // A CSV table covering 0° to 10° only.
    std::string part = dir.Write("parte.csv", "0,-1\n2,0\n4,-0.5\n6,-1\n8,-2\n10,-3.5\n");
    const std::string partial = part + ": o diagrama não cobre o círculo inteiro: o que depende da parte sem dados "
                                       "fica sem valor\n";
    // analyze still succeeds, printing the partial-coverage notice after the cut notice.
    CliRun analyze = Zorodod({"analyze", part, "--json"});
    EXPECT_EQ(analyze.code, 0);
    EXPECT_EQ(analyze.err, part + ": corte 1 de 1, horizontal\n" + partial);
    Json json = Json::parse(analyze.out);
    EXPECT_EQ(json["peak_deg"], 2.3); // refined between 0 dB at 2° and its neighbours
    // Each figure that needs the rest of the circle is null.
    for (const char* key : {"hpbw_deg", "front_to_back_db", "front_to_back_30_db", "directivity_dbi"})
        EXPECT_TRUE(json[key].is_null()) << key;
    CliRun check = Zorodod({"check", part, "--json"});
    // Without the whole circle check cannot judge the max/min rule, so it exits 1 and prints the
    // figure as null.
    EXPECT_EQ(check.code, 1);
    EXPECT_TRUE(Json::parse(check.out)["max_min_db"].is_null());
    EXPECT_EQ(check.err, part + ": corte 1 de 1, horizontal\n" + partial);
    // erp prints nothing at all and exits 1.
    CliRun erp = Zorodod({"erp", part, "--power", "1kW", "--gain", "3dBd"});
    EXPECT_EQ(erp.code, 1);
    EXPECT_EQ(erp.out, "");

    // A one-point MSI cut is refused with exit 1, after the cut notice.
    std::string one = dir.Write("um.msi", "NAME x\r\nHORIZONTAL 1\r\n10 0\r\n");
    CliRun single = Zorodod({"analyze", one});
    EXPECT_EQ(single.code, 1);
    EXPECT_EQ(single.err,
              one + ": corte 1 de 1, horizontal\n" + one + ": o corte tem um só ponto, poucos para um diagrama\n");
}

// A cut's directivity takes the other plane as isotropic; with both cuts, the pair's is the one
// "Parâmetros" gives for the pair. --vertical reads a cut with the vertical formula.
TEST(AnalyzeCommand, TheDirectivityOfTheCutAndOfThePair) {
    test::TempDir dir;
    std::string msi = test::Fixture("real/msi_Huawei_AMB4520R8v06_1845_M45_04T_y1.msi");
    std::string h = dir.File("h.hor"), v = dir.File("v.ver");
    // The first cut, horizontal, and cut 2, vertical, are imported as the program's own pair.
    ASSERT_EQ(Zorodod({"import", msi, "-o", h}).code, 0);
    ASSERT_EQ(Zorodod({"import", msi, "--cut", "2", "-o", v}).code, 0);
    std::string params = Lines(Zorodod({"params", h, v, "--diag", "ab"}).out)[2];
    std::string pair = params.substr(params.find('\t') + 1);
    // analyze --pair on the maker's file itself and analyze on the imported pair must print the
    // same pair figure.
    CliRun both = Zorodod({"analyze", msi, "--pair", "--json"});
    ASSERT_EQ(both.code, 0) << both.err;
    EXPECT_EQ(Json::parse(both.out)["pair_directivity_dbi"].dump(), pair);
    EXPECT_EQ(Json::parse(Zorodod({"analyze", h, v, "--json"}).out)["pair_directivity_dbi"].dump(), pair);
    std::vector<std::string> text = Lines(Zorodod({"analyze", h, v}).out);
    EXPECT_EQ(text[14].substr(0, text[14].find('\t')), "Diretividade do corte (dBi)");
    EXPECT_EQ(text[15], "Diretividade do par H + V (dBi)\t" + pair);
    // With one cut only, the pair figure is null.
    EXPECT_TRUE(Json::parse(Zorodod({"analyze", h, "--json"}).out)["pair_directivity_dbi"].is_null());
    // --pair on a horizontal file alone is bad usage.
    CliRun noVertical = Zorodod({"analyze", h, "--pair"});
    EXPECT_EQ(noVertical.code, 2);

    // The vertical cut's bytes are saved under a .hor name; with --vertical they must give the
    // same directivity as when read as .ver.
    std::string asHorizontal = dir.Write("corte.hor", test::ReadFile(v));
    EXPECT_EQ(Json::parse(Zorodod({"analyze", asHorizontal, "--vertical", "--json"}).out)["directivity_dbi"],
              Json::parse(Zorodod({"analyze", v, "--json"}).out)["directivity_dbi"]);
}
