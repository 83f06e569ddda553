/*
 * Runs the EDX conversion window. Prepare turns the loaded pair into visible and enabled source
 * options; the Choose methods and SelectCut keep one source and one cut option set. Convert
 * validates the description and gain, checks that levels are positive, asks for a path and writes
 * FileBytes through ConfirmAndSave. FileBytes divides horizontal samples 1..361 by their maximum
 * and, for a horizontal plus vertical pair, adds elevation cuts built from vertical samples
 * 81..136.
 */
#include "files/EdxExport.h"

#include <filesystem>
#include <vector>

#include "files/SlotOpening.h"
#include "platform/ConfirmAndSave.h"
#include "platform/FileFilters.h"
#include "text/NumberForms.h"
#include "text/SafeSave.h"
#include "text/TextCodec.h"

namespace zorodod {

EdxConversion::EdxConversion(PatternStore& store, Platform& platform) : store_(store), platform_(platform) {
    // Source options stay hidden until Prepare, and cut options stay disabled until the pair
    // itself is chosen.
    for (int i = 1; i <= 3; ++i) Options[i].visible = false;
    for (int i = 4; i <= 8; ++i) Options[i].enabled = false;
}

void EdxConversion::Error(const std::string& first, const std::string& second) {
    platform_.MessageBox(TwoLines(first, second), "ERRO", MessageIcon::Exclamation);
}

void EdxConversion::Prepare(EdxPair pairState, const std::string& fileA, const std::string& fileB) {
    pairState_ = pairState;
    // Nothing chosen for an earlier pair stays chosen, hidden or not.
    for (EdxOption& option : Options) option.value = false;
    for (int i = 4; i <= 8; ++i) Options[i].enabled = false;
    ConvertEnabled = PairAllowsEdx(pairState);
    SlotAFileText = fileA;
    SlotBFileText = fileB;
    // Only a horizontal plus vertical pair, in either order, shows the combined option 3.
    bool pairOfCuts = pairState == EdxPair::HorizontalAVerticalB || pairState == EdxPair::VerticalAHorizontalB;
    bool a = pairOfCuts || pairState == EdxPair::BothHorizontal || pairState == EdxPair::HorizontalA;
    bool b = pairOfCuts || pairState == EdxPair::BothHorizontal || pairState == EdxPair::HorizontalB;
    Options[1].visible = SlotAFileVisible = a;
    Options[2].visible = SlotBFileVisible = b;
    Options[3].visible = PairTextVisible = pairOfCuts;
    if (pairOfCuts) PairText = "Combinação dos diagramas acima : .hor + .ver";
    Options[1].enabled = pairState != EdxPair::VerticalAHorizontalB;
    Options[2].enabled = pairState != EdxPair::HorizontalAVerticalB;
}

void EdxConversion::ChooseSlotA() {
    Options[1].value = true;
    Options[2].value = Options[3].value = false;
    for (int i = 4; i <= 8; ++i) Options[i].enabled = false;
}

void EdxConversion::ChooseSlotB() {
    Options[2].value = true;
    Options[1].value = Options[3].value = false;
    for (int i = 4; i <= 8; ++i) Options[i].enabled = false;
}

void EdxConversion::ChoosePair() {
    Options[3].value = true;
    Options[1].value = Options[2].value = false;
    for (int i = 4; i <= 8; ++i) Options[i].enabled = true;
    SelectCut(4);
}

void EdxConversion::SelectCut(int option) {
    for (int i = 4; i <= 8; ++i) Options[i].value = i == option;
}

bool EdxConversion::Offers(EdxSource source) const {
    const EdxOption& option = Options[static_cast<int>(source)];
    return option.visible && option.enabled;
}

void EdxConversion::Choose(EdxSource source) {
    switch (source) {
    case EdxSource::SlotA: ChooseSlotA(); break;
    case EdxSource::SlotB: ChooseSlotB(); break;
    case EdxSource::Pair: ChoosePair(); break;
    }
}

// Maps a cut count to its option: 36 selects option 7. A count not listed leaves the selection as
// it was.
void EdxConversion::ChooseCuts(int cuts) {
    const std::pair<int, int> options[] = {{1, 4}, {8, 5}, {12, 6}, {36, 7}, {72, 8}};
    for (auto [n, option] : options)
        if (n == cuts) SelectCut(option);
}

int EdxConversion::Cuts() const {
    // Scans from option 8 down. It returns 0 when no cut option is both set and enabled, as after
    // ChooseSlotA disables options 4..8.
    const std::pair<int, int> order[] = {{8, 72}, {7, 36}, {6, 12}, {5, 8}, {4, 1}};
    for (auto [option, cuts] : order)
        if (Options[option].value && Options[option].enabled) return cuts;
    return 0;
}

int EdxConversion::HorizontalSlot() const {
    if (pairState_ == EdxPair::VerticalAHorizontalB || pairState_ == EdxPair::HorizontalB) return kSlotB;
    // With two horizontal slots, slot B is used unless option 1 is chosen.
    if (pairState_ == EdxPair::BothHorizontal) return Options[1].value ? kSlotA : kSlotB;
    return kSlotA;
}

int EdxConversion::VerticalSlot() const {
    if (pairState_ == EdxPair::HorizontalAVerticalB) return kSlotB;
    if (pairState_ == EdxPair::VerticalAHorizontalB) return kSlotA;
    return -1;
}

bool EdxConversion::Validate() {
    if (Description.empty() || GainText.empty()) {
        Error("Preencher os campos :", "'Descrição' e 'Ganho em dBi'");
        return false;
    }
    if (Description.find('\'') != std::string::npos) { // it would end the quoted name in the file
        Error("A 'Descrição' não pode conter apóstrofo", "Repetir entrada deste dado");
        return false;
    }
    bool point = false;
    for (std::size_t i = 0; i < GainText.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(GainText[i]);
        if (c == ',') {
            Error("Separador decimal do 'Ganho em dBi' deve ser = 'ponto'",
                  "Repetir entrada deste dado no formato x.yz ou xy.z");
            return false;
        }
        // Accepts only '.' (46) and the digits 48..57; 47 is '/' and is excluded.
        if (c < 46 || c > 57 || c == 47) {
            Error("Empregar somente caracteres númericos", "Repetir entrada deste dado no formato x.yz ou xy.z");
            return false;
        }
        if (c == '.') {
            // The point must sit at index 1 or 2, so "1.23" and "12.3" pass but ".5" and "123.4"
            // fail; a second point also fails.
            if ((i != 1 && i != 2) || point) {
                Error("Repetir entrada do 'Ganho em dBi'", "no formato x.yz ou xy.z");
                return false;
            }
            point = true;
        }
    }
    if (!point) {
        Error("Ausencia de separador decimal do 'Ganho em dBi'", "Repetir entrada deste dado no formato x.yz ou xy.z");
        return false;
    }
    return true;
}

EdxConversion::Maxima EdxConversion::LevelMaxima() const {
    Maxima m;
    m.horizontal = HorizontalSlot();
    for (int k = 1; k <= store_.SampleCount(m.horizontal); ++k)
        m.horizontalMax = std::max(m.horizontalMax, store_.PatternSamples(m.horizontal, k).Number());
    m.vertical = VerticalSlot();
    // Cuts are counted only when a vertical slot exists. The window 81..136 holds 56 samples.
    m.cuts = m.vertical >= 0 ? Cuts() : 0;
    if (m.cuts > 0)
        for (int c = 81; c <= 136; ++c)
            m.verticalMax = std::max(m.verticalMax, store_.PatternSamples(m.vertical, c).Number());
    return m;
}

bool EdxConversion::HasPositiveLevels() {
    Maxima m = LevelMaxima();
    // FileBytes divides by these maxima, so a maximum of 0 or below is refused before any
    // division.
    if (m.horizontalMax <= 0 || (m.cuts > 0 && m.verticalMax <= 0)) {
        Error("Diagrama sem valores positivos", "Conversão EDX não realizada");
        return false;
    }
    return true;
}

std::optional<std::string> EdxConversion::FileBytes() {
    if (!HasPositiveLevels()) return std::nullopt;
    Maxima m = LevelMaxima();
    int h = m.horizontal, v = m.vertical, cuts = m.cuts;
    double max = m.horizontalMax;
    double maxv = 0;
    // Written line by line into one text, each line ended by CR LF.
    std::string text;
    // A size estimate: about 16 characters per line for 372 lines plus 57 lines per cut.
    text.reserve(static_cast<std::size_t>(372 + cuts * 57) * 16);
    auto end = [&text] { text += "\r\n"; };
    auto point = [&](double angle, double level) {
        AppendGeneralForm(text, angle);
        text += ' ';
        text += FormatMask(level, "0.000");
        end();
    };
    text += "'" + OneLineField(Description) + "' " + OneLineField(GainText) + " ";
    AppendGeneralForm(text, 1);
    end();
    // Sample k stands for angle k-1, so the lines run from 0 to 360 degrees.
    for (int k = 1; k <= 361; ++k) point(k - 1, store_.PatternSamples(h, k).Number() / max);
    // A 999 line closes the azimuth block. The next line holds the cut count and 56 lines per cut,
    // or "0 0" when there is no pair.
    AppendGeneralForm(text, 999);
    end();
    AppendGeneralForm(text, cuts == 0 ? 0 : cuts);
    text += ' ';
    AppendGeneralForm(text, cuts == 0 ? 0 : 56);
    end();
    for (int k = 1; k <= cuts; ++k) {
        // Each cut's azimuth is evenly spaced: 8 cuts give 0, 45, ... 315.
        AppendGeneralForm(text, (k - 1) * 360.0 / cuts);
        end();
        maxv = 0;
        // Every cut writes the same vertical window. The angle 91-c maps sample 81 to 10 and
        // sample 136 to -45.
        for (int c = 81; c <= 136; ++c) maxv = std::max(maxv, store_.PatternSamples(v, c).Number());
        for (int c = 81; c <= 136; ++c) {
            // The raised level is written back into the store and stays after the conversion. With
            // maxv 2, a zero becomes 0.002 and is written as 0.001.
            if (store_.PatternSamples(v, c).Number() == 0) store_.PatternSamples(v, c) = 0.001 * maxv;
            point(91 - c, store_.PatternSamples(v, c).Number() / maxv);
        }
    }
    return EncodeForFile(text);
}

void EdxConversion::Convert() {
    // Repeats Prepare's ConvertEnabled check for callers that reach Convert without the window's
    // button.
    if (!PairAllowsEdx(pairState_)) return; // the pair offers no conversion
    if (!Validate()) return;
    // The level check comes before the dialog, so no path is asked for a file that would not be
    // written.
    if (!HasPositiveLevels()) return; // said before the save dialog, not after
    std::optional<std::string> chosen = platform_.SaveFileDialog({kEdxFilter, 1, "", "Salva Arquivo EDX"});
    // A cancelled dialog or an empty name ends the conversion without a message.
    if (!chosen || chosen->empty()) return;
    SaveAttempt saved = ConfirmAndSave(platform_, *chosen, "Salvar Arquivo", [&] { return FileBytes(); });
    if (saved.outcome == SaveOutcome::Failed) ShowSaveError(platform_, saved);
    // Only a completed save shows the success notice; any outcome other than Failed or Saved
    // returns quietly.
    if (saved.outcome != SaveOutcome::Saved) return;
    platform_.MessageBox("Arquivo gerado com sucesso!", "Conversão EDX OK", MessageIcon::None);
}

} // namespace zorodod
