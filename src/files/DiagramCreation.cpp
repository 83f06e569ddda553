/*
 * Builds the level table of one slot and runs the diagram-creation window. There the user picks
 * horizontal or vertical, types angle/level pairs in ascending angle order, fills the identity
 * fields and saves everything as a text file. Points sit in PointAngles and PointValues from index
 * 1, with NextPoint one past the last point. ListLines keeps the display lines in entry order, and
 * ListText shows them newest first. The identity fields live in the store's creation slot and are
 * counted by FieldCounter, and Save clears the diagram only after a successful write.
 */
#include "files/DiagramCreation.h"
#include "platform/ConfirmAndSave.h"
#include "platform/FileFilters.h"
#include "store/StateNames.h"

#include <cmath>
#include <filesystem>

#include "files/PatternReader.h"
#include "store/Levels.h"
#include "text/NumberForms.h"
#include "text/SafeSave.h"
#include "text/TextCodec.h"

namespace zorodod {

namespace {

// Example: 0.5 gives -6.0; any level of zero or less shows -99.9.
std::string DecibelText(double level) { return level > 0 ? FormatMask(20 * Log10(level), "##0.0") : "-99.9"; }

} // namespace

std::string BuildLevelTable(PatternStore& store, Platform& platform, int row) {
    std::string table;
    auto add = [&](const std::string& angle, double level) {
        table += angle + "   " + FormatMask(level, "0.00") + "    " + DecibelText(level) + "\r\n";
    };
    std::string kind = store.PatternSamples(row, 0).Text();
    // Column 0 of the raw samples marks the slot kind. For the two marked kinds, the samples are
    // normalized into StageSamples and listed by degree from 0, while other kinds list their raw
    // points.
    if (kind == "catalogado" || kind == "REVDAT:,19990520") {
        platform.SetBusy(true);
        int count = store.SampleCount(row);
        NormalizeSamples(row, count, store.PatternSamples, store.StageSamples);
        // Column i holds degree i - 1.
        for (int i = 1; i <= count; ++i) add(std::to_string(i - 1), store.StageSamples(row, i).Number());
        platform.SetBusy(false);
    } else {
        for (int i = 1; i <= store.PointCount(row); ++i)
            add(store.RawAngles(row, i).Text(), store.RawValues(row, i).Number());
    }
    return table;
}

void StoreIdentity(PatternStore& store, Platform& platform, const std::vector<std::string>& texts) {
    store.FieldCounter = 0;
    // Texts go into identity fields 1..9; empty texts are skipped and keep the old content, and
    // only stored texts are counted.
    for (std::size_t k = 0; k < texts.size() && k < 9; ++k) {
        if (texts[k].empty()) continue;
        store.IdentityFields(kSlotCreation, static_cast<int>(k) + 1) = texts[k];
        ++store.FieldCounter;
    }
    if (store.FieldCounter == 0)
        platform.MessageBox(TwoLines("Não existem atributos", "de Identidade"), "ATENÇÃO", MessageIcon::Information);
}

DiagramCreation::DiagramCreation(PatternStore& store, Platform& platform) : store_(store), platform_(platform) {}

void DiagramCreation::Info(const std::string& title, const std::string& first, const std::string& second) {
    platform_.MessageBox(TwoLines(first, second), title, MessageIcon::Information);
}

void DiagramCreation::NewDiagram() {
    store_.PointsEntered = false;
    for (int f = 1; f <= 9; ++f) store_.IdentityFields(kSlotCreation, f) = "";
    // Index 362 is cleared too, so the position after a full 361-point diagram is blank.
    for (int i = 1; i <= 362; ++i) PointAngles[i] = PointValues[i] = "";
    store_.FieldCounter = 0;
    NextPoint = 1;
    ListLines.clear();
    DiagramType.clear();
    HorizontalChosen = VerticalChosen = false;
}

void DiagramCreation::Load() { NewDiagram(); }

void DiagramCreation::ChooseHorizontal() {
    HorizontalChosen = true;
    VerticalChosen = false;
    DiagramType = "criahorizontal";
}

void DiagramCreation::ChooseVertical() {
    VerticalChosen = true;
    HorizontalChosen = false;
    DiagramType = "criavertical";
}

void DiagramCreation::TypeAngle(const std::string& text) {
    AngleText = text;
    // Enter stays disabled until TypeLevel accepts a level. A rejected angle keeps its text but
    // sets the angle to 0.
    EnterEnabled = false;
    EntryAngle = ParseLeadingNumber(text);
    if (!std::isfinite(EntryAngle) || EntryAngle > 360 || EntryAngle < 0) {
        Info("ERRO", "Ângulo deve ser positivo", "e no intervalo [0,360]");
        EntryAngle = 0;
    }
}

void DiagramCreation::TypeLevel(const std::string& text) {
    LevelText = text;
    EnterEnabled = false;
    double v = ParseLeadingNumber(text);
    if (LevelUnit == "dB") {
        // Example: -20 dB gives 0.1 and 6 dB gives about 2.0.
        double linear = std::pow(10.0, v / 20);
        if (!std::isfinite(linear)) { // a level too large for any number
            platform_.MessageBox("Valor máximo deve ser < 1000", "ERRO", MessageIcon::Information);
            EntryValue = 0;
            return;
        }
        EntryValue = linear;
    } else if (LevelUnit == "E/Emax") {
        if (v < 0) {
            platform_.MessageBox("Valor deve ser positivo", "ERRO", MessageIcon::Information);
            EntryValue = 0;
            return;
        }
        if (v > 999) {
            platform_.MessageBox("Valor máximo deve ser < 1000", "ERRO", MessageIcon::Information);
            EntryValue = 0;
            return;
        }
        EntryValue = v;
    }
    EnterEnabled = true;
}

std::string DiagramCreation::ListText() const {
    std::string text;
    // Newest line first.
    for (auto line = ListLines.rbegin(); line != ListLines.rend(); ++line) text += *line;
    return text;
}

std::string DiagramCreation::ListLine() const {
    // A zero level is shown as -99.9 dB rather than taking the log of 0.
    std::string db = EntryValue == 0 ? "-99.9" : FormatMask(20 * Log10(EntryValue), "##0.0");
    return AngleText + "   " + FormatMask(EntryValue, "##0.0") + "    " + db + "\r\n";
}

void DiagramCreation::EnterPoint() {
    std::string line = ListLine();
    // The first point is taken as typed, without the checks that later points go through.
    if (!store_.PointsEntered) {
        NextPoint = 1;
        PointAngles[1] = EntryAngle;
        PointValues[1] = EntryValue;
        NextPoint = 2;
        ListLines.push_back(line);
        store_.PointsEntered = true;
    } else {
        double lastAngle = PointAngles[NextPoint - 1].Number();
        double lastValue = PointValues[NextPoint - 1].Number();
        if (AngleText.empty() && LevelText.empty()) {
            Info("ERRO", "Entre com dados de", "angulo e valor");
            return;
        }
        // Each later point is compared only with the last stored point: the same pair is rejected,
        // the same angle replaces that level, a smaller angle is rejected and a larger one is
        // appended.
        if (EntryAngle == lastAngle && EntryValue == lastValue) {
            Info("ERRO", "Duplicidade de dados", "valores desconsiderados");
            return;
        }
        if (EntryAngle == lastAngle) {
            Info("ATENÇÃO", "Refresh no valor", "associado ao angulo");
            PointValues[NextPoint - 1] = EntryValue;
            ListLines.push_back(line);
        } else if (EntryAngle < lastAngle) {
            Info("ERRO", "Angulo deve variar de forma crescente", "valores desconsiderados");
            return;
        } else {
            // NextPoint can reach 362 at most, one past point 361.
            if (NextPoint > 361) { // the position after the last point must stay free for the end lines
                Info("ERRO", "Diagrama com no máximo", "361 pontos");
                return;
            }
            PointAngles[NextPoint] = EntryAngle;
            PointValues[NextPoint] = EntryValue;
            ++NextPoint;
            ListLines.push_back(line);
        }
    }
    // The entry boxes are cleared only after an accepted point; every rejection returns before
    // this.
    TypeAngle("");
    TypeLevel("");
}

bool DiagramCreation::CheckIdentifiable() {
    // Identity entry is allowed only once at least one line has been entered.
    if (ListLines.empty()) {
        Info("ERRO", "Não existem dados", "Identidade Inibida");
        return false;
    }
    return true;
}

std::string DiagramCreation::FileBytes() const {
    std::vector<std::string> lines = {kOwnTag, DiagramType};
    // The loop runs up to NextPoint inclusive, so the blank position after the last point is
    // written as a closing pair of empty lines. The nine identity fields follow, each kept to one
    // line, then all lines are joined with CRLF and encoded.
    for (int i = 1; i <= NextPoint; ++i) {
        lines.push_back(PointAngles[i].IsNumber() ? GeneralForm(PointAngles[i].Number()) : PointAngles[i].Text());
        lines.push_back(PointValues[i].IsNumber() ? GeneralForm(PointValues[i].Number()) : PointValues[i].Text());
    }
    for (int f = 1; f <= 9; ++f) lines.push_back(OneLineField(store_.IdentityFields(kSlotCreation, f)));
    return EncodeForFile(JoinLines(lines, LineEnding::CrLf));
}

void DiagramCreation::Save() {
    if (ListLines.empty()) {
        Info("ERRO", "Não existem dados", "");
        return;
    }
    // Missing identity only warns; the save goes on.
    if (store_.FieldCounter == 0) Info("ATENÇÃO", "O Diagrama não tem", "informação de Identidade");
    if (DiagramType.empty()) {
        Info("ERRO", "Selecione o tipo de", "diagrama desejado");
        return;
    }
    FileDialogRequest request{DiagramType == "criahorizontal" ? kHorizontalFilter : kVerticalFilter, 1, LastFileName,
                              "Salva Diagrama"};
    std::optional<std::string> chosen = platform_.SaveFileDialog(request);
    // A cancelled dialog or an empty name saves nothing.
    if (!chosen || chosen->empty()) return;
    // Kept as the dialog's default name for next time, even if this save fails.
    LastFileName = *chosen;
    // A failed save leaves the old file whole and the diagram as it is.
    SaveAttempt saved =
        ConfirmAndSave(platform_, *chosen, kProgramName, [&] { return std::optional<std::string>(FileBytes()); });
    if (saved.outcome == SaveOutcome::Failed) ShowSaveError(platform_, saved);
    // Only a completed save clears the diagram for a new one.
    if (saved.outcome != SaveOutcome::Saved) return;
    NewDiagram();
}

} // namespace zorodod
