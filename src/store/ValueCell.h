// The element of the store's sample arrays: empty, a number, or a text exactly as read from a file.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace zorodod {

struct ValueCell {
    std::variant<std::monostate, double, std::string> value;

    ValueCell() = default;
    ValueCell(double number) : value(number) {}
    ValueCell(std::string text) : value(std::move(text)) {}
    ValueCell(const char* text) : value(std::string(text)) {}
    ValueCell(std::string_view text) : value(std::string(text)) {}
    // A number written into a cell in place, with no temporary cell.
    ValueCell& operator=(double number) {
        value = number;
        return *this;
    }

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(value); }
    bool IsNumber() const { return std::holds_alternative<double>(value); }
    bool IsText() const { return std::holds_alternative<std::string>(value); }

    // Arithmetic reading: empty is 0, a text is read by its leading number.
    double Number() const;
    // Text reading: empty is "", a number reads as it does joined to a message ("0.5", "90").
    std::string Text() const;
    // `Text().empty()`, without making the text: a number never reads as "".
    bool ReadsEmpty() const {
        if (const std::string* text = std::get_if<std::string>(&value)) return text->empty();
        return IsEmpty();
    }

    bool operator==(const ValueCell&) const = default;
};

} // namespace zorodod
