/*
 * Tests the pattern exporters. `ExportPattern` turns an `ExportSource` into one or more files,
 * each with a suffix and bytes, plus notices; the source holds an optional horizontal cut, an
 * optional vertical cut and text fields. `ExportPath` names each written file from the chosen
 * path. The import functions read those files, or foreign ones, back into cuts, and `MakePattern`
 * turns a cut into 361 levels. Tests check each format's lines written out by hand, round-trip
 * real files and examples through every format, open an NSMA cut into a slot, read SPLAT! and CSV
 * input shaped as other tools write it, and check the tagged-record forms.
 */
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

#include "files/PatternReader.h"
#include "files/export/ExportSources.h"
#include "files/import/PatternImport.h"
#include "formats/Registry.h"
#include "support/TestSupport.h"
#include "text/TextCodec.h"

using namespace zorodod;

namespace {

// A small pattern with known levels: horizontal 1 at 0°, 0.5 (-6.02 dB) elsewhere, 0.1 (-20 dB) at
// 180° and 0 at 270°; vertical 1 at the horizon (90°), 0.25 (-12.04 dB) 10° below it, 0.1 at the
// zenith, 0.5 elsewhere.
ExportSource Small() {
    // A cut holds 361 field samples, indices 0 to 360. Index 360 repeats index 0, so both ends are
    // set to 1. In the vertical cut, index 90 is the horizon and higher indices lie below it.
    ExportSource source;
    Cut h{}, v{};
    h.fill(0.5);
    h[0] = h[360] = 1;
    h[180] = 0.1;
    h[270] = 0;
    v.fill(0.5);
    v[90] = 1;
    v[100] = 0.25;
    v[0] = v[360] = 0.1;
    source.horizontal = h;
    source.vertical = v;
    source.name = "PS-1";
    source.maker = "Acme";
    source.frequency = "98.1";
    source.gain = "8.5";
    source.gainUnit = "dBd";
    source.tilt = "2";
    source.polarisation = "V";
    source.comment = "nota";
    return source;
}

std::vector<std::string> Lines(const std::string& bytes) { return SplitLines(bytes); }

// Turns a field value into dB, clamped at -100; a field of 0 or less gives -100 directly.
double Db(double field) { return field > 0 ? std::max(20 * std::log10(field), -100.0) : -100.0; }

} // namespace

// Each writer's lines as the format's rules give them, written here by hand.
TEST(PatternExport, EachFormatWritesItsOwnRules) {
    ExportSource source = Small();

    ExportResult msi = ExportPattern(source, PatternFormat::Msi);
    ASSERT_EQ(msi.files.size(), 1u);
    std::vector<std::string> m = Lines(msi.files[0].bytes);
    // 10 header lines, the two plane lines and 360 samples per plane (0 to 359): 732 lines in all.
    // FRONT_TO_BACK 20.0 follows from 1 at 0° against 0.1 at 180°.
    ASSERT_EQ(m.size(), 10u + 2 + 720);
    EXPECT_EQ(std::vector<std::string>(m.begin(), m.begin() + 11),
              (std::vector<std::string>{"NAME PS-1", "MAKE Acme", "FREQUENCY 98.1", "H_WIDTH 1.0", "V_WIDTH 1.0",
                                        "FRONT_TO_BACK 20.0", "GAIN 8.5 dBd", "TILT 2", "POLARIZATION V",
                                        "COMMENT nota", "HORIZONTAL 360"}));
    // MSI writes attenuation, so a field of 0.5 becomes the positive 6.02.
    EXPECT_EQ(m[11], "0 0.00");
    EXPECT_EQ(m[11 + 90], "90 6.02");
    EXPECT_EQ(m[11 + 180], "180 20.00");
    EXPECT_EQ(m[11 + 270], "270 100.00"); // a field of 0: -100 dB
    EXPECT_EQ(m[371], "VERTICAL 360");
    // MSI vertical angle a reads source index (a + 90) mod 360. So 0 is index 90, 10 is index 100,
    // and 270 is index 0, the zenith with 0.1, which gives 20.00.
    EXPECT_EQ(m[372], "0 0.00");          // the front horizon
    EXPECT_EQ(m[372 + 10], "10 12.04");   // 10° below it
    EXPECT_EQ(m[372 + 270], "270 20.00"); // the zenith
    EXPECT_EQ(msi.files[0].bytes.substr(0, 11), "NAME PS-1\r\n");
    // The notice comes from `h[270] = 0`, whose level is clamped.
    EXPECT_EQ(msi.notices, std::vector<std::string>{"níveis abaixo de -100 dB escritos como -100 dB"});

    ExportResult ant = ExportPattern(source, PatternFormat::RadioMobile);
    std::vector<std::string> a = Lines(ant.files[0].bytes);
    // 360 horizontal lines, then 360 vertical lines in the source's own indices. So vertical line
    // k is index k, written as a negative dB level.
    ASSERT_EQ(a.size(), 720u);
    EXPECT_EQ(a[0], "0.00");
    EXPECT_EQ(a[90], "-6.02");
    EXPECT_EQ(a[180], "-20.00");
    EXPECT_EQ(a[270], "-100.00");
    EXPECT_EQ(a[360], "-20.00"); // vertical line 0: the zenith
    EXPECT_EQ(a[450], "0.00");   // vertical line 90: the front horizon
    EXPECT_EQ(a[460], "-12.04");

    ExportResult splat = ExportPattern(source, PatternFormat::Splat);
    ASSERT_EQ(splat.files.size(), 2u);
    EXPECT_EQ(splat.files[0].suffix, ".az");
    std::vector<std::string> az = Lines(splat.files[0].bytes);
    // The .az file has a first line of 0, then angles 0 to 359, as field values.
    ASSERT_EQ(az.size(), 361u);
    EXPECT_EQ(az[0], "0");
    EXPECT_EQ(az[1], "0 1.0000");
    EXPECT_EQ(az[91], "90 0.5000");
    EXPECT_EQ(az[181], "180 0.1000");
    std::vector<std::string> el = Lines(splat.files[1].bytes);
    // The .el file has a header, then elevations -10 to 90. Elevation e reads source index 90 + e,
    // so -10 is index 80, 0 is the horizon and 10 is index 100.
    ASSERT_EQ(el.size(), 102u);
    EXPECT_EQ(el[0], "0 0");
    EXPECT_EQ(el[1], "-10 0.5000");
    EXPECT_EQ(el[11], "0 1.0000");
    EXPECT_EQ(el[21], "10 0.2500");
    EXPECT_EQ(el[101], "90 0.5000");

    ExportResult csv = ExportPattern(source, PatternFormat::Csv);
    ASSERT_EQ(csv.files.size(), 2u);
    EXPECT_EQ(csv.files[0].suffix, "_h.csv");
    // Each CSV line gives the angle, the field and the dB level, after one header line.
    EXPECT_EQ(csv.files[0].bytes.substr(0, 54), "angulo,campo,nivel_db\r\n0,1.0000,0.00\r\n1,0.5000,-6.02\r\n");
    EXPECT_EQ(Lines(csv.files[0].bytes)[271], "270,0.0000,-100.00");
    EXPECT_EQ(Lines(csv.files[1].bytes)[101], "100,0.2500,-12.04"); // the program's own angles

    ExportSource horizontal = source;
    horizontal.vertical.reset();
    ExportResult nsma = ExportPattern(horizontal, PatternFormat::Nsma);
    ASSERT_EQ(nsma.files.size(), 1u);
    EXPECT_EQ(nsma.files[0].suffix, ".pat");
    std::vector<std::string> n = Lines(nsma.files[0].bytes);
    // A horizontal-only source gives one NSMA file: 27 header records, 361 samples and the end
    // record.
    ASSERT_EQ(n.size(), 27u + 361 + 1);
    EXPECT_EQ(std::vector<std::string>(n.begin(), n.begin() + 27),
              (std::vector<std::string>{"REVNUM:,NSMA WG16.99.050",
                                        "REVDAT:,19990520",
                                        "ANTMAN:,Acme",
                                        "MODNUM:,PS-1",
                                        "PATNUM:,",
                                        "DESCR1:,nota",
                                        "DESCR2:,",
                                        "DTDATA:,",
                                        "LOWFRQ:,98.1",
                                        "HGHFRQ:,98.1",
                                        "GUNITS:,DBD/DBR",
                                        "LWGAIN:,",
                                        "MDGAIN:,8.5",
                                        "HGGAIN:,",
                                        "AZWIDT:,1.0",
                                        "ELWIDT:,",
                                        "CONTYP:,",
                                        "ATVSWR:,",
                                        "FRTOBA:,20.0",
                                        "ELTILT:,2",
                                        "NOFREQ:,1",
                                        "PATFRE:,98.1",
                                        "NUMCUT:,1",
                                        "PATCUT:,H",
                                        "POLARI:,V/V", // the standard's form of "Vertical"
                                        "NUPOIN:,361",
                                        "FSTLST:,-180,180"}));
    // NSMA angle a reads index (a + 360) mod 360. So -180 is index 180 (0.1, -20.00), -90 is index
    // 270 (clamped), and 0 is index 0.
    EXPECT_EQ(n[27], "-180,-20.00,");
    EXPECT_EQ(n[27 + 90], "-90,-100.00,");
    EXPECT_EQ(n[27 + 180], "0,0.00,");
    EXPECT_EQ(n[27 + 360], "180,-20.00,");
    EXPECT_EQ(n.back(), "ENDFIL:,EOF");

    ExportResult tia = ExportPattern(source, PatternFormat::Tia);
    std::vector<std::string> t = Lines(tia.files[0].bytes);
    EXPECT_EQ(t[0], "REVNUM:,TIA/EIA-804-B");
    // One NUPOIN record for each plane, since the source has both cuts.
    EXPECT_EQ(std::count(t.begin(), t.end(), "NUPOIN:,361"), 2);
    auto vertical = std::find(t.begin(), t.end(), "PATCUT:,V");
    ASSERT_NE(vertical, t.end());
    // The vertical samples start four lines after PATCUT:,V, and line k is elevation k - 180. So
    // elevation 0 is the horizon and +10 is index 100, as positive elevations lie below the
    // horizon by default.
    EXPECT_EQ(*(vertical + 4 + 180), "0,0.00");    // elevation 0: the horizon
    EXPECT_EQ(*(vertical + 4 + 190), "10,-12.04"); // positive below the horizon
    // With `elevationAbove` the sign flips, so index 100 is written as -10 at offset 170.
    source.elevationAbove = true;
    std::vector<std::string> above = Lines(ExportPattern(source, PatternFormat::Tia).files[0].bytes);
    EXPECT_EQ(*(std::find(above.begin(), above.end(), "PATCUT:,V") + 4 + 170), "-10,-12.04");
    EXPECT_EQ(t.back(), "ENDFIL:,EOF");

    // Nothing invented: a missing gain is left out and said.
    ExportSource bare;
    bare.horizontal = source.horizontal;
    ExportResult plain = ExportPattern(bare, PatternFormat::Msi);
    // With no name and no file stem, the name falls back to "sem nome"; a stem, when given, is
    // used instead.
    EXPECT_EQ(Lines(plain.files[0].bytes)[0], "NAME sem nome"); // never the program's name
    bare.fileStem = "painel";
    EXPECT_EQ(Lines(ExportPattern(bare, PatternFormat::Msi).files[0].bytes)[0], "NAME painel");
    EXPECT_EQ(plain.files[0].bytes.find("GAIN"), std::string::npos);
    EXPECT_EQ(plain.notices[0], "MSI/Planet pede os dois planos: o corte vertical foi escrito plano (0 dB)");
    EXPECT_EQ(plain.notices[1],
              "MSI/Planet: sem NAME, MAKE, FREQUENCY, GAIN, TILT, POLARIZATION (campos deixados de fora)");
}

TEST(PatternExport, PathsOfOneAndTwoFiles) {
    // With one file, the chosen extension is replaced by the suffix ("/d/x.az" with ".el" gives
    // "/d/x.el"). A path with no extension in its file name is kept, and a dot in a directory name
    // is not taken as one.
    EXPECT_EQ(ExportPath("/d/x.msi", {".msi", ""}, 1), "/d/x.msi");
    EXPECT_EQ(ExportPath("/d/x.pat", {"_h.pat", ""}, 2), "/d/x_h.pat");
    EXPECT_EQ(ExportPath("/d/x.az", {".el", ""}, 2), "/d/x.el");
    EXPECT_EQ(ExportPath("/d/x.az", {".el", ""}, 1), "/d/x.el"); // a vertical cut alone
    EXPECT_EQ(ExportPath("/d.v/x", {".csv", ""}, 1), "/d.v/x");
}

namespace {

// Writes `source` in every format, imports each file again and holds the samples against the
// source's own, within the format's precision.
void ExpectEveryFormatReadsBack(const std::string& label, const ExportSource& source, test::TempDir& dir) {
    // Static, so that every file written across calls gets a new name in the shared directory.
    static int files = 0;
    // Copies of the source cuts, each divided by its own maximum over 0 to 359, as the levels read
    // back are compared against these.
    std::array<std::optional<Cut>, 2> original = {source.horizontal, source.vertical};
    for (auto& cut : original)
        if (cut) {
            double max = *std::max_element(cut->begin(), cut->begin() + 360);
            for (double& level : *cut) level /= max;
        }
    for (PatternFormat format : {PatternFormat::Msi, PatternFormat::Nsma, PatternFormat::Tia,
                                 PatternFormat::RadioMobile, PatternFormat::Splat, PatternFormat::Csv}) {
        ExportResult written = ExportPattern(source, format);
        ASSERT_TRUE(written.error.empty());
        std::string out = dir.File("f" + std::to_string(files++) + ExportExtension(format));
        for (const auto& file : written.files) {
            std::string path = ExportPath(out, file, written.files.size());
            test::WriteFile(path, file.bytes);
            ImportResult back = ReadImportFile(path);
            ASSERT_TRUE(back.file) << label << " " << PatternFormatName(format) << ": " << back.error << back.refusal;
            // Field formats are compared in field units, the dB formats in dB.
            bool fieldFormat = format == PatternFormat::Splat || format == PatternFormat::Csv;
            for (bool vertical : {false, true}) {
                if (!original[vertical]) continue;
                // The cut read back that is this plane (a CSV file names none: by its path).
                std::optional<ImportedPattern> again;
                for (std::size_t i = 0; i < back.file->cuts.size() && !again; ++i) {
                    bool plane = back.file->cuts[i].vertical == vertical;
                    // CSV cuts carry no plane, so the plane comes from the file's suffix. A single
                    // ".csv" holds the source's one plane.
                    if (format == PatternFormat::Csv) // "_h.csv", "_v.csv", or one ".csv" of the one plane
                        plane = file.suffix == "_v.csv" ? vertical : file.suffix == "_h.csv" ? !vertical : true;
                    if (!plane) continue;
                    ImportChoice choice;
                    // Cuts are numbered from 1 in the choice.
                    choice.cut = static_cast<int>(i) + 1;
                    choice.vertical = vertical;
                    again = MakePattern(*back.file, choice);
                }
                if (!again) continue; // this file holds the other plane
                // A .el holds -10..90 only: read back, it is that part, at its own maximum.
                bool part = format == PatternFormat::Splat && vertical;
                double scale = 1;
                if (part) {
                    scale = 0;
                    for (int d = 80; d <= 180; ++d)
                        scale = std::max(scale, (*original[vertical])[static_cast<std::size_t>(d)]);
                }
                for (int d = 0; d <= 360; ++d) {
                    if (part && (d < 80 || d > 180)) continue;
                    double was = (*original[vertical])[static_cast<std::size_t>(d)] / scale;
                    double is = again->levels[static_cast<std::size_t>(d)];
                    if (fieldFormat) {
                        // 0.00006 just covers half of the fourth decimal; the .el part is given
                        // twice that.
                        ASSERT_NEAR(is, was, (part ? 0.00012 : 0.00006) / scale)
                            << label << " " << PatternFormatName(format) << " " << d;
                    } else if (Db(was) > -99.99) {
                        ASSERT_NEAR(Db(is), Db(was), 0.0051) << label << " " << PatternFormatName(format) << " " << d;
                    }
                }
            }
        }
    }
}

} // namespace

// Every real maker's file and every example: written in each format and imported again, the same
// 361 samples within the format's precision (two decimals of dB; four of field).
TEST(PatternExport, EveryFormatReadsBackToTheSameSamples) {
    test::TempDir dir;
    std::vector<std::string> inputs;
    // Every non-.md fixture in "real", plus one example: 11 inputs, as checked below.
    for (const auto& entry : std::filesystem::directory_iterator(test::Fixture("real")))
        if (entry.path().extension() != ".md") inputs.push_back(entry.path().string());
    inputs.push_back(test::Fixture("../../examples/fabricante_Sinclair_SV460_890.msi"));
    ASSERT_EQ(inputs.size(), 11u);
    for (const std::string& input : inputs) {
        ImportResult read = ReadImportFile(input);
        ASSERT_TRUE(read.file) << input;
        ExportSource source;
        ASSERT_TRUE(AddImportedCuts(source, *read.file, 0, 0, false).error.empty());
        ExpectEveryFormatReadsBack(input, source, dir);
    }
    // The examples the program opens itself, one slot each.
    for (const char* example :
         {"painel_setorial.hor", "arranjo_4_dipolos.ver", "yagi_890MHz.pat", "yagi_890MHz_v.pat"}) {
        std::string path = test::Fixture(std::string("../../examples/") + example);
        test::Session session;
        bool status = false;
        // These examples go through the open command into slot A, and `AddSlot` builds the source
        // from that slot.
        ASSERT_EQ(LoadPatternFile(*session.store, session.platform, status, kSlotA, path).outcome, LoadOutcome::Loaded);
        ExportSource source;
        AddSlot(source, *session.store, kSlotA, path);
        ExpectEveryFormatReadsBack(example, source, dir);
    }
}

// An exported NSMA cut opens with the open command into a slot with the same samples: a horizontal
// cut whole, a vertical one from its horizon down (the open command turns it by 90°).
TEST(PatternExport, AnNsmaCutOpensIntoASlot) {
    ExportSource source = Small();
    ExportResult nsma = ExportPattern(source, PatternFormat::Nsma);
    // Both cuts are present, so NSMA writes one file per cut.
    ASSERT_EQ(nsma.files.size(), 2u);
    for (std::size_t cut = 0; cut < 2; ++cut) {
        test::Session session;
        bool status = false;
        ASSERT_EQ(LoadPatternBytes(*session.store, session.platform, status, kSlotA, nsma.files[cut].bytes).outcome,
                  LoadOutcome::Loaded);
        const Cut& levels = cut == 0 ? *source.horizontal : *source.vertical;
        // A vertical cut is compared from index 90, the horizon, down to 360. Slot samples are
        // numbered from 1, hence d + 1.
        for (int d = cut == 0 ? 0 : 90; d <= 360; ++d) {
            double was = Db(levels[static_cast<std::size_t>(d)]);
            if (was <= -99.99) continue;
            EXPECT_NEAR(Db(session.store->PatternSamples(kSlotA, d + 1).Number()), was, 0.01) << cut << " " << d;
        }
        // Identity field 2 holds the plane letter, field 1 the maker and field 3 the frequency.
        EXPECT_EQ(session.store->IdentityFields(kSlotA, 2), cut == 0 ? "H" : "V");
        EXPECT_EQ(session.store->IdentityFields(kSlotA, 1), "Acme");
        EXPECT_EQ(session.store->IdentityFields(kSlotA, 3), "98.1");
    }
}

// SPLAT! pairs and CSV tables as they come from other tools.
TEST(PatternExport, SplatPairsAndCsvTablesReadAsTheyComeFromOtherTools) {
    test::TempDir dir;
    // The first .az line gives a rotation of 15, so the point written at 0 is read at 15. The line
    // has text after ';', the next line is separated by a tab, and the file has no final line end.
    test::WriteFile(dir.File("a.az"), "15 ; rotation\n0\t1\n90 0.5\n180 0.25\n270 0.5"); // no final line end
    test::WriteFile(dir.File("a.el"), "2 45\n-10 0.5\n0 1\n10 0.5\n90 0.1\n");
    // Reading the .el gives the .az/.el pair as one file: the horizontal cut first, the vertical
    // second.
    ImportResult pair = ReadImportFile(dir.File("a.el"));
    ASSERT_TRUE(pair.file);
    EXPECT_EQ(pair.file->format, ImportFormat::Splat);
    ASSERT_EQ(pair.file->cuts.size(), 2u);
    EXPECT_FALSE(pair.file->cuts[0].vertical);
    EXPECT_EQ(pair.file->cuts[0].points[0].angle, 15); // the rotation applied
    // The .el header "2 45" is read as a tilt of 2° at azimuth 45°, noted but not applied.
    EXPECT_EQ(pair.file->notices, (std::vector<std::string>{"rotação de 15° do .az aplicada ao corte horizontal",
                                                            "tilt mecânico de 2° no azimute 45° (não aplicado)"}));
    ImportChoice v;
    v.cut = 2;
    std::optional<ImportedPattern> el = MakePattern(*pair.file, v);
    ASSERT_TRUE(el);
    // Elevation 0 falls on degree 90, which is the vertical peak.
    EXPECT_EQ(PeakDegree(*el), 90);
    EXPECT_GT(el->uncoveredDegrees, 200); // -10..90 only

    // The unit is found from the values. Negative numbers are read as dB levels, and values
    // between 0 and 1 with a peak of 1 are read as linear fields. The first table uses ';' with a
    // decimal comma.
    const std::pair<const char*, ImportUnit> tables[] = {
        {"graus;nivel\n-180;-20\n-90;-3,5\n0;0\n90;-3,5\n", ImportUnit::DecibelLevel}, // decimal comma, ';'
        {"Angle\tGain\n0\t1\n0.5\t0.99\n180\t0.1\n", ImportUnit::Linear},
        {"0,0\n180,-12\n", ImportUnit::DecibelLevel},
    };
    for (const auto& [text, unit] : tables) {
        ImportResult csv = ReadImport(text);
        ASSERT_TRUE(csv.file) << text << csv.refusal;
        EXPECT_EQ(csv.file->format, ImportFormat::Csv);
        EXPECT_EQ(csv.file->cuts[0].unit, unit) << text;
    }
    EXPECT_EQ(ReadImport("graus;nivel\n-90;-3,5\n0;0\n").file->cuts[0].points[0].value, -3.5);
    // An explicit unit overrides detection: 12 is taken as attenuation.
    ImportResult attenuation = ReadImportBytes(std::string("0,0\n180,12\n"), CsvUnits::Attenuation);
    EXPECT_EQ(attenuation.file->cuts[0].unit, ImportUnit::Attenuation);
}

// NSMA and TIA follow the standard's forms: POLARI as transmitted/received letters, GUNITS always,
// and in TIA no record nothing fills (NSMA keeps every header record in its place).
TEST(PatternExport, TaggedRecordsInTheStandardsForms) {
    Cut cut{};
    // The field falls linearly from 1 at 0° to 0.5 at 180° and back to 1 at 360°.
    for (int d = 0; d <= 360; ++d) cut[static_cast<std::size_t>(d)] = 1 - std::min(d, 360 - d) / 360.0;
    // Each given polarisation is paired with its expected TIA record. Null means no POLARI record
    // is written.
    const std::pair<const char*, const char*> polarisations[] = {{"Vertical", "POLARI:,V/V"},
                                                                 {"horizontal", "POLARI:,H/H"},
                                                                 {"V/H", "POLARI:,V/H"},
                                                                 {"RHCP", "POLARI:,R/R"},
                                                                 {"+45", nullptr},
                                                                 {"", nullptr}};
    for (const auto& [given, record] : polarisations) {
        ExportSource source;
        source.horizontal = cut;
        source.polarisation = given;
        std::vector<std::string> tia = Lines(ExportPattern(source, PatternFormat::Tia).files[0].bytes);
        auto has = [&](const std::string& line) { return std::find(tia.begin(), tia.end(), line) != tia.end(); };
        if (record) EXPECT_TRUE(has(record)) << given;
        else
            EXPECT_TRUE(std::none_of(tia.begin(), tia.end(), [](const std::string& l) {
                return l.rfind("POLARI", 0) == 0;
            })) << given;
        EXPECT_TRUE(has("GUNITS:,DBD/DBR")) << given;
        // No TIA line ends in ',', so no record was written with an empty value.
        for (const std::string& line : tia) EXPECT_NE(line.back(), ',') << given << ": " << line; // no empty record
        std::vector<std::string> nsma = Lines(ExportPattern(source, PatternFormat::Nsma).files[0].bytes);
        EXPECT_EQ(nsma[24], std::string("POLARI:,") + (record ? record + 8 : "")) << given;
        EXPECT_EQ(nsma[25], "NUPOIN:,361"); // header line 23 on file line 25, as the open command reads it
    }
}
