#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "framework/RecordEnums.h"
#include "platform/assets/Record.h"
#include "platform/core/Log.h"

/// Turns comma-separated text into an array of plain records declared with Platform::RecordFields.
/// The first row names the columns; a field takes the cell of the column that bears its exact name
/// (an all-lower-case field name also matches a header that reduces to it). Empty cells keep the
/// field's default. Every problem fails the whole call with a CSVSerializer::Error.
class CSVSerializer {
public:
    using Row = std::vector<std::string>;
    using Rows = std::vector<Row>;
    using ColumnTable = std::unordered_map<std::string, size_t>;

    /// A failed read. row is the position in the row list (0 = header), -1 when no row applies;
    /// column is the header text of the cell's column, empty when none applies.
    struct Error : std::runtime_error {
        Error(const std::string& what, int row_ = -1, std::string column_ = {})
            : std::runtime_error(what), row(row_), column(std::move(column_)) {}
        int row;
        std::string column;
    };

    template <Platform::RecordType T>
    static std::vector<T> Deserialize(std::string_view text) {
        return CreateArray<T>(ParseCSV(text, ','));
    }

    /// Rows of cells, in text order (quotes, escapes and line ends as the table format says).
    /// Text that ends inside quotes throws an Error naming the row the quote opened on.
    static Rows ParseCSV(std::string_view text, char separator);

    template <Platform::RecordType T>
    static std::vector<T> CreateArray(const Rows& rows) {
        Platform::Log::Info("CSVSerializer: " + std::to_string(rows.size()) + " rows into " + RecordName<T>());
        if (rows.empty()) throw Error("no header row");
        const std::vector<size_t> fieldColumns = FieldColumns<T>(BuildColumnTable(rows[0]));
        std::vector<T> out;
        out.reserve(rows.size() - 1);
        for (size_t r = 1; r < rows.size(); ++r)
            out.push_back(Create<T>(rows[r], fieldColumns, rows[0], static_cast<int>(r)));
        return out;
    }

    /// Column table of a header: each cell's exact text (a repeat is an error), then its
    /// normalised form unless already taken, so the first column wins.
    static ColumnTable BuildColumnTable(const Row& header);
    /// Keeps a-z and 0-9, lowers A-Z, drops everything else.
    static std::string Normalise(std::string_view text);

    /// The column of each field of T in field order, kNoColumn for a field the header lacks.
    /// Looked up once a table, so a row costs its cells and not a name search per field.
    static constexpr size_t kNoColumn = static_cast<size_t>(-1);
    template <Platform::RecordType T>
    static std::vector<size_t> FieldColumns(const ColumnTable& columns) {
        std::vector<size_t> out;
        T probe{};
        Platform::Records::ForEachField(probe, [&](std::string_view name, auto&) {
            auto it = columns.find(std::string(name));
            out.push_back(it == columns.end() ? kNoColumn : it->second);
        });
        return out;
    }

    template <Platform::RecordType T>
    static T Create(const Row& cells, const std::vector<size_t>& fieldColumns, const Row& header, int rowIndex) {
        T record{};
        size_t field = 0;
        Platform::Records::ForEachField(record, [&](std::string_view, auto& member) {
            const size_t column = fieldColumns[field++];
            if (column >= cells.size()) return;
            try {
                SetValue(member, cells[column]);
            } catch (const Error& e) {
                throw Error(e.what(), rowIndex, header[column]);
            }
        });
        return record;
    }

    /// Converts one cell into the field's type; an empty cell changes nothing.
    template <class M>
    static void SetValue(M& field, std::string_view cell) {
        if (cell.empty()) return;
        if constexpr (IsVector<M>::value && !std::is_same_v<M, std::vector<uint8_t>>) {
            M items;
            for (const auto& piece : SplitKeepEmpty(cell)) {
                typename M::value_type item{};
                if constexpr (std::is_same_v<typename M::value_type, std::string>) item = piece;
                else Convert(item, piece);
                items.push_back(std::move(item));
            }
            field = std::move(items);
        } else {
            Convert(field, cell);
        }
    }

    // The invariant-culture cell rules, one per kind of field.
    static float ParseSingle(std::string_view cell);
    static int32_t ParseInt32(std::string_view cell);
    static int64_t ParseWideInteger(std::string_view cell);
    static bool ParseBool(std::string_view cell);

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};

    static std::vector<std::string> SplitKeepEmpty(std::string_view cell);
    [[noreturn]] static void Fail(std::string_view what, std::string_view cell);

    template <class T>
    static const std::string& RecordName() {
        static const std::string name = Demangle(typeid(T).name());  // demangled once a type
        return name;
    }
    static std::string Demangle(const char* mangled);

    template <class M>
    static void Convert(M& out, std::string_view cell) {
        if constexpr (std::is_same_v<M, std::string>) {
            out.assign(cell);
        } else if constexpr (std::is_same_v<M, bool>) {
            out = ParseBool(cell);
        } else if constexpr (VexaFramework::NamedEnum<M>) {
            auto v = VexaFramework::ParseEnumExact<M>(cell);
            if (!v) Fail(std::string("not a value of ") + std::string(EnumTypeName(M{})), cell);
            out = *v;
        } else if constexpr (std::is_same_v<M, float>) {
            out = ParseSingle(cell);
        } else if constexpr (std::is_same_v<M, double>) {
            out = ParseSingle(cell);
        } else if constexpr (std::is_same_v<M, int32_t>) {
            out = ParseInt32(cell);
        } else if constexpr (std::is_same_v<M, int64_t>) {
            out = ParseWideInteger(cell);
        } else if constexpr (std::is_same_v<M, int16_t>) {
            int64_t v = ParseWideInteger(cell);
            if (v < INT16_MIN || v > INT16_MAX) Fail("number out of range", cell);
            out = static_cast<int16_t>(v);
        } else {
            static_assert(sizeof(M) == 0, "field type has no table form");
        }
    }
};
