#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

#include "files/PatternReader.h"
#include "files/SlotOpening.h"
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
        {kMsi, ImportFormat::Msi, 2, 1, 302, "máximo do corte: 0.0 dB"},      // zero has no sign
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
            bool status = false;
            ASSERT_EQ(
                LoadPatternBytes(*session.store, session.platform, status, kSlotA, PointFileBytes(pattern)).outcome,
                LoadOutcome::Loaded)
                << fixture;
            for (int d = 0; d <= 360; ++d)
                ASSERT_NEAR(Db(session.store->PatternSamples(kSlotA, d + 1).Number()), Db(pattern.levels[d]), 0.01)
                    << fixture << " cut " << cut << " at " << d;
            EXPECT_EQ(session.store->IdentityFields(kSlotA, 2), cut == 1 ? "horizontal" : "vertical");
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
    EXPECT_EQ(PatternNotices(half).at(1), "Cobertura parcial: 179 graus sem dados, entre 180° e 0°");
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

// What the identification takes from each maker's header: the model after the maker's name, the
// tilt's value (never its kind), a gain that is a number, nothing of placeholders or JSON.
TEST(PatternImport, TheIdentificationKeepsWhatIdentifiesTheAntenna) {
    struct Case {
        const char* fixture;
        std::array<const char*, 9> identity;
    };
    const Case cases[] = {
        {"real/msi_Sinclair_SV460_890.msi",
         {"Sinclair Technologies Inc.", "horizontal", "890 MHz", "Vertical", "", "",
          "VERSION V2.3 Generated by PAFX2MSI Strang's convertor v1.0", "SV460-SF2SNM_0890", "Ganho 15.0 dBd, tilt 0"}},
        {"real/msi_Huawei_AMB4520R8v06_1845_M45_04T_y1.msi", // TILT ELECTRICAL: the value is the name's 04T
         {"HUAWEI", "horizontal", "1845 MHz", "", "", "", "VERSION V02 -45 degrees polarization 04T degree downtilt",
          "AMB4520R8v06_1845_X_CO_M45_", "Ganho 16.87 dBd, tilt 4"}},
        {"real/pln_Amphenol_B800A065-18-0E.pln", // COMMENT None
         {"Amphenol", "horizontal", "851 MHz", "", "", "", "", "B800A065-18-0E", "Ganho 13.6 dBd"}},
        {"real/msi_Linki_Kabarga_2400.msi", // JSON in COMMENT
         {"Linki", "horizontal", "2400 MHz", "", "", "", "", "Kabarga 2.4GHz", "Ganho 3 dBi"}},
        {"real/msi_Galtronics_LTE-L_1960.txt", // TILT fixed; NAME starts with MAKE
         {"GALTRONICS", "horizontal", "1960 MHz", "linear", "", "", "Peak Gain found at (Theta,Phi) = (90,0) deg",
          "Left_LTE-L_1960.0MHz_P1.txt", "Ganho 3.43 dBi"}},
    };
    for (const auto& c : cases) {
        ImportedPattern pattern = Pattern(Import(c.fixture), ImportChoice{});
        for (std::size_t f = 0; f < 9; ++f)
            EXPECT_EQ(pattern.identity[f], c.identity[f]) << c.fixture << " field " << f + 1;
    }
    ImportResult placeholder = ReadImport("NAME Painel\nGAIN xx.xxdBi\nHORIZONTAL 2\n0 0\n180 3\n");
    ASSERT_TRUE(placeholder.file);
    EXPECT_EQ(placeholder.file->notices,
              std::vector<std::string>{"Ganho \"xx.xxdBi\" não é um número: o campo fica vazio"});
    ImportedPattern plain = Pattern(*placeholder.file, ImportChoice{});
    EXPECT_EQ(plain.identity[8], "");
    EXPECT_EQ(plain.identity[2], ""); // no frequency: none invented
    EXPECT_EQ(plain.identity[0], ""); // one word: the model, no maker
    EXPECT_EQ(plain.identity[7], "Painel");
}

TEST(PatternImport, AnOrientationThatLooksTurnedIsPointedOut) {
    const std::string zenith =
        "NAME Z\nHORIZONTAL 4\n0 0\n90 3\n180 6\n270 3\nVERTICAL 4\n0 20\n90 20\n180 20\n270 0\n";
    const std::string tilted = // the peak 2° above the zenith's side of the horizon: the turn keeps the 2°
        "NAME T\nHORIZONTAL 4\n0 0\n90 3\n180 6\n270 3\nVERTICAL 4\n0 20\n90 20\n180 20\n268 0\n";
    const std::string round =
        "NAME R\nHORIZONTAL 4\n0 20\n90 10\n180 0\n270 10\nVERTICAL 4\n0 20\n90 10\n180 0\n270 10\n";
    struct Case {
        const std::string* file;
        int cut, turn;
        const char* hint;
    };
    const Case cases[] = {
        {&zenith, 2, 0, "o pico do corte vertical está 90° acima do horizonte: Girar 90?"},
        {&zenith, 2, 90, ""},
        {&zenith, 2, 150, "o pico do corte vertical está 60° abaixo do horizonte: Girar -90?"},
        {&tilted, 2, 0, "o pico do corte vertical está 92° acima do horizonte: Girar 90?"},
        {&tilted, 2, 180, "o pico do corte vertical está 88° abaixo do horizonte: Girar -90?"},
        {&zenith, 1, 0, ""},
        {&round, 1, 0, "os dois cortes têm o pico perto de 180°: Girar 180?"},
        {&round, 2, 0, "os dois cortes têm o pico perto de 180°: Girar 180?"},
        {&round, 1, 180, ""},
    };
    for (const auto& c : cases) {
        ImportResult result = ReadImport(*c.file);
        ASSERT_TRUE(result.file);
        ImportChoice choice;
        choice.cut = c.cut;
        choice.turn = c.turn;
        EXPECT_EQ(OrientationHint(*result.file, choice), c.hint) << c.cut << " " << c.turn;
    }
    ImportChoice vertical;
    vertical.cut = 2;
    EXPECT_EQ(OrientationHint(Import("real/msi_Sinclair_SV460_890.msi"), vertical), "");
}

namespace {

std::string Utf16(const std::string& ascii, bool little) {
    std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
    for (char c : ascii) bytes += little ? std::string{c, '\0'} : std::string{'\0', c};
    return bytes;
}

// A text with its numbers' decimal points as commas, on the lines that start with a number.
std::string DecimalCommas(const std::string& text) {
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && (std::isdigit(static_cast<unsigned char>(line[0])) || line[0] == '-'))
            std::replace(line.begin(), line.end(), '.', ',');
        out += line + "\n";
    }
    return out;
}

} // namespace

// UTF-16 files with their mark, and decimal commas, import as their UTF-8 / decimal-point twins.
TEST(PatternImport, Utf16AndDecimalCommaFilesReadAsTheirTwins) {
    for (const char* fixture :
         {"real/radiomobile_Ubiquiti_AM-V5G-Ti_5650MHz_120deg.ant", "real/msi_Sinclair_SV460_890.msi"}) {
        std::string text = test::ReadFile(test::Fixture(fixture));
        ImportedFile plain = Import(fixture);
        std::string crlf;
        for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        for (const std::string& twin : {Utf16(crlf, true), Utf16(text, false), DecimalCommas(text)}) {
            ImportResult result = ReadImport(twin);
            ASSERT_TRUE(result.file) << fixture << ": " << result.error << result.refusal;
            for (int cut = 1; cut <= 2; ++cut) {
                ImportChoice choice;
                choice.cut = cut;
                EXPECT_EQ(Pattern(*result.file, choice).levels, Pattern(plain, choice).levels) << fixture << " " << cut;
            }
        }
    }
    // Commas that also separate fields are never taken for decimal marks.
    ImportResult mixed = ReadImport("NAME X\nHORIZONTAL 3\n0 0\n90,5\n180 1.5\n");
    ASSERT_TRUE(mixed.file);
    EXPECT_EQ(mixed.file->cuts[0].points.size(), 1u);
}

TEST(PatternImport, ARefusalSaysWhatEachFormatMissed) {
    std::string badValue;
    for (int i = 0; i < 720; ++i) badValue += i == 4 ? "x\n" : "-1.5\n";
    const std::pair<std::string, const char*> cases[] = {
        {"a\nb\nc\nd\ne\nf\ng\n",
         "não é NSMA/TIA (sem REVNUM), nem MSI/Planet (sem HORIZONTAL/VERTICAL), nem Radio Mobile (7 valores; esperava "
         "360, 541 ou 720), nem CSV (0 linhas de ângulo e nível)"},
        {"COMMENT x\nFREQUENCY 9\nGAIN 1\nNAME y\nHORIZONTAL 1\n0 0\n",
         "não é NSMA/TIA (sem REVNUM), nem MSI/Planet (sem NAME nas três primeiras linhas), nem Radio Mobile (6 "
         "valores; esperava 360, 541 ou 720), nem CSV (0 linhas de ângulo e nível)"},
        {badValue, "não é NSMA/TIA (sem REVNUM), nem MSI/Planet (sem HORIZONTAL/VERTICAL), nem Radio Mobile (o valor 5 "
                   "não é um número), nem CSV (0 linhas de ângulo e nível)"},
        {"", "não é NSMA/TIA (sem REVNUM), nem MSI/Planet (sem HORIZONTAL/VERTICAL), nem Radio Mobile (arquivo vazio), "
             "nem CSV (arquivo vazio)"},
    };
    for (const auto& [bytes, why] : cases) {
        ImportResult result = ReadImport(bytes);
        EXPECT_FALSE(result.recognised);
        EXPECT_EQ(result.refusal, why);
    }
    std::string horizontalOnly;
    for (int i = 0; i < 360; ++i) horizontalOnly += i == 0 ? "0\n" : "-3\n";
    ImportResult rm = ReadImport(horizontalOnly);
    ASSERT_TRUE(rm.file);
    EXPECT_EQ(rm.file->cuts.size(), 1u);
}

// Minus signs and a record's trailing commas are handled in one pass: in the quadratic forms these
// loops once had, these inputs took from minutes to hours, so a return of them fails by the test's
// time limit, not by a clock read here.
TEST(PatternImport, LongHostileInputsReadInOnePass) {
    std::string minus = "NAME x\nHORIZONTAL 2\n0 0\n";
    for (int i = 0; i < 4'000'000; ++i) minus += "\xE2\x88\x92";
    minus += "1 3\n";
    ImportResult dashes = ReadImport(minus);
    EXPECT_TRUE(dashes.recognised);
    std::string commas = "REVNUM:,NSMA WG16.99.050\r\nANTMAN:,Fabricante" + std::string(4'000'000, ',') + "\r\n";
    ImportResult record = ReadImport(commas);
    EXPECT_TRUE(record.recognised);
    EXPECT_EQ(record.error, "o arquivo não tem cortes");
}

namespace {
// A SPLAT! pair written into a folder; the import read through the path of `given`.
ImportResult ReadPair(const test::TempDir& dir, const std::string& az, const std::string& azText, const std::string& el,
                      const std::string& elText, const std::string& given) {
    if (!az.empty()) dir.Write(az, azText);
    if (!el.empty()) dir.Write(el, elText);
    return ReadImportFile(dir.File(given));
}
const std::string kAz = "0\n0 1\n90 0.5\n180 0.25\n270 0.5\n";
const std::string kEl = "0\n-10 0.5\n0 1\n10 0.5\n";
} // namespace

// A half that holds nothing or cannot be read is said by its name, and the other half is read; a
// half that is not there is a pattern of one plane. Upper-case names find each other.
TEST(PatternImport, ASplatHalfThatCannotBeReadIsNamed) {
    struct Case {
        std::string az, azText, el, elText, given;
        std::size_t cuts;
        std::string notice; // the last notice, or the error when no cut is read
    };
    const Case cases[] = {
        {"x.az", kAz, "x.el", "", "x.el", 1, "x.el: arquivo vazio"},
        {"x.az", kAz, "x.el", "  \n\t\n; só um comentário\n", "x.az", 1, "x.el: arquivo vazio"},
        {"x.az", "; nada\n", "x.el", kEl, "x.az", 1, "x.az: arquivo vazio"},
        {"x.az", "", "x.el", "", "x.az", 0, "x.az: arquivo vazio; x.el: arquivo vazio"},
        {"x.az", kAz, "", "", "x.az", 1, ""},
        {"X.AZ", kAz, "X.EL", kEl, "X.AZ", 2, ""},
        {"X.AZ", kAz, "X.EL", kEl, "X.EL", 2, ""},
        {"x.az", kAz, "x.el", "0\n0 -0.5\n", "x.az", 0, "x.el: linha 2: nível de campo negativo (-0.5)"},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        ImportResult result = ReadPair(dir, c.az, c.azText, c.el, c.elText, c.given);
        EXPECT_TRUE(result.recognised) << c.given;
        if (c.cuts == 0) {
            EXPECT_FALSE(result.file) << c.notice;
            EXPECT_EQ(result.error, c.notice);
            continue;
        }
        ASSERT_TRUE(result.file) << result.error;
        EXPECT_EQ(result.file->cuts.size(), c.cuts) << c.notice;
        EXPECT_EQ(result.file->notices.empty() ? "" : result.file->notices.back(), c.notice);
    }
    test::TempDir dir;
    std::filesystem::create_directory(dir.File("y.el"));
    ImportResult folder = ReadPair(dir, "y.az", kAz, "", "", "y.az");
    ASSERT_TRUE(folder.file);
    EXPECT_EQ(folder.file->notices.back(), "y.el: é uma pasta");
}

// Levels that are no number: -inf dB is a null, +inf and nan are refused with their line, a negative
// field is refused; a field of 1e308 stays finite through the interpolation.
TEST(PatternImport, LevelsOutOfRangeAreNullsOrRefusals) {
    ImportResult nulls = ReadImportBytes("angle,db\n0,0\n90,-inf\n180,-20\n270,-INF\n");
    ASSERT_TRUE(nulls.file) << nulls.error;
    ImportChoice choice;
    std::optional<ImportedPattern> pattern = MakePattern(*nulls.file, choice);
    ASSERT_TRUE(pattern);
    EXPECT_EQ(pattern->levels[90], 0.0);
    EXPECT_EQ(pattern->levels[270], 0.0);
    EXPECT_EQ(pattern->levels[0], 1.0);
    struct Refusal {
        std::string text;
        CsvUnits units;
        std::string error;
    };
    const Refusal refusals[] = {
        {"0,0\n90,nan\n180,-3\n", CsvUnits::Preset, "linha 2: nível que não é um número (nan)"},
        {"0,0\n90,-3\n180,+inf\n", CsvUnits::Decibel, "linha 3: nível que não é um número (+inf)"},
        {"0,1\n90,-inf\n180,0.5\n", CsvUnits::Field, "linha 2: nível que não é um número (-inf)"},
        {"0,1\n90,-0.2\n180,0.5\n", CsvUnits::Field, "linha 2: nível de campo negativo (-0.2)"},
    };
    for (const auto& r : refusals) {
        ImportResult result = ReadImportBytes(std::string(r.text), r.units);
        EXPECT_TRUE(result.recognised) << r.text;
        EXPECT_FALSE(result.file) << r.text;
        EXPECT_EQ(result.error, r.error);
    }
    ImportResult huge = ReadImportBytes("0,1e308\n90,0\n180,1e308\n270,5e307\n", CsvUnits::Field);
    ASSERT_TRUE(huge.file);
    std::optional<ImportedPattern> scaled = MakePattern(*huge.file, choice);
    ASSERT_TRUE(scaled);
    for (double level : scaled->levels) EXPECT_TRUE(std::isfinite(level) && level >= 0 && level <= 1) << level;
    EXPECT_EQ(PointFileBytes(*scaled).find("Inf"), std::string::npos);
}

// A maker's name of a megabyte of company words is cut in one pass (it took minutes word by word).
TEST(PatternImport, AHugeMakerNameIsCutInOnePass) {
    std::string make = "MAKE Sinclair";
    for (int i = 0; i < 250'000; ++i) make += " Inc";
    ImportResult result = ReadImport("NAME SV460\n" + make + "\nHORIZONTAL 2\n0 0\n180 3\nVERTICAL 2\n0 0\n180 3\n");
    ASSERT_TRUE(result.file) << result.error;
    std::optional<ImportedPattern> pattern = MakePattern(*result.file, {});
    ASSERT_TRUE(pattern);
    EXPECT_EQ(pattern->identity[0], "Sinclair Inc Inc Inc Inc"); // the most that fits 27 characters
}

// A slot keeps its cut at the file's own angles beside the 361 samples: a maker's cut as the file
// gives it (the vertical of this MSI file every 0.1° near the horizon), an own point file's points.
TEST(PatternImport, ASlotKeepsItsCutsOwnPoints) {
    test::Session session;
    ImportedFile file = Import("real/msi_RadioInnovation_RI_763.msi");
    ImportChoice choice;
    choice.cut = 2;
    ASSERT_TRUE(LoadImportedCut(*session.store, session.platform, kSlotB, file, choice));
    const std::vector<CutPoint>& points = session.store->SlotPoints[kSlotB].points;
    ASSERT_EQ(points.size(), 459u);
    // MSI elevations count downwards from the front horizon: 0.1° below it is the program's 90.1°.
    auto at = [&](double angle) {
        for (const CutPoint& point : points)
            if (std::fabs(point.angle - angle) < 1e-9) return point.field;
        return -1.0;
    };
    double peak = 0;
    for (const CutPoint& point : points) peak = std::max(peak, point.field);
    EXPECT_NEAR(at(91), 1.0, 1e-12); // the minimum attenuation, 1° below the horizon
    EXPECT_NEAR(peak, 1.0, 1e-12);
    EXPECT_GT(at(90.1), 0);
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end(),
                               [](const CutPoint& a, const CutPoint& b) { return a.angle < b.angle; }));

    ASSERT_EQ(OpenPatternIntoSlot(*session.store, session.platform, kSlotA, test::Fixture("patterns/quadrants.hor")),
              OpenOutcome::Loaded);
    const std::vector<CutPoint>& own = session.store->SlotPoints[kSlotA].points;
    ASSERT_EQ(own.size(), 4u); // 0, 90, 180, 270; 360 is 0 again and the later point stays
    EXPECT_EQ(own[1].angle, 90);
    EXPECT_EQ(own[1].field, 0.5);
    ClearSlot(*session.store, kSlotA);
    EXPECT_TRUE(session.store->SlotPoints[kSlotA].empty());
}

// Between any two given angles the level is interpolated, however far apart they lie; only the
// arc outside the file's first and last angle is not covered, and the notice names it.
TEST(PatternImport, UnevenlySpacedCutsAreInterpolatedBetweenAnyTwoPoints) {
    // A real SPLAT! elevation file: 2° near the beam, then 10° and 50° apart, from 10° above the
    // horizon to 90° below it (the program's 80° to 180°).
    ImportResult read = ReadImportFile(test::Fixture("real/splat_ALFA_868_5dBi.el"));
    ASSERT_TRUE(read.file) << read.error;
    const ImportedFile& el = *read.file;
    ASSERT_EQ(el.cuts.size(), 1u); // alone, without its .az
    std::optional<ImportedPattern> pattern = MakePattern(el, ImportChoice{});
    ASSERT_TRUE(pattern);
    EXPECT_EQ(pattern->uncoveredDegrees, 259);
    EXPECT_NEAR(pattern->levels[115], (0.10 + 0.05) / 2, 1e-12);       // between 20° (0.10) and 30° (0.05) below
    EXPECT_NEAR(pattern->levels[150], 0.02 * (180 - 150) / 50, 1e-12); // between 40° (0.02) and 90° (0)
    EXPECT_EQ(pattern->levels[79], 0);
    EXPECT_EQ(pattern->points.gap, std::make_pair(180.0, 80.0));
    EXPECT_EQ(PatternNotices(*pattern).back(), "Cobertura parcial: 259 graus sem dados, entre 180° e 80°");

    // An MSI thinned to 10° steps outside ±20°: every degree covered, linear in field between the steps.
    std::string msi = "NAME fino\r\nHORIZONTAL 81\r\n";
    auto attenuation = [](int a) { return 0.1 * std::min(a, 360 - a); };
    std::vector<int> angles;
    for (int a = 0; a < 360; a += a < 20 || a >= 340 ? 1 : 10) angles.push_back(a);
    for (int a : angles) msi += std::to_string(a) + " " + std::to_string(attenuation(a)) + "\r\n";
    ImportResult thin = ReadImport(msi);
    ASSERT_TRUE(thin.file) << thin.error;
    const ImportedFile& thinned = *thin.file;
    ASSERT_EQ(thinned.cuts[0].points.size(), angles.size());
    std::optional<ImportedPattern> h = MakePattern(thinned, ImportChoice{});
    ASSERT_TRUE(h);
    EXPECT_EQ(h->uncoveredDegrees, 0);
    EXPECT_FALSE(h->points.gap);
    double at40 = std::pow(10.0, -4.0 / 20), at50 = std::pow(10.0, -5.0 / 20);
    EXPECT_NEAR(h->levels[47], at40 + (at50 - at40) * 0.7, 1e-12);
    EXPECT_EQ(PatternNotices(*h).size(), 1u);
}

// Radio Mobile's second layout: 360 horizontal values, then 181 vertical from 90° above the
// horizon to 90° below it.
TEST(PatternImport, RadioMobilesSecondLayout) {
    std::string text;
    for (int a = 0; a < 360; ++a) text += std::to_string(-0.05 * std::min(a, 360 - a)) + "\r\n";
    for (int k = 0; k <= 180; ++k) text += std::to_string(-0.2 * std::abs(k - 92)) + "\r\n"; // its peak 2° below
    ImportResult read = ReadImport(text);
    ASSERT_TRUE(read.file) << read.refusal;
    EXPECT_EQ(read.file->format, ImportFormat::RadioMobile);
    ASSERT_EQ(read.file->cuts.size(), 2u);
    EXPECT_EQ(read.file->cuts[1].points.size(), 181u);
    ImportChoice vertical;
    vertical.cut = 2;
    ImportedPattern v = Pattern(*read.file, vertical);
    EXPECT_EQ(PeakDegree(v), 92);
    EXPECT_EQ(v.uncoveredDegrees, 179);
    EXPECT_NEAR(v.levels[90], std::pow(10.0, -0.4 / 20), 1e-12);
}

// A CSV that is not one cut is refused with what was found, or read as told: the columns to take,
// the block of repeated angles; a network planner's table gives both cuts and its header; the
// program's own CSV says its plane.
TEST(PatternImport, ACsvThatIsNotACutIsRefusedOrReadAsTold) {
    std::string table = "theta,phi,ganho\n";
    for (int phi = 0; phi < 360; phi += 90)
        for (int theta = 0; theta <= 180; theta += 45)
            table += std::to_string(theta) + "," + std::to_string(phi) + "," + std::to_string(-phi / 30.0) + "\n";
    ImportResult refused = ReadImport(table);
    EXPECT_FALSE(refused.recognised);
    EXPECT_NE(refused.refusal.find("nem CSV (3 colunas numéricas: theta, phi, ganho — use --columns)"),
              std::string::npos)
        << refused.refusal;
    CsvChoice columns;
    columns.angleColumn = 1;
    columns.levelColumn = 3;
    ImportResult blocks = ReadImportBytes(std::string(table), columns);
    EXPECT_NE(blocks.refusal.find("nem CSV (4 blocos de ângulos repetidos — use --block N)"), std::string::npos)
        << blocks.refusal;
    columns.block = 2; // phi = 90: theta 0..180 at -3 dB
    ImportResult taken = ReadImportBytes(std::string(table), columns);
    ASSERT_TRUE(taken.file) << taken.refusal << taken.error;
    ASSERT_EQ(taken.file->cuts.size(), 1u);
    ASSERT_EQ(taken.file->cuts[0].points.size(), 5u);
    EXPECT_EQ(taken.file->cuts[0].points[2].angle, 90);
    EXPECT_EQ(taken.file->cuts[0].points[2].value, -3);
    columns.block = 9;
    EXPECT_NE(ReadImportBytes(std::string(table), columns).refusal.find("--block 9: o arquivo tem 4 blocos"),
              std::string::npos);

    // A network planner's layout: metadata, then angle, azimuth gain and elevation gain.
    std::string planner = "----SpecMetadata----\nManufacturer,Model Name,Acquisition Frequency (MHz),Nominal Gain "
                          "(dBi),Polarization\nAcme,SX-1,2450,18.5,VERTICAL\n----PatternData----\nAngle (Degrees),"
                          "Azimuth Gain (dBi),Elevation Gain (dBi)\n";
    for (int a = -179; a <= 180; ++a)
        planner += std::to_string(a) + "," + std::to_string(18.5 - std::abs(a) / 10.0) + "," +
                   std::to_string(18.5 - std::abs(a - 2) / 5.0) + "\n";
    ImportResult both = ReadImport(planner);
    ASSERT_TRUE(both.file) << both.refusal;
    ASSERT_EQ(both.file->cuts.size(), 2u);
    EXPECT_EQ(both.file->maker, "Acme");
    EXPECT_EQ(both.file->model, "SX-1");
    EXPECT_EQ(both.file->gain + " " + both.file->gainUnit, "18.5 dBi");
    EXPECT_EQ(both.file->cuts[1].frequency, "2450");
    EXPECT_TRUE(both.file->cuts[1].vertical);
    ImportChoice vertical;
    vertical.cut = 2;
    EXPECT_EQ(PeakDegree(Pattern(*both.file, vertical)), 92); // 2° below the horizon

    // The program's own CSV of a vertical cut reads back vertical.
    ExportSource source;
    Cut cut{};
    for (int d = 0; d <= 360; ++d) cut[static_cast<std::size_t>(d)] = d == 95 ? 1 : 0.5;
    source.vertical = cut;
    ImportResult own = ReadImport(ExportPattern(source, PatternFormat::Csv).files[0].bytes);
    ASSERT_TRUE(own.file);
    EXPECT_TRUE(own.file->cuts[0].vertical);
    EXPECT_EQ(PeakDegree(Pattern(*own.file, ImportChoice{})), 95);
}
