/*
 * Puts the overwrite question in front of the safe save. Each entry first checks whether the
 * target names are in use, asks through the platform with No as the default, and produces or
 * writes bytes only after a Yes or when nothing is taken. ConfirmAndSave handles one file whose
 * bytes come from a lazy producer. ConfirmAndSaveFiles asks once for a group and hands it to
 * SaveFilesSafely, sending a single file back through ConfirmAndSave. ProposedFileName and
 * ShowSaveError shape the name offered before a save and the report shown after a failure.
 */
#include "platform/ConfirmAndSave.h"

#include <algorithm>
#include <filesystem>

#include "text/SafeSave.h"

namespace zorodod {

namespace {

// A link that leads nowhere is a name in use too: writing would create its target.
bool NameInUse(const std::string& path) {
    // With the error-code overloads a failing query returns false instead of throwing, so an
    // unreadable path counts as not in use.
    std::error_code ec;
    return std::filesystem::exists(path, ec) || std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec));
}

} // namespace

SaveAttempt ConfirmAndSave(Platform& platform, const std::string& path, const std::string& title,
                           const std::function<std::optional<std::string>()>& produce) {
    // Short-circuiting means a free name skips the question entirely, and the producer runs only
    // after agreement, so a declined overwrite never computes bytes.
    if (NameInUse(path) && platform.MessageBox(kOverwriteQuestion, title, MessageIcon::Question, MessageButtons::YesNo,
                                               MessageAnswer::No) != MessageAnswer::Yes)
        return {SaveOutcome::Declined, {}, {}};
    std::optional<std::string> bytes = produce();
    if (!bytes) return {SaveOutcome::Abandoned, {}, {}};
    SaveResult saved = SaveFileSafely(path, *bytes);
    // Only Saved and Failed carry the path; Declined and Abandoned leave it empty, which
    // ShowSaveError turns into a message with no file name.
    return saved.ok ? SaveAttempt{SaveOutcome::Saved, {}, path} : SaveAttempt{SaveOutcome::Failed, saved.reason, path};
}

SaveAttempt ConfirmAndSaveFiles(Platform& platform, const std::vector<std::pair<std::string, std::string>>& files,
                                const std::string& title) {
    // A single file reuses ConfirmAndSave, so its failure reason carries no note about which files
    // were saved.
    if (files.size() == 1)
        return ConfirmAndSave(platform, files[0].first, title,
                              [&] { return std::optional<std::string>(files[0].second); });
    std::vector<std::string> taken;
    for (const auto& file : files)
        if (NameInUse(file.first)) taken.push_back(file.first);
    // Example: two taken names give the plural question followed by each path on its own CR LF
    // line. One taken name gives the singular question plus that path.
    std::string question = taken.size() > 1 ? "Escrever sobre os arquivos já existentes?" : kOverwriteQuestion;
    for (const std::string& path : taken) question += "\r\n" + path;
    if (!taken.empty() && platform.MessageBox(question, title, MessageIcon::Question, MessageButtons::YesNo,
                                              MessageAnswer::No) != MessageAnswer::Yes)
        return {SaveOutcome::Declined, {}, {}};
    std::vector<FileToSave> saves;
    for (const auto& [path, bytes] : files) saves.push_back({path, bytes});
    SaveResult saved = SaveFilesSafely(saves);
    // The first file's path stands for the whole group in the result, on success and on failure
    // alike.
    if (saved.ok) return {SaveOutcome::Saved, {}, files[0].first};
    return {SaveOutcome::Failed, saved.reason + " (" + SavedFilesNote(saved, saves) + ")", files[0].first};
}

std::string ProposedFileName(const std::string& text) {
    // A separator joins what it separated; dots and blanks that open the name go (no "..", no hidden file).
    std::string name;
    // Example: " ./notes" becomes " ._notes", and skipping the leading blank, dot and underscore
    // leaves "notes".
    for (char c : text) name += c == '/' || c == '\\' ? '_' : c;
    std::size_t start = name.find_first_not_of("._ ");
    // A text made only of dots, underscores, blanks and separators proposes no name at all.
    return start == std::string::npos ? std::string() : name.substr(start);
}

void ShowSaveError(Platform& platform, const SaveAttempt& attempt) {
    // The blank before the path is added only when a path exists, so an empty path leaves no
    // trailing space in the first line.
    std::string file = attempt.path.empty() ? std::string() : " " + attempt.path;
    platform.MessageBox(TwoLines("Erro ao gravar o arquivo" + file, attempt.reason), "ERRO", MessageIcon::Exclamation);
}

} // namespace zorodod
