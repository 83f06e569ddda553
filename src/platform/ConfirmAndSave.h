// Saving a file a user chose: the overwrite question when it exists, then the safe save.
#pragma once

#include <functional>
#include <optional>
#include <string>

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
};

inline constexpr const char* kOverwriteQuestion = "Escrever sobre o arquivo já existente?";

// Asks "Escrever sobre o arquivo já existente?" (titled `title`, "Não" by default) when `path`
// exists; then takes the bytes from `produce` (nothing: abandoned) and saves them safely.
SaveAttempt ConfirmAndSave(Platform& platform, const std::string& path, const std::string& title,
                           const std::function<std::optional<std::string>()>& produce);

// The report of a failed save: "Erro ao gravar o arquivo" and the reason, titled "ERRO".
void ShowSaveError(Platform& platform, const SaveAttempt& attempt);

} // namespace zorodod
