#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

#include "files/PatternReader.h"
#include "files/import/PatternImport.h"
#include "support/TestSupport.h"

using namespace zorodod;

namespace {

ImportedFile Import(const std::string& fixture) {
    ImportResult result = ReadImport(test::ReadFile(test::Fixture(fixture)));
    EXPECT_TRUE(result.recognised) << fixture;
    EXPECT_TRUE(result.file.has_value()) << fixture << ": " << result.error;
    return result.file.value_or(ImportedFile{});
}

ImportedPattern Pattern(const ImportedFile& file, ImportChoice choice) {
    std::optional<ImportedPattern> pattern = MakePattern(file, choice);
    EXPECT_TRUE(pattern.has_value());
    return pattern.value_or(ImportedPattern{});
}

// The first whole degree at the maximum.
int Peak(const ImportedPattern& p) {
    int peak = 0;
    for (int d = 0; d <= 360; ++d)
        if (p.levels[d] > p.levels[peak]) peak = d;
    return peak;
}

double Db(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

// The largest difference in dB between two patterns, degree by degree.
double LargestDifferenceDb(const ImportedPattern& a, const ImportedPattern& b) {
    double largest = 0;
    for (int d = 0; d <= 360; ++d) largest = std::max(largest, std::fabs(Db(a.levels[d]) - Db(b.levels[d])));
    return largest;
}

const char* kTia = "real/tia804b_Tongyu_TQJ-8010-9011DT0_791MHz_H-V_360pt.adf";
const char* kMsi = "real/msi_Tongyu_TQJ-8010-9011DT0_791MHz.msi";

} // namespace

TEST(PatternImport, EveryRealFileIsRecognisedWithItsCutsAndPeaks) {
    struct Case {
        const char* fixture;
        ImportFormat format;
        std::size_t cuts;
        int cut;
        int peak; // the program's angle of the cut's first maximum
        const char* removed;
    };
    const Case cases[] = {
        {kTia, ImportFormat::Tagged, 2, 1, 303, "máximo do corte: +10.0 dB"}, // -57° of the file
        {kTia, ImportFormat::Tagged, 2, 2, 91, "máximo do corte: +10.0 dB"},  // +1°: below the horizon
        {kMsi, ImportFormat::Msi, 2, 1, 302, "máximo do corte: +0.0 dB"},
        {"real/msi_Huawei_AMB4520R8v06_1845_M45_04T_y1.msi", ImportFormat::Msi, 2, 1, 32, nullptr}, // one beam of many
        {"real/msi_Huawei_AMB4520R8v06_1845_M45_04T_y1.msi", ImportFormat::Msi, 2, 2, 94, nullptr}, // 4° down-tilt
        {"real/msi_RadioInnovation_RI_763.msi", ImportFormat::Msi, 2, 2, 91, nullptr},              // 459 points
        {"real/msi_Linki_Kabarga_2400.msi", ImportFormat::Msi, 2, 1, 270, "máximo do corte: -3.0 dB"}, // BOM, offset
        {"real/pln_Amphenol_B800A065-18-0E.pln", ImportFormat::Msi, 2, 1, 0, nullptr},                 // tabs
        {"real/msi_Galtronics_LTE-L_1960.txt", ImportFormat::Msi, 2, 1, 311,
         "máximo do corte: -1.6 dB"}, // not normalised
        {"real/msi_Sinclair_SV460_890.msi", ImportFormat::Msi, 2, 1, 0, nullptr},
        {"real/radiomobile_Ubiquiti_AM-V5G-Ti_5650MHz_120deg.ant", ImportFormat::RadioMobile, 2, 2, 88, nullptr},
    };
    for (const auto& c : cases) {
        ImportedFile file = Import(c.fixture);
        EXPECT_EQ(file.format, c.format) << c.fixture;
        ASSERT_EQ(file.cuts.size(), c.cuts) << c.fixture;
        ImportChoice choice;
        choice.cut = c.cut;
        ImportedPattern pattern = Pattern(file, choice);
        EXPECT_EQ(pattern.vertical, c.cut == 2) << c.fixture;
        EXPECT_NEAR(*std::max_element(pattern.levels.begin(), pattern.levels.end()), 1.0, 1e-12) << c.fixture;
        EXPECT_EQ(Peak(pattern), c.peak) << c.fixture << " cut " << c.cut;
        EXPECT_EQ(pattern.uncoveredDegrees, 0) << c.fixture;
        if (c.removed) {
            EXPECT_EQ(PatternNotices(pattern).at(0), c.removed) << c.fixture;
        }
    }
}

TEST(PatternImport, TheTiaAndMsiFilesOfOneAntennaAgreeAndTheElevationSignTurnsTheCut) {
    ImportedFile tia = Import(kTia);
    ImportedFile msi = Import(kMsi);
    // The same antenna from two producers: the MSI horizontal turned by 1°, its vertical by 91°.
    ImportChoice h;
    ImportChoice msiH;
    msiH.turn = 1;
    EXPECT_LT(LargestDifferenceDb(Pattern(tia, h), Pattern(msi, msiH)), 0.05);
    ImportChoice v;
    v.cut = 2;
    ImportChoice msiV = v;
    msiV.turn = 91;
    EXPECT_LT(LargestDifferenceDb(Pattern(tia, v), Pattern(msi, msiV)), 0.05);
    // "Above the horizon" is the preset mirrored and turned by 180°, with its peak at 89°.
    ImportChoice above = v;
    above.elevationAbove = true;
    ImportChoice mirrored = v;
    mirrored.mirror = true;
    mirrored.turn = 180;
    EXPECT_EQ(Peak(Pattern(tia, above)), 89);
    EXPECT_LT(LargestDifferenceDb(Pattern(tia, above), Pattern(tia, mirrored)), 1e-9);
}

TEST(PatternImport, ImportedFilesReadBackThroughTheOpenCommandWithinAHundredthOfADecibel) {
    for (const char* fixture : {kTia, kMsi, "real/radiomobile_Ubiquiti_AM-V5G-Ti_5650MHz_120deg.ant"}) {
        ImportedFile file = Import(fixture);
        for (int cut = 1; cut <= 2; ++cut) {
            ImportChoice choice;
            choice.cut = cut;
            ImportedPattern pattern = Pattern(file, choice);
            auto store = std::make_unique<PatternStore>();
            test::Session session;
            std::string status = "notOK";
            ASSERT_EQ(
                LoadPatternBytes(*session.store, session.platform, status, "DiagA", PointFileBytes(pattern)).outcome,
                LoadOutcome::Loaded)
                << fixture;
            for (int d = 0; d <= 360; ++d)
                ASSERT_NEAR(Db(session.store->PatternSamples(kSlotA, d + 1).Number()), Db(pattern.levels[d]), 0.01)
                    << fixture << " cut " << cut << " at " << d;
            EXPECT_EQ(session.store->IdentityFields(kSlotA, 2), cut == 1 ? "H" : "V");
        }
    }
}

TEST(PatternImport, HandMadeTaggedFilesOfEveryLayout) {
    auto tagged = [](const std::string& body) { return "REVNUM:,TIA/EIA-804-B\r\n" + body + "ENDFIL:,EOF\r\n"; };
    auto points = [](int from, int to, int step, const char* minus = "-") {
        std::string lines;
        for (int a = from; a <= to; a += step) {
            std::string angle = a < 0 ? std::string(minus) + std::to_string(-a) : std::to_string(a);
            lines += angle + "," + (a == 0 ? "0" : std::string(minus) + "6") + ",\r\n";
        }
        return lines;
    };
    // Records in any order and on any line, comments, and U+2010 / U+2212 minus signs.
    std::string padding;
    for (int i = 0; i < 30; ++i) padding += "DESCR1:,linha " + std::to_string(i) + " ! comentário\r\n";
    ImportResult result = ReadImport(tagged(padding +
                                            "ANTMAN:,Acme\r\nPATFRE:,98.1\r\nPATCUT:,V\r\nPOLARI:,H/H\r\n"
                                            "NUPOIN:,181\r\nFSTLST:,\xE2\x80\x90"
                                            "90,90\r\n" +
                                            points(-90, 90, 1, "\xE2\x80\x90") +
                                            "PATCUT:,H\r\nNUPOIN:,73\r\nFSTLST:,\xE2\x88\x92"
                                            "180,180\r\n" +
                                            points(-180, 180, 5, "\xE2\x88\x92") +
                                            "PATFRE:,98.5\r\nPATCUT:,H\r\n"
                                            "NUPOIN:,360\r\nFSTLST:,0,359\r\n" +
                                            points(0, 358, 1)));
    ASSERT_TRUE(result.file.has_value()) << result.error;
    const ImportedFile& file = *result.file;
    ASSERT_EQ(file.cuts.size(), 3u);
    EXPECT_EQ(file.maker, "Acme");
    EXPECT_TRUE(file.cuts[0].vertical);
    EXPECT_EQ(file.cuts[0].points.front().angle, -90);
    EXPECT_EQ(file.cuts[1].points.front().angle, -180);
    EXPECT_EQ(file.cuts[2].frequency, "98.5");
    EXPECT_EQ(file.notices, std::vector<std::string>{"Corte 3: NUPOIN 360, 359 pontos lidos"});
    // A vertical cut over -90..90 covers the lower half circle of the program: 179 degrees without data.
    ImportChoice first;
    ImportedPattern half = Pattern(file, first);
    EXPECT_EQ(half.uncoveredDegrees, 179);
    EXPECT_EQ(PatternNotices(half).at(1), "Cobertura parcial: 179 graus sem dados");
    EXPECT_EQ(half.levels[90], 1.0);
    EXPECT_EQ(half.levels[270], 0.0);
    ImportChoice second;
    second.cut = 2;
    EXPECT_EQ(Pattern(file, second).uncoveredDegrees, 0); // every 5°: interpolated between

    // A count no count type holds is still a count that disagrees (found by fuzzing).
    EXPECT_EQ(ReadImport(tagged("PATCUT:,H\r\nNUPOIN:,7e50\r\nFSTLST:,0,1\r\n0,0\r\n1,-3\r\n")).file->notices,
              std::vector<std::string>{"Corte 1: NUPOIN 7E+50, 2 pontos lidos"});
    EXPECT_EQ(ReadImport("NAME x\r\nHORIZONTAL 1e40\r\n0 0\r\n180 3\r\n").file->notices,
              std::vector<std::string>{"Corte 1: HORIZONTAL 1E+40, 2 pontos lidos"});

    // What the reader refuses, with its line.
    EXPECT_EQ(ReadImport(tagged("PATCUT:,H\r\nNUPOIN:,2\r\nFSTLST:,0,1\r\n0,0\r\n1,x\r\n")).error,
              "linha 6: ponto que não é um número");
    EXPECT_FALSE(ReadImport("Vidavuz1.0\r\ncriahorizontal\r\n").recognised);
    EXPECT_FALSE(ReadImport("").recognised);
}

// The TIA file read by a few lines of its own, held against the import at every one of its points.
TEST(PatternImport, EveryDegreeOfTheTiaCutsIsTheFilesOwnLevel) {
    std::vector<std::string> lines;
    std::istringstream in(test::ReadFile(test::Fixture(kTia)));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ImportedFile file = Import(kTia);
    for (int cut = 1; cut <= 2; ++cut) {
        ImportChoice choice;
        choice.cut = cut;
        ImportedPattern pattern = Pattern(file, choice);
        int seen = 0, checked = 0;
        for (const std::string& line : lines) {
            if (line.rfind("FSTLST", 0) == 0) ++seen;
            if (seen != cut || line.find(":,") != std::string::npos || line.find(',') == std::string::npos) continue;
            double angle = std::stod(line.substr(0, line.find(',')));
            double level = std::stod(line.substr(line.find(',') + 1));
            int p = static_cast<int>(std::lround(cut == 1 ? angle : 90 + angle)); // below the horizon
            p = ((p % 360) + 360) % 360;
            ASSERT_NEAR(Db(pattern.levels[p]), level - 10, 0.05) << "cut " << cut << " at " << angle;
            ++checked;
        }
        EXPECT_EQ(checked, 360) << "cut " << cut;
    }
}
