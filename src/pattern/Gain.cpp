#include "pattern/Gain.h"

#include "text/NumberForms.h"

namespace zorodod {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool EndsWithUnit(std::string_view text, std::string_view lowerUnit) {
    if (text.size() < lowerUnit.size()) return false;
    std::string_view tail = text.substr(text.size() - lowerUnit.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        char c = tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
        if (c != lowerUnit[i]) return false;
    }
    return true;
}

} // namespace

std::optional<Gain> ReadGain(std::string_view typed) {
    std::string_view text = Trimmed(typed);
    Gain gain;
    if (EndsWithUnit(text, "dbd")) text.remove_suffix(3);
    else if (EndsWithUnit(text, "dbi")) {
        text.remove_suffix(3);
        gain.unit = GainUnit::Dbi;
    }
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::optional<double> value = ParseWholeNumber(text);
    if (!value) return std::nullopt;
    gain.value = *value;
    return gain;
}

} // namespace zorodod
