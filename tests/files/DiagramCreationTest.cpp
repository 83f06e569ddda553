/*
 * Drives the window that builds a pattern by hand: choosing a cut, typing angle and level pairs,
 * entering them, storing identification and saving through a scripted file dialog. Points
 * accumulate in PointAngles and PointValues from index 1, and a successful Save clears the window
 * for a new diagram. Saved files are read back with LoadPatternFile to show what the reader
 * accepts, and BuildLevelTable lists a loaded slot's points.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

#include "files/DiagramCreation.h"
#include "files/PatternReader.h"
#include "support/ScriptedPlatform.h"
#include "support/TestSupport.h"

using namespace zorodod;
namespace fs = std::filesystem;

namespace {

class CreationTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_unique<PatternStore>();
        diagram = std::make_unique<DiagramCreation>(*store, platform);
        diagram->Load();
    }
    void Point(const std::string& angle, const std::string& value) {
        diagram->TypeAngle(angle);
        diagram->TypeLevel(value);
        diagram->EnterPoint();
    }
    std::string Messages() {
        std::string all;
        for (const auto& m : platform.messages) all += m.title + ": " + m.text + "\n";
        platform.messages.clear();
        return all;
    }
    // The queued answer is the path the save dialog returns; the saved file comes back as read.
    std::string Save(const std::string& name) {
        std::string path = (dir / name).string();
        platform.fileAnswers.push_back(path);
        diagram->Save();
        return test::ReadFile(path);
    }
    std::unique_ptr<PatternStore> store;
    ScriptedPlatform platform;
    std::unique_ptr<DiagramCreation> diagram;
    test::TempDir temp;
    // Declared after temp, so it is initialised from a directory that already exists.
    fs::path dir = temp.Path();
};

} // namespace

TEST_F(CreationTest, TwoPointsWithoutIdentificationMakeSeventeenLines) {
    diagram->ChooseHorizontal();
    Point("0", "1");
    Point("360", "1");
    std::string file = Save("dois.hor");
    // Seventeen lines: two header lines, an angle line and a level line for each point, and eleven
    // empty lines.
    EXPECT_EQ(file, "Vidavuz1.0\r\ncriahorizontal\r\n 0\r\n 1\r\n 360\r\n 1\r\n\r\n\r\n"
                    "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    EXPECT_EQ(Messages(), "ATENÇÃO: O Diagrama não tem\r\ninformação de Identidade\n");
    EXPECT_EQ(platform.fileDialogs[0].request.filter, "Arquivos horizontal (*.hor)|*.hor");
    EXPECT_EQ(platform.fileDialogs[0].request.title, "Salva Diagrama");
    // The window starts a new diagram.
    EXPECT_EQ(diagram->ListText(), "");
    EXPECT_EQ(diagram->DiagramType, "");
    EXPECT_FALSE(store->PointsEntered);
    EXPECT_EQ(diagram->NextPoint, 1);
}

TEST_F(CreationTest, EntryRulesAndTheList) {
    diagram->ChooseVertical();
    Point("10", "0.5");
    // Each row is angle, level and 20·log10 of the level: 0.5 gives -6.0.
    EXPECT_EQ(diagram->ListText(), "10   0.5    -6.0\r\n");
    EXPECT_EQ(diagram->AngleText, "");
    diagram->TypeAngle("10");
    diagram->TypeLevel("0.5");
    diagram->EnterPoint();
    EXPECT_EQ(Messages(), "ERRO: Duplicidade de dados\r\nvalores desconsiderados\n");
    EXPECT_EQ(diagram->AngleText, "10"); // the boxes keep their text
    diagram->TypeLevel("0.6");
    diagram->EnterPoint();
    EXPECT_EQ(Messages(), "ATENÇÃO: Refresh no valor\r\nassociado ao angulo\n");
    // The same angle with a new level replaces point 1 rather than adding one; 0.6 lists as -4.4
    // dB.
    EXPECT_EQ(diagram->PointValues[1].Number(), 0.6);
    EXPECT_EQ(diagram->ListText(), "10   0.6    -4.4\r\n10   0.5    -6.0\r\n"); // newest on top
    diagram->EnterPoint();                                                      // both boxes empty
    EXPECT_EQ(Messages(), "ERRO: Entre com dados de\r\nangulo e valor\n");
    Point("5", "1");
    // An angle below the last entered 10 is refused.
    EXPECT_EQ(Messages(), "ERRO: Angulo deve variar de forma crescente\r\nvalores desconsiderados\n");
    diagram->TypeAngle("400");
    EXPECT_EQ(Messages(), "ERRO: Ângulo deve ser positivo\r\ne no intervalo [0,360]\n");
    // An out-of-range angle resets the entry angle to 0.
    EXPECT_EQ(diagram->EntryAngle, 0);
    diagram->TypeAngle("20");
    diagram->TypeLevel("1000");
    EXPECT_EQ(Messages(), "ERRO: Valor máximo deve ser < 1000\n");
    EXPECT_FALSE(diagram->EnterEnabled);
    diagram->TypeLevel("-1");
    EXPECT_EQ(Messages(), "ERRO: Valor deve ser positivo\n");
    diagram->TypeLevel("999");
    EXPECT_TRUE(diagram->EnterEnabled);
    diagram->TypeLevel("0");
    diagram->EnterPoint();
    // A level of 0 lists at the -99.9 dB floor.
    EXPECT_EQ(diagram->ListText().substr(0, 17), "20   0.0    -99.9");
    diagram->LevelUnit = "dB";
    Point("30", "-100");
    // In dB, -100 is stored as 10^(-100/20) = 1e-05.
    EXPECT_EQ(diagram->PointValues[3].Number(), 1e-05);
    EXPECT_EQ(diagram->ListText().substr(0, 19), "30   0.0    -100.0\r");
    EXPECT_EQ(platform.messages.size(), 0u);
}

TEST_F(CreationTest, ValuesInDecibelsAreWrittenLinearAndTheFileReadsBack) {
    diagram->ChooseHorizontal();
    diagram->LevelUnit = "dB";
    Point("0", "0");
    Point("90", "-3");
    Point("360", "0");
    StoreIdentity(*store, platform, {"Antena Ç", "", "98.1 MHz"});
    // Counts the two non-empty fields.
    EXPECT_EQ(store->FieldCounter, 2);
    std::string path = (dir / "tres.hor").string();
    std::string file = Save("tres.hor");
    // -3 dB is written as its linear value, 10^(-3/20) ≈ 0.70795.
    EXPECT_NE(file.find("\r\n 90\r\n .707945784384138\r\n"), std::string::npos);
    EXPECT_NE(file.find("Antena \xC7\r\n\r\n98.1 MHz\r\n"), std::string::npos); // Windows-1252
    EXPECT_EQ(Messages(), "");

    auto slots = std::make_unique<PatternStore>();
    bool status = false;
    ASSERT_EQ(LoadPatternFile(*slots, platform, status, kSlotA, path).outcome, LoadOutcome::Loaded);
    // Sample 46 is 45°, midway between the points at 0° (level 1) and 90°, and it reads their
    // average.
    EXPECT_DOUBLE_EQ(slots->PatternSamples(0, 46).Number(), (1 + 0.707945784384138) / 2);
    EXPECT_EQ(slots->IdentityFields(0, 1), "Antena Ç");
}

TEST_F(CreationTest, AFieldTypedOverSeveralLinesIsWrittenAsOneLine) {
    diagram->ChooseVertical();
    Point("0", "1");
    StoreIdentity(*store, platform, {"A", "", "", "", "", "", "torre\r\n30 m", "", "obs 1\nobs 2\rfim"});
    EXPECT_EQ(store->IdentityFields(kSlotCreation, 7), "torre\r\n30 m"); // the box keeps what was typed
    std::string path = (dir / "linhas.ver").string();
    std::string file = Save("linhas.ver");
    // CR LF, a lone LF and a lone CR each become a single space in the file.
    EXPECT_EQ(file.substr(file.size() - 31), "torre 30 m\r\n\r\nobs 1 obs 2 fim\r\n");

    auto slots = std::make_unique<PatternStore>();
    bool status = false;
    ASSERT_EQ(LoadPatternFile(*slots, platform, status, kSlotA, path).outcome, LoadOutcome::Loaded);
    EXPECT_EQ(slots->IdentityFields(0, 7), "torre 30 m");
    EXPECT_EQ(slots->IdentityFields(0, 9), "obs 1 obs 2 fim");
}

TEST_F(CreationTest, FractionalAnglesAreSavedButDoNotReadBack) {
    diagram->ChooseVertical();
    Point("0", "1");
    Point("0.5", "1");
    Point("360", "1");
    std::string path = (dir / "meio.ver").string();
    Save("meio.ver");
    auto slots = std::make_unique<PatternStore>();
    bool status = false;
    // The file holding 0.5° is refused on reading.
    EXPECT_EQ(LoadPatternFile(*slots, platform, status, kSlotA, path).outcome, LoadOutcome::Failed);
}

TEST_F(CreationTest, SavingAsksBeforeReplacingAndRefusesWithoutData) {
    diagram->Save();
    EXPECT_EQ(Messages(), "ERRO: Não existem dados\r\n\n");
    EXPECT_FALSE(diagram->CheckIdentifiable());
    EXPECT_EQ(Messages(), "ERRO: Não existem dados\r\nIdentidade Inibida\n");
    Point("0", "1");
    diagram->Save();
    EXPECT_EQ(
        Messages(),
        "ATENÇÃO: O Diagrama não tem\r\ninformação de Identidade\nERRO: Selecione o tipo de\r\ndiagrama desejado\n");
    diagram->ChooseHorizontal();
    std::string path = (dir / "existe.hor").string();
    std::ofstream(path) << "antigo";
    platform.fileAnswers.push_back(path);
    // The first answer goes to the notice and the second to the overwrite question; No leaves the
    // old contents.
    platform.messageAnswers = {MessageAnswer::Ok, MessageAnswer::No}; // the identification notice, the question
    diagram->Save();
    EXPECT_EQ(platform.messages.back().text, "Escrever sobre o arquivo já existente?");
    EXPECT_EQ(platform.messages.back().defaultButton, MessageAnswer::No);
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "antigo");
    EXPECT_EQ(diagram->ListText().empty(), false); // the window keeps its data
    // A cancelled dialog saves nothing, and the list stays.
    platform.fileAnswers.push_back(std::nullopt);  // cancelled: nothing happens
    diagram->Save();
    EXPECT_FALSE(diagram->ListText().empty());
    EXPECT_EQ(diagram->LastFileName, path); // offered again
}

TEST_F(CreationTest, AtMost361Points) {
    diagram->ChooseHorizontal();
    // 361 points from 0° to 180° in half-degree steps fill indices 1..361.
    for (int k = 0; k < 361; ++k) Point(std::to_string(k * 0.5), "1");
    EXPECT_EQ(diagram->NextPoint, 362);
    EXPECT_EQ(Messages(), "");
    Point("200", "1");
    EXPECT_EQ(Messages(), "ERRO: Diagrama com no máximo\r\n361 pontos\n");
    EXPECT_EQ(diagram->NextPoint, 362);
    // The refused point leaves entry 362 empty.
    EXPECT_TRUE(diagram->PointAngles[362].Text().empty());
}

TEST_F(CreationTest, LevelTableOfLoadedSlots) {
    std::string path = (dir / "p.hor").string();
    std::ofstream(path, std::ios::binary) << "Vidavuz1.0\r\ncriahorizontal\r\n000\r\n1\r\n90\r\n.5\r\n180\r\n0\r\n"
                                             "270\r\n-1\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
    bool status = false;
    ASSERT_EQ(LoadPatternFile(*store, platform, status, kSlotB, path).outcome, LoadOutcome::Loaded);
    EXPECT_EQ(BuildLevelTable(*store, platform, kSlotB),
              "000   1.00    0.0\r\n90   0.50    -6.0\r\n180   0.00    -99.9\r\n270   -1.00    -99.9\r\n");

    std::string nsma = test::Fixture("patterns/nsma361_ascending.pat");
    ASSERT_EQ(LoadPatternFile(*store, platform, status, kSlotA, nsma).outcome, LoadOutcome::Loaded);
    std::string table = BuildLevelTable(*store, platform, kSlotA);
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 361);
    EXPECT_NE(table.find("180   1.00    0.0\r\n"), std::string::npos);
    EXPECT_EQ(table.substr(0, 17), "0   0.35    -9.0\r");
    // The staged sample at index 181, 180°, holds the peak.
    EXPECT_EQ(store->StageSamples(0, 181).Number(), 1.0);
    // The busy indicator is shown while the table is built and cleared afterwards.
    EXPECT_EQ(platform.busyCalls, (std::vector<bool>{true, false}));
}

TEST_F(CreationTest, IdentityEntryStoresIntoTheCreationRow) {
    store->IdentityFields(2, 3) = "antes";
    // With every field empty there is only a notice, the counter is 0 and row 2 is left as it was.
    StoreIdentity(*store, platform, {"", "", "", "", "", "", "", "", ""});
    EXPECT_EQ(Messages(), "ATENÇÃO: Não existem atributos\r\nde Identidade\n");
    EXPECT_EQ(store->FieldCounter, 0);
    StoreIdentity(*store, platform, {"A", "", "", "", "", "", "", "", "obs"});
    EXPECT_EQ(store->IdentityFields(2, 1), "A");
    // An empty field does not overwrite what row 2 already held.
    EXPECT_EQ(store->IdentityFields(2, 3), "antes");
    EXPECT_EQ(store->IdentityFields(2, 9), "obs");
    // Slot A's row is untouched.
    EXPECT_EQ(store->IdentityFields(0, 1), "");
    EXPECT_EQ(store->FieldCounter, 2);
}
