/*
 * Tests LoadPatternFile, which reads a pattern file into one slot of a PatternStore and returns a
 * LoadResult whose outcome is Loaded, Refused, Failed or NoPath. Each test gets a fresh store, a
 * ScriptedPlatform that records every message box, and a temporary directory for files built on
 * the fly. Point files are interpolated onto 361 whole-degree columns, and catalogue and optimised
 * kinds are stored as read. NSMA files of 73 to 3601 points are reordered so that point 1 lands in
 * column 181. Refusals show exactly one critical message, while failures return quietly.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

#include "files/PatternReader.h"
#include "support/ScriptedPlatform.h"
#include "support/TestSupport.h"
#include "text/TextCodec.h"

using namespace zorodod;
namespace fs = std::filesystem;

namespace {

const std::string kPatterns = test::Fixture("patterns/");
const std::string kReal = test::Fixture("real/");

// Converts decibels to a linear field ratio, 10^(dB/20), so Db(0) is 1 and Db(-6.0) is about
// 0.501; the NSMA expectations compare against amplitude, not power.
double Db(double decibel) { return std::pow(10.0, decibel / 20.0); }

std::string ReadFixture(const std::string& path) { return test::ReadFile(path); }

// Uses CR LF endings, the same ones the fixtures use; the line-ending test converts from these to
// LF and to CR.
std::string Join(const std::vector<std::string>& lines) { return JoinLines(lines, LineEnding::CrLf); }

// Nine identification lines that go after the two blank end lines of a built point file; with only
// two of them the load fails, as the "no identification" case shows.
const std::vector<std::string> kIdentity = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};

class ReaderTest : public ::testing::Test {
protected:
    // A fresh store for each test keeps one test's loaded data from leaking into the next; the
    // case loops below also recreate it per case.
    void SetUp() override { store = std::make_unique<PatternStore>(); }

    // status is reset before every call, so a check of it reflects only this load; the slot
    // defaults to A.
    LoadResult Load(const std::string& path, int slot = kSlotA) {
        status = false;
        return LoadPatternFile(*store, platform, status, slot, path);
    }
    std::string Write(const std::string& name, const std::string& bytes) { return temp.Write(name, bytes); }
    // The slot constant doubles as the row index, so Sample(c) reads slot A and Sample(c, kSlotB)
    // reads slot B.
    double Sample(int column, int row = kSlotA) const { return store->PatternSamples(row, column).Number(); }

    std::unique_ptr<PatternStore> store;
    ScriptedPlatform platform;
    bool status = false;
    test::TempDir temp;
    // Members initialise in declaration order, so temp must stay above dir or Path() would run on
    // an unconstructed TempDir.
    fs::path dir = temp.Path();
};

} // namespace

// Column 0 keeps the kind line, and columns 1..361 hold 0°..360°. Column 46 (45°) lies midway
// between the 0° level 1.0 and the 90° point at 0.5, so linear interpolation gives 0.75. The raw
// angle and level texts of each point are also kept, and a successful load shows no message.
TEST_F(ReaderTest, PointFileIsInterpolatedToWholeDegrees) {
    LoadResult result = Load(kPatterns + "quadrants.hor");
    ASSERT_EQ(result.outcome, LoadOutcome::Loaded) << result.detail;
    EXPECT_TRUE(status);
    EXPECT_EQ(store->PatternSamples(0, 0).Text(), "criahorizontal");
    EXPECT_EQ(Sample(1), 1.0);
    EXPECT_EQ(Sample(46), 0.75);
    EXPECT_EQ(Sample(91), 0.5);
    EXPECT_EQ(Sample(136), 0.75);
    EXPECT_EQ(Sample(361), 1.0);
    EXPECT_EQ(store->PointCountA, 5);
    EXPECT_EQ(store->SampleCountA, 361);
    EXPECT_EQ(store->RawAngles(0, 2).Text(), "90");
    EXPECT_EQ(store->RawValues(0, 2).Text(), "0.5");
    EXPECT_EQ(store->IdentityFields(0, 1), "Antena teste");
    EXPECT_EQ(store->IdentityFields(0, 9), "nenhuma");
    EXPECT_TRUE(platform.messages.empty());
}

// A sector file loaded into slot B writes only the columns between its first and last point
// (81..101). On a fresh store, columns outside that span stay empty, and slot A's row is not
// touched.
TEST_F(ReaderTest, ColumnsOutsideThePointsStayAsTheyWere) {
    ASSERT_EQ(Load(kPatterns + "sector.ver", kSlotB).outcome, LoadOutcome::Loaded);
    EXPECT_EQ(store->PatternSamples(1, 81).Number(), 0.25);
    EXPECT_EQ(store->PatternSamples(1, 86).Number(), 0.625);
    EXPECT_EQ(store->PatternSamples(1, 91).Number(), 1.0);
    EXPECT_EQ(store->PatternSamples(1, 101).Number(), 0.5);
    EXPECT_TRUE(store->PatternSamples(1, 80).IsEmpty());
    EXPECT_TRUE(store->PatternSamples(1, 102).IsEmpty());
    EXPECT_TRUE(store->PatternSamples(0, 91).IsEmpty()); // slot A untouched
    EXPECT_EQ(store->PointCountB, 3);

    // ClearSlot fills the row with the number 0 rather than emptying it, so after reloading,
    // column 80 reads as the number 0.
    ClearSlot(*store, kSlotB);
    ASSERT_EQ(Load(kPatterns + "sector.ver", kSlotB).outcome, LoadOutcome::Loaded);
    EXPECT_TRUE(store->PatternSamples(1, 80).IsNumber());
    EXPECT_EQ(store->PatternSamples(1, 80).Number(), 0.0);
}

// When two points share an angle, the later level is used in interpolation.
TEST_F(ReaderTest, EqualAnglesKeepTheLaterLevelAndOnePointWritesNothing) {
    ASSERT_EQ(Load(kPatterns + "equal_angles.hor").outcome, LoadOutcome::Loaded);
    EXPECT_DOUBLE_EQ(Sample(6), 0.6);
    EXPECT_EQ(Sample(11), 0.8);
    EXPECT_DOUBLE_EQ(Sample(16), 0.9);

    // A single point gives nothing to interpolate, so the zeros left by ClearSlot remain in all
    // 361 columns, yet status still becomes true.
    ClearSlot(*store, kSlotA);
    ASSERT_EQ(Load(kPatterns + "one_point.hor").outcome, LoadOutcome::Loaded);
    EXPECT_TRUE(status);
    EXPECT_EQ(store->PointCountA, 1);
    for (int c = 1; c <= 361; ++c) ASSERT_EQ(Sample(c), 0.0) << c;
}

// In the optimised kind, StageSamples row 0, column 0 holds the header text even though the file
// went to slot B, and the slot's own row keeps the stage columns.
TEST_F(ReaderTest, OptimisedAndCatalogueKinds) {
    ASSERT_EQ(Load(kPatterns + "optimised.hor", kSlotB).outcome, LoadOutcome::Loaded);
    EXPECT_EQ(store->StageSamples(0, 0).Text(), "cabecalho"); // always row 0
    EXPECT_EQ(store->StageSamples(1, 1).Text(), "a");
    EXPECT_EQ(store->StageSamples(1, 3).Text(), "c");
    EXPECT_EQ(store->PointCountB, 3);
    EXPECT_EQ(store->PatternSamples(1, 6).Number(), 0.75);
    EXPECT_EQ(store->PatternSamples(1, 21).Number(), 0.0);
    EXPECT_EQ(store->IdentityFields(1, 3), "100 MHz");

    ASSERT_EQ(Load(kPatterns + "catalogue.hor").outcome, LoadOutcome::Loaded);
    // The catalogue fixture's levels fall by 1/400 per degree; for example, column 361 holds 1 -
    // 360/400 = 0.1. Text found after column 361 is kept as text in column 362.
    for (int k = 1; k <= 361; ++k) ASSERT_DOUBLE_EQ(Sample(k), 1 - (k - 1) / 400.0) << k;
    EXPECT_EQ(store->PatternSamples(0, 362).Text(), "extra");
    EXPECT_EQ(store->SampleCountA, 361);
    EXPECT_EQ(store->IdentityFields(0, 4), "H");
}

// The NSMA revision tag in front of a point-file body still loads as a point file. Its two points,
// 0° at 1 and 360° at 0.5, give 0.75 at column 181 (180°).
TEST_F(ReaderTest, EitherTagWithAnyKindAndEveryLineEnding) {
    std::string text =
        Join({"REVNUM:,NSMA WG16.99.050", "criahorizontal", "0", "1", "360", ".5", "", ""}) + Join(kIdentity);
    ASSERT_EQ(Load(Write("nsma-tag.hor", text)).outcome, LoadOutcome::Loaded);
    EXPECT_DOUBLE_EQ(Sample(181), 0.75);

    std::string crlf = ReadFixture(kPatterns + "quadrants.hor");
    // Re-joins the CR LF fixture with LF only and then with CR only. ClearSlot between passes
    // keeps a stale value from making a pass succeed.
    for (const char* ending : {"\n", "\r"}) {
        std::string converted;
        for (const auto& line : SplitLines(crlf)) converted += line + ending;
        ClearSlot(*store, kSlotA);
        ASSERT_EQ(Load(Write("ending.hor", converted)).outcome, LoadOutcome::Loaded);
        EXPECT_EQ(Sample(46), 0.75);
        EXPECT_EQ(store->IdentityFields(0, 9), "nenhuma");
    }
}

// Identification bytes in Windows-1252 come back as UTF-8 text, accents included.
TEST_F(ReaderTest, IdentificationInWindows1252IsReadAsText) {
    ASSERT_EQ(Load(kPatterns + "ansi_identity.hor").outcome, LoadOutcome::Loaded);
    EXPECT_EQ(store->IdentityFields(0, 1), "Antena Polarização");
    EXPECT_EQ(store->IdentityFields(0, 9), "ç");
}

// Point 1 of the file goes to column 181, and the middle point 181 goes to column 1. NsmaLines
// keeps the raw NSMA lines as text.
TEST_F(ReaderTest, Nsma361IsReorderedSoThatTheMiddlePointIsZeroDegrees) {
    ASSERT_EQ(Load(kPatterns + "nsma361_ascending.pat").outcome, LoadOutcome::Loaded);
    EXPECT_EQ(store->PatternSamples(0, 0).Text(), kNsmaKind);
    EXPECT_DOUBLE_EQ(Sample(1), Db(-9.0));     // point 181
    EXPECT_DOUBLE_EQ(Sample(181), Db(0.0));    // point 1
    EXPECT_DOUBLE_EQ(Sample(180), Db(-17.95)); // point 360
    // Column 361 repeats column 1, which closes the circle.
    EXPECT_DOUBLE_EQ(Sample(361), Sample(1));
    EXPECT_EQ(store->SampleCountA, 361);
    EXPECT_EQ(store->NsmaLines(0, 2).Text(), "-0.05");
    // fields[0] only pads the array so that indices match field numbers 1..9; the loop never
    // compares it.
    const char* fields[] = {"",           "Acme Antenas",
                            "H",          "2450",
                            "V/V",        "modo RX @campo de teste",
                            "DBD/DBR",    "Teste de leitura",
                            "AC-2400-12", "Painel setorial 12 dBi"};
    for (int f = 1; f <= 9; ++f) EXPECT_EQ(store->IdentityFields(0, f), fields[f]) << f;

    // A descending file is read in the other direction: point 180 follows point 181 into column 2,
    // and point 360 lands in column 182 instead of column 180.
    ASSERT_EQ(Load(kPatterns + "nsma361_descending.pat", kSlotB).outcome, LoadOutcome::Loaded);
    EXPECT_DOUBLE_EQ(Sample(1, 1), Db(-9.0));     // point 181
    EXPECT_DOUBLE_EQ(Sample(182, 1), Db(-17.95)); // point 360
    EXPECT_DOUBLE_EQ(Sample(2, 1), Db(-8.95));    // point 180
    EXPECT_DOUBLE_EQ(Sample(361, 1), Db(-9.0));
    EXPECT_TRUE(platform.messages.empty());
}

// 73 points over 360° are 5° apart, so each gap of four stage columns is filled in fifths between
// its neighbours.
TEST_F(ReaderTest, Nsma73PointsFillsTheGapsExactlyByTheWholeStepRule) {
    ASSERT_EQ(Load(kPatterns + "nsma73.pat").outcome, LoadOutcome::Loaded);
    // Point k (level -(k-1) dB) sits in stage column 1 + 5(k-1); 0° is stage column 181 = point 37.
    auto stagePoint = [](int k) { return Db(-(k - 1.0)); };
    EXPECT_EQ(Sample(1), stagePoint(37));
    for (int j = 1; j <= 4; ++j) // stage 181 + j lies between points 37 and 38
        EXPECT_EQ(Sample(1 + j), (stagePoint(37) * (5 - j) + stagePoint(38) * j) / 5) << j;
    EXPECT_EQ(Sample(181), stagePoint(1));
    // Column 180 lies one step after point 72 and four before point 73, so it weighs point 73 four
    // fifths.
    EXPECT_EQ(Sample(180), (stagePoint(72) * 1 + stagePoint(73) * 4) / 5);
}

// 3601 points are 0.1° apart; every tenth point is kept, so column 2 takes point 1811, ten past
// column 1's point 1801.
TEST_F(ReaderTest, Nsma3601PointsTakesEveryTenthPoint) {
    ASSERT_EQ(Load(kPatterns + "nsma3601.pat").outcome, LoadOutcome::Loaded);
    EXPECT_DOUBLE_EQ(Sample(1), Db(-18.0));   // point 1801
    EXPECT_DOUBLE_EQ(Sample(2), Db(-18.1));   // point 1811
    EXPECT_DOUBLE_EQ(Sample(181), Db(0.0));   // point 1
    EXPECT_DOUBLE_EQ(Sample(180), Db(-35.9)); // point 3591
}

TEST_F(ReaderTest, NsmaStepThatIsNotWholeLeavesNoHoles) {
    ASSERT_EQ(Load(kPatterns + "nsma360.pat").outcome, LoadOutcome::Loaded);
    // 360 points over 360°: levels fall from point to point, so after reordering the samples
    // fall from 180° (point 1) around the circle; no column is left at 0.
    for (int c = 1; c <= 361; ++c) ASSERT_GT(Sample(c), 0.0) << c;
    // Both runs fall strictly, and column 1 exceeding column 180 shows the wrap is the only place
    // the order restarts.
    for (int c = 182; c <= 360; ++c) ASSERT_LT(Sample(c), Sample(c - 1)) << c;
    for (int c = 2; c <= 180; ++c) ASSERT_LT(Sample(c), Sample(c - 1)) << c;
    EXPECT_GT(Sample(1), Sample(180));
    EXPECT_EQ(Sample(181), 1.0);
}

// Slot B first takes the horizontal 361-point pattern. The vertical cut loaded into A then shows
// one notice with no icon, sets identity field 2 to "V", and equals slot B shifted by 90 columns.
TEST_F(ReaderTest, VerticalNsmaCutIsTurnedByNinetyDegreesWithItsNotice) {
    ASSERT_EQ(Load(kPatterns + "nsma361_ascending.pat", kSlotB).outcome, LoadOutcome::Loaded);
    ASSERT_EQ(Load(kPatterns + "nsma_vcut.pat").outcome, LoadOutcome::Loaded);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Ajuste EXATO na radial 90");
    EXPECT_EQ(platform.messages[0].title, "Função OffSet");
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::None);
    EXPECT_EQ(store->IdentityFields(0, 2), "V");
    for (int c = 1; c <= 361; ++c) {
        // Column c takes column c - 90, wrapping below 91; for example, column 91 takes column 1
        // and column 1 takes column 271.
        int from = c >= 91 ? c - 90 : c + 270;
        ASSERT_EQ(Sample(c), Sample(from, kSlotB)) << c;
    }
    EXPECT_DOUBLE_EQ(Sample(91), Db(-9.0)); // what was at 0° is at 90°
}

// Each refusal shows one critical ERRO box with OK, returns Refused, leaves status false and marks
// slot A not loaded. Code #1 covers other formats' files, #2 an unknown kind line, and #3 NSMA
// files with several frequencies or cuts.
TEST_F(ReaderTest, RefusalsShowTheirMessageAndKeepWhatWasStored) {
    struct Case {
        std::string path;
        std::string text;
        bool nsma;
    };
    const Case cases[] = {
        {kReal + "tia804b_Tongyu_TQJ-8010-9011DT0_791MHz_H-V_360pt.adf", "Formato incompativel #1\r\n! versão !",
         false},
        {kReal + "msi_Tongyu_TQJ-8010-9011DT0_791MHz.msi", "Formato incompativel #1\r\n! versão !", false},
        {kReal + "radiomobile_Ubiquiti_AM-V5G-Ti_5650MHz_120deg.ant", "Formato incompativel #1\r\n! versão !", false},
        {Write("kind.hor", Join({"Vidavuz1.0", "criadiagonal", "0", "1"})),
         "Formato incompativel #2\r\n! qualificação !", false},
        {kPatterns + "nsma_two_frequencies.pat", "Formato incompativel #3\r\n! multiplas frequências !", true},
        {kPatterns + "nsma_two_cuts.pat", "Formato incompativel #3\r\n! multiplos cortes !", true},
    };
    for (const auto& c : cases) {
        // The store and the message list are renewed per case, so each case's single message and
        // stored state are its own.
        store = std::make_unique<PatternStore>();
        platform.messages.clear();
        EXPECT_EQ(Load(c.path).outcome, LoadOutcome::Refused) << c.path;
        ASSERT_EQ(platform.messages.size(), 1u) << c.path;
        EXPECT_EQ(platform.messages[0].text, c.text);
        EXPECT_EQ(platform.messages[0].title, "ERRO");
        EXPECT_EQ(platform.messages[0].icon, MessageIcon::Critical);
        EXPECT_EQ(platform.messages[0].buttons, MessageButtons::Ok);
        EXPECT_FALSE(status);
        EXPECT_FALSE(store->SlotALoaded);
        // NSMA refusals happen after the header and identification were stored, so the count is
        // 361 and those lines remain; the other refusals leave the count at 0.
        EXPECT_EQ(store->SampleCountA, c.nsma ? 361 : 0) << c.path;
        if (c.nsma) {
            EXPECT_EQ(store->IdentityFields(0, 1), "Acme Antenas");
            EXPECT_EQ(store->NsmaLines(0, 22).Text(), "PATCUT:,H");
            EXPECT_EQ(store->PatternSamples(0, 0).Text(), kNsmaKind);
        }
    }
    EXPECT_TRUE(store->PatternSamples(0, 0).IsText()); // "#2" stored the kind line before refusing
}

// Malformed content returns Failed without any message box. All 361 columns of the fresh store
// must stay finite afterwards, even for levels such as 1e999 or 1e308.
TEST_F(ReaderTest, ErrorsAreReturnedWithoutAMessage) {
    // Builds a point-file body of count points at level 1, each angle being k * step truncated to
    // an int; it has no end lines or identification.
    auto points = [](int count, double step) {
        std::vector<std::string> lines = {"Vidavuz1.0", "criahorizontal"};
        for (int k = 0; k < count; ++k) {
            lines.push_back(std::to_string(static_cast<int>(k * step)));
            lines.push_back("1");
        }
        return lines;
    };
    // Adds the blank end lines and the identification, so each case built with it fails only for
    // its named fault.
    auto withEnd = [&](std::vector<std::string> lines) {
        lines.insert(lines.end(), {"", ""});
        lines.insert(lines.end(), kIdentity.begin(), kIdentity.end());
        return Join(lines);
    };
    std::string nsma = ReadFixture(kPatterns + "nsma73.pat");
    // Swaps the first occurrence of from in the 73-point fixture; from must occur there, because
    // with npos replace throws std::out_of_range.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = nsma;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Cuts the fixture just before the first point at -150°, leaving fewer points than NUPOIN
    // announces.
    auto truncated = [&](const std::string& after) { return nsma.substr(0, nsma.find(after)); };

    const std::pair<std::string, std::string> cases[] = {
        {"no end lines", Join(points(3, 10))},
        {"no identification", Join(points(3, 10)) + "\r\n\r\na\r\nb\r\n"},
        {"363 points", withEnd(points(363, 1))},
        {"not ascending", withEnd({"Vidavuz1.0", "criahorizontal", "10", "1", "0", "1"})},
        {"fractional step", withEnd({"Vidavuz1.0", "criahorizontal", "0", "1", "10.5", "1"})},
        {"angle 363", withEnd({"Vidavuz1.0", "criahorizontal", "0", "1", "363", "1"})},
        {"angle -2", withEnd({"Vidavuz1.0", "criahorizontal", "-2", "1", "0", "1"})},
        {"infinite level", withEnd({"Vidavuz1.0", "criahorizontal", "0", "1e999", "10", "1"})},
        {"short catalogue", Join({"Vidavuz1.0", "catalogado", "1", "1"})},
        {"empty file", ""},
        {"only the tag", "Vidavuz1.0\r\n"},
        {"NUPOIN missing", replaced("NUPOIN:,73", "NUMPTS:,73")},
        {"NUPOIN 0", replaced("NUPOIN:,73", "NUPOIN:,0")},
        {"NUPOIN 1", replaced("NUPOIN:,73", "NUPOIN:,1")},
        {"NUPOIN 3611", replaced("NUPOIN:,73", "NUPOIN:,3611")},
        {"non-digit count", replaced("NUPOIN:,73", "NUPOIN:,7x")},
        {"FSTLST 0,0", replaced("FSTLST:,-180,180", "FSTLST:,0,0")},
        {"FSTLST without comma", replaced("FSTLST:,-180,180", "FSTLST:,-180 180")},
        {"fewer points than announced", truncated("-150.0,")},
        {"level 1e308", replaced("-175.0,-1.0,", "-175.0,1e308,")},
        {"NOFREQ not a digit", replaced("NOFREQ:,1", "NOFREQ:,x")},
        {"NUMCUT missing digit", replaced("NUMCUT:,1", "NUMCUT:")},
        {"too few header lines", Join({"REVNUM:,NSMA WG16.99.050", "REVDAT:,19990520", "ANTMAN:,x"})},
        {"span too wide for 361 columns", replaced("FSTLST:,-180,180", "FSTLST:,-360,360")},
    };
    for (const auto& [name, text] : cases) {
        store = std::make_unique<PatternStore>();
        LoadResult result = Load(Write("error.pat", text));
        EXPECT_EQ(result.outcome, LoadOutcome::Failed) << name;
        EXPECT_TRUE(platform.messages.empty()) << name;
        for (int c = 1; c <= 361; ++c) ASSERT_TRUE(std::isfinite(Sample(c))) << name;
    }
    // A path that does not exist and a path that names a directory both return Failed.
    EXPECT_EQ(Load((dir / "missing.hor").string()).outcome, LoadOutcome::Failed);
    EXPECT_EQ(Load(dir.string()).outcome, LoadOutcome::Failed);
}

TEST_F(ReaderTest, TheLargestPointFileAndAnEmptyPath) {
    std::vector<std::string> lines = {"Vidavuz1.0", "criahorizontal"};
    // Adds one point per whole degree from 0 to 360 at level 1, 361 points in all.
    for (int k = 0; k <= 360; ++k) lines.insert(lines.end(), {std::to_string(k), "1"});
    // 362 points, the last two at the same angle: the later level stays; the end lines take column 363
    lines.insert(lines.end(), {"360", "0.5", "", ""});
    lines.insert(lines.end(), kIdentity.begin(), kIdentity.end());
    // 362 points are accepted, while 363 fail above. The second 360° point's level wins, so column
    // 361 is 0.5.
    ASSERT_EQ(Load(Write("362.hor", Join(lines))).outcome, LoadOutcome::Loaded);
    EXPECT_EQ(store->PointCountA, 362);
    EXPECT_EQ(Sample(361), 0.5);

    // status is set false by hand because LoadPatternFile is called directly here, without Load;
    // an empty path returns NoPath and leaves status false.
    status = false;
    EXPECT_EQ(LoadPatternFile(*store, platform, status, kSlotA, "").outcome, LoadOutcome::NoPath);
    EXPECT_FALSE(status);
}

// ShowReadError needs only the platform and shows the #0 critical message.
TEST(ShowReadError, ShowsTheOpenCommandsMessage) {
    ScriptedPlatform platform;
    ShowReadError(platform);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Formato incompativel #0\r\n! problema no arquivo !");
    EXPECT_EQ(platform.messages[0].title, "ERRO");
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Critical);
}
