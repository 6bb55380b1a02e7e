#include "framework/CSVSerializer.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "framework/UltilsFuntion.h"
#include "platform/core/Invariant.h"
#include "platform/core/NumberRange.h"

using Platform::Invariant;

CSVSerializer::Rows CSVSerializer::ParseCSV(std::string_view text, char separator) {
    Rows rows;
    Row row;
    std::string cell;
    bool inQuotes = false;
    size_t quoteRow = 0;
    const size_t n = text.size();
    // strcspn finds the next byte that matters, so plain text is copied a run at a time and a
    // table costs its cells, not a test per byte. It reads up to a NUL: the copy ends in one, and
    // a NUL inside the text stops it early, where it is a plain byte like any other.
    const std::string copy(text);
    const char plainStops[] = {separator, '"', '\r', '\n', '\0'};
    const char quotedStops[] = {'"', '\\', '\0'};
    size_t i = 0;
    while (i < n) {
        const size_t run = std::strcspn(copy.c_str() + i, inQuotes ? quotedStops : plainStops);
        if (run > 0) cell.append(copy.data() + i, run);
        i += run;
        if (i >= n) break;
        const char c = text[i];
        const char next = i + 1 < n ? text[i + 1] : '\0';
        if (inQuotes) {
            if ((c == '\\' && next == '"') || (c == '"' && next == '"')) {
                cell += '"';
                ++i;
            } else if (c == '\\' && next == 'n') {
                cell += '\n';
                ++i;
            } else if (c != '"') {
                cell += c;
            } else {
                // A lone quote closes the cell, even an empty one; a separator right after is eaten.
                row.push_back(std::move(cell));
                cell.clear();
                inQuotes = false;
                if (next == separator) ++i;
            }
        } else if (c == '\r' || c == '\n') {
            // An empty last cell of a line is dropped; lines without cells add no row.
            if (!cell.empty()) row.push_back(std::move(cell));
            cell.clear();
            if (!row.empty()) {
                rows.push_back(std::move(row));
                row.clear();
                row.reserve(rows.back().size());  // rows of a table mostly have the same width
            }
        } else if (c == separator) {
            row.push_back(std::move(cell));
            cell.clear();
        } else if (c == '"') {
            inQuotes = true;  // What the buffer holds stays: a quoted part may continue a cell.
            quoteRow = rows.size();
        } else {
            cell += c;
        }
        ++i;
    }
    // A quote never closed would take every row after it into one cell.
    if (inQuotes) throw Error("text ends inside the quotes opened on this row", static_cast<int>(quoteRow));
    if (!cell.empty()) row.push_back(std::move(cell));
    if (!row.empty()) rows.push_back(std::move(row));
    return rows;
}

std::string CSVSerializer::Demangle(const char* mangled) {
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return out;
}

std::string CSVSerializer::Normalise(std::string_view text) {
    std::string out;
    for (char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
        else if (c >= 'A' && c <= 'Z') out += static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

CSVSerializer::ColumnTable CSVSerializer::BuildColumnTable(const Row& header) {
    ColumnTable table;
    for (size_t i = 0; i < header.size(); ++i) {
        if (!table.emplace(header[i], i).second)
            throw Error("header \"" + header[i] + "\" repeats a column name", 0, header[i]);
        table.emplace(Normalise(header[i]), i);
    }
    return table;
}

std::vector<std::string> CSVSerializer::SplitKeepEmpty(std::string_view cell) {
    return VexaFramework::UltilsFuntion::Split(cell, ',');
}

void CSVSerializer::Fail(std::string_view what, std::string_view cell) {
    throw Error(std::string(what) + ": \"" + std::string(cell) + "\"");
}

float CSVSerializer::ParseSingle(std::string_view cell) {
    // Digit grouping: a ',' before the decimal point (or the exponent) is a group separator.
    std::string_view number = cell;
    std::string ungrouped;
    if (cell.find(',') != std::string_view::npos) {
        bool wholePart = true;
        for (char c : cell) {
            if (c == '.' || c == 'e' || c == 'E') wholePart = false;
            if (c == ',' && wholePart) continue;
            ungrouped += c;
        }
        number = ungrouped;
    }
    auto v = Invariant::ParseFloat(number);
    if (!v) Fail("not a number", cell);
    return *v;
}

int32_t CSVSerializer::ParseInt32(std::string_view cell) {
    auto v = Invariant::ParseInt32(cell);
    if (!v) Fail("not a whole number", cell);
    return *v;
}

int64_t CSVSerializer::ParseWideInteger(std::string_view cell) {
    if (cell.find('.') != std::string_view::npos) {
        auto v = Platform::NumberRange::ToInteger<int64_t>(Invariant::RoundHalfEven(double(ParseSingle(cell))));
        if (!v) Fail("number out of range", cell);
        return *v;
    }
    auto v = Invariant::ParseInt64(cell);
    if (!v) Fail("not a whole number", cell);
    return *v;
}

bool CSVSerializer::ParseBool(std::string_view cell) {
    auto v = Invariant::ParseBool(cell);
    if (!v) Fail("not True or False", cell);
    return *v;
}
