// Saving a file a user chose: the overwrite question when it exists, then the safe save.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Platform.h"

namespace zorodod {

enum class SaveOutcome {
    Saved,
    Declined,  // the user kept the existing file
    Abandoned, // there was nothing to write (the producer said why)
    Failed,    // the save failed; the old file (or no file) is intact
};

struct SaveAttempt {
    SaveOutcome outcome = SaveOutcome::Failed;
    std::string reason; // why a save failed, in the user's words
    std::string path;   // the file it failed to write (the first of a pair)
};

inline constexpr const char* kOverwriteQuestion = "Escrever sobre o arquivo já existente?";

// Asks "Escrever sobre o arquivo já existente?" (titled `title`, "Não" by default) when `path`
// exists; then takes the bytes from `produce` (nothing: abandoned) and saves them safely.
SaveAttempt ConfirmAndSave(Platform& platform, const std::string& path, const std::string& title,
                           const std::function<std::optional<std::string>()>& produce);

// The same for files that belong together (a pattern's two halves): one question naming the files
// that exist ("Escrever sobre os arquivos já existentes?" and their names), then the pair save
// (all replaced or none). A failure's reason says what changed.
SaveAttempt ConfirmAndSaveFiles(Platform& platform, const std::vector<std::pair<std::string, std::string>>& files,
                                const std::string& title);

// A name a save dialog may propose: the plain file name a text gives, never a folder of it
// ("../../x" -> "x", "a/b" -> "a_b", ".." -> ""): separators become "_", and the dots, blanks and
// "_" that would open the name go.
std::string ProposedFileName(const std::string& text);

// The report of a failed save: "Erro ao gravar o arquivo <file>" (its folder in the name) and the
// reason, titled "ERRO".
void ShowSaveError(Platform& platform, const SaveAttempt& attempt);

} // namespace zorodod
