/*
 * Tests the EDX conversion through one fixture. `Open` loads fixture patterns into slots A and B,
 * computes and stores the pair state, then builds and prepares an `EdxConversion`. Each test then
 * drives the conversion's choices, description and gain, and checks its options, validation
 * messages and written files. The scripted platform answers file dialogs and message boxes from
 * queues, in the order they are pushed, and records every message and dialog shown. A test queues
 * a path just before `Convert` so that the conversion saves there, and files live in a temporary
 * directory.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

#include "files/EdxExport.h"
#include "files/SlotOpening.h"
#include "support/ScriptedPlatform.h"
#include "support/TestSupport.h"
#include "text/TextCodec.h"

using namespace zorodod;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path) { return test::ReadFile(path); }

class EdxTest : public ::testing::Test {
protected:
    void SetUp() override { store = std::make_unique<PatternStore>(); }
    // An empty name leaves that slot unloaded and its path empty, which is how single-slot pairs
    // are set up. The pair state must be stored before the conversion is built and prepared, since
    // `Prepare` is given it. A second call replaces `edx`, so earlier references to the conversion
    // must not be used afterwards.
    EdxConversion& Open(const std::string& a, const std::string& b) {
        fileA = a.empty() ? "" : test::Fixture("patterns/" + a);
        fileB = b.empty() ? "" : test::Fixture("patterns/" + b);
        if (!a.empty()) {
            EXPECT_EQ(OpenPatternIntoSlot(*store, platform, kSlotA, fileA), OpenOutcome::Loaded);
        }
        if (!b.empty()) {
            EXPECT_EQ(OpenPatternIntoSlot(*store, platform, kSlotB, fileB), OpenOutcome::Loaded);
        }
        store->PairState = ComputePairState(*store, fileA, fileB);
        edx = std::make_unique<EdxConversion>(*store, platform);
        edx->Prepare(store->PairState, fileA, fileB);
        return *edx;
    }
    // The path is queued as the answer to the save dialog that `Convert` opens, so reading it back
    // gives the bytes just written.
    std::string Convert(const std::string& name) {
        std::string path = (dir / name).string();
        platform.fileAnswers.push_back(path);
        edx->Convert();
        return ReadFile(path);
    }
    std::unique_ptr<PatternStore> store;
    ScriptedPlatform platform;
    std::unique_ptr<EdxConversion> edx;
    std::string fileA, fileB;
    test::TempDir temp;
    // `temp` is declared before `dir`, so it is constructed first and `dir` can take its path.
    fs::path dir = temp.Path();
};

} // namespace

TEST_F(EdxTest, AHorizontalAndVerticalPairWithOneCutMatchesTheExpectedFile) {
    EdxConversion& e = Open("quadrants.hor", "sector.ver");
    EXPECT_EQ(store->PairState, EdxPair::HorizontalAVerticalB);
    EXPECT_TRUE(e.Options[3].visible && e.Options[1].enabled && !e.Options[2].enabled);
    EXPECT_EQ(e.PairText, "Combinação dos diagramas acima : .hor + .ver");
    e.ChoosePair();
    EXPECT_TRUE(e.Options[4].value && e.Options[8].enabled);
    e.Description = "Antena X";
    e.GainText = "12.5";
    // The written file must match the fixture byte for byte, not just line by line.
    EXPECT_EQ(Convert("antena.pat"), ReadFile(test::Fixture("edx/antena_x.pat")));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Conversão EDX OK");
    EXPECT_EQ(platform.messages[0].text, "Arquivo gerado com sucesso!");
    EXPECT_EQ(platform.fileDialogs[0].request.title, "Salva Arquivo EDX");
    EXPECT_EQ(platform.fileDialogs[0].request.filter, "Arquivos diagrama @EDX (*.pat)|*.pat");
    // A null of the vertical window (column 111, -20°) is written 0.001 and stays raised in the store.
    EXPECT_EQ(store->PatternSamples(1, 111).Number(), 0.001);
}

TEST_F(EdxTest, SeventyTwoCutsAndTheAzimuthAlone) {
    EdxConversion& e = Open("quadrants.hor", "sector.ver");
    e.ChoosePair();
    e.SelectCut(8);
    e.Description = "X";
    e.GainText = "3.";
    auto lines = SplitLines(Convert("72.pat"));
    ASSERT_EQ(lines.size(), 364u + 72u * 57u);
    EXPECT_EQ(lines[363], " 72  56");
    EXPECT_EQ(lines[364], " 0");
    EXPECT_EQ(lines[364 + 57], " 5");
    EXPECT_EQ(lines.back(), "-45 0.001");
    EXPECT_EQ(lines[364 + 57 * 71], " 355");

    e.ChooseSlotA(); // the cuts no longer count
    EXPECT_EQ(e.Cuts(), 0);
    // With slot A alone, only the 364 lines that come before the cut blocks are written, and the
    // header gives no cut count.
    auto alone = SplitLines(Convert("alone.pat"));
    ASSERT_EQ(alone.size(), 364u);
    EXPECT_EQ(alone[0], "'X' 3.  1");
    EXPECT_EQ(alone[363], " 0  0");
}

TEST_F(EdxTest, GainAndDescriptionValidation) {
    EdxConversion& e = Open("quadrants.hor", "");
    EXPECT_EQ(store->PairState, EdxPair::HorizontalA);
    e.ChooseSlotA();
    const std::pair<std::string, std::string> gains[] = {
        {"12,5", "Separador decimal do 'Ganho em dBi' deve ser = 'ponto'\r\nRepetir entrada deste dado no formato x.yz "
                 "ou xy.z"},
        {"125",
         "Ausencia de separador decimal do 'Ganho em dBi'\r\nRepetir entrada deste dado no formato x.yz ou xy.z"},
        {".5", "Repetir entrada do 'Ganho em dBi'\r\nno formato x.yz ou xy.z"},
        {"1.2.", "Repetir entrada do 'Ganho em dBi'\r\nno formato x.yz ou xy.z"},
        {"-1.5", "Empregar somente caracteres númericos\r\nRepetir entrada deste dado no formato x.yz ou xy.z"},
        {"1.25", ""},
        {"12.5", ""},
        {"3.", ""},
        {"12.", ""},
    };
    e.Description = "Antena";
    // An empty message means the gain is accepted. Otherwise, `Validate` returns false and shows
    // exactly one "ERRO" message with the exclamation icon.
    for (const auto& [gain, message] : gains) {
        // Each case is cleared first so that `messages[0]` is that case's own message.
        platform.messages.clear();
        e.GainText = gain;
        EXPECT_EQ(e.Validate(), message.empty()) << gain;
        if (message.empty()) continue;
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, message) << gain;
        EXPECT_EQ(platform.messages[0].title, "ERRO");
        EXPECT_EQ(platform.messages[0].icon, MessageIcon::Exclamation);
    }
    // The messages are not cleared between the next two checks, so the apostrophe refusal is the
    // second message recorded.
    platform.messages.clear();
    e.Description = "";
    EXPECT_FALSE(e.Validate());
    EXPECT_EQ(platform.messages[0].text, "Preencher os campos :\r\n'Descrição' e 'Ganho em dBi'");
    e.Description = "Yagi d'ouro";
    EXPECT_FALSE(e.Validate());
    EXPECT_EQ(platform.messages[1].text, "A 'Descrição' não pode conter apóstrofo\r\nRepetir entrada deste dado");
}

TEST_F(EdxTest, WindowStatesForEachPair) {
    struct Case {
        const char* a;
        const char* b;
        EdxPair pair;
        bool shown[4];
        bool enabled[4];
        // The slot index that `HorizontalSlot` is expected to return for this pair.
        int horizontal;
    };
    const Case cases[] = {
        {"quadrants.hor",
         "sector.ver",
         EdxPair::HorizontalAVerticalB,
         {false, true, true, true},
         {false, true, false, true},
         0},
        {"sector.ver",
         "quadrants.hor",
         EdxPair::VerticalAHorizontalB,
         {false, true, true, true},
         {false, false, true, true},
         1},
        {"quadrants.hor",
         "quadrants.hor",
         EdxPair::BothHorizontal,
         {false, true, true, false},
         {false, true, true, true},
         1},
        {"quadrants.hor",
         "nsma73.pat",
         EdxPair::HorizontalA,
         {false, true, false, false},
         {false, true, true, true},
         0},
        {"", "quadrants.hor", EdxPair::HorizontalB, {false, false, true, false}, {false, true, true, true}, 1},
    };
    // Options 1 to 3 are compared, so index 0 of `shown` and `enabled` is never read.
    for (const auto& c : cases) {
        // A fresh store for each case keeps slots loaded by the previous case out of this pair
        // state. It is replaced before `Open`, which builds the conversion on it.
        store = std::make_unique<PatternStore>();
        EdxConversion& e = Open(c.a, c.b);
        EXPECT_EQ(store->PairState, c.pair);
        for (int o = 1; o <= 3; ++o) {
            EXPECT_EQ(e.Options[o].visible, c.shown[o]) << c.a << "+" << c.b << " " << o;
            EXPECT_EQ(e.Options[o].enabled, c.enabled[o]) << c.a << "+" << c.b << " " << o;
        }
        EXPECT_EQ(e.HorizontalSlot(), c.horizontal) << c.a << "+" << c.b;
    }
}

TEST_F(EdxTest, RefusalsLeaveTheOldFile) {
    // A file already at the path holds "old". Each refusal must leave it unchanged.
    EdxConversion& e = Open("quadrants.hor", "one_point.hor"); // slot B has no positive level
    e.ChooseSlotB();
    e.Description = "X";
    e.GainText = "1.5";
    std::string path = (dir / "old.pat").string();
    std::ofstream(path) << "old";
    platform.fileAnswers.push_back(path);
    // Even with Yes queued for a prompt, slot B's pattern is refused before anything is written.
    platform.messageAnswers.push_back(MessageAnswer::Yes);
    e.Convert();
    EXPECT_EQ(platform.messages.back().text, "Diagrama sem valores positivos\r\nConversão EDX não realizada");
    EXPECT_EQ(ReadFile(path), "old");

    e.ChooseSlotA();
    platform.fileAnswers.push_back(path);
    // Here the refusal comes from answering No to the "Salvar Arquivo" prompt, whose default
    // button is No.
    platform.messageAnswers.push_back(MessageAnswer::No);
    e.Convert();
    EXPECT_EQ(platform.messages.back().title, "Salvar Arquivo");
    EXPECT_EQ(platform.messages.back().defaultButton, MessageAnswer::No);
    EXPECT_EQ(ReadFile(path), "old");
}
