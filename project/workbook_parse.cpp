#include "project/workbook_parse.h"

#include <charconv>
#include <cstdio>
#include <deque>
#include <exception>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>

namespace project {
namespace {

namespace ss = orcus::spreadsheet;
using Grid = WorkbookGrid;

// Beyond the largest sheet either format allows: a cell claimed past it is a damaged file.
constexpr ss::row_t kMaxRows = 1048576;
constexpr ss::col_t kMaxColumns = 16384;

// A number as a spreadsheet shows it in a general cell: the shortest of at most 15
// significant digits, so a stored 0.30000000000000004 reads 0.3 and 16.0 reads 16.
std::string NumberText(double value) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

class SharedStrings : public ss::iface::import_shared_strings {
public:
    std::size_t append(std::string_view s) override {
        strings_.emplace_back(s);
        return strings_.size() - 1;
    }
    std::size_t add(std::string_view s) override { return append(s); }
    void set_segment_font(std::size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                                ss::color_elem_t) override {}
    void append_segment(std::string_view s) override { segments_ += s; }
    std::size_t commit_segments() override {
        const std::size_t id = append(segments_);
        segments_.clear();
        return id;
    }

    // The string of an id, or empty for an id the file never gave.
    std::string_view At(std::size_t id) const {
        return id < strings_.size() ? std::string_view(strings_[id]) : std::string_view();
    }

private:
    std::vector<std::string> strings_;
    std::string segments_;
};

// Cells of one sheet; when `grid` is null the sheet is not wanted and its cells are dropped.
class Sheet : public ss::iface::import_sheet, private ss::iface::import_formula {
public:
    Sheet(const SharedStrings& strings, Grid* grid) : strings_(strings), grid_(grid) {}

    ss::iface::import_formula* get_formula() override { return this; }
    void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override { Put(row, col, s); }
    void set_string(ss::row_t row, ss::col_t col, ss::string_id_t id) override {
        Put(row, col, strings_.At(id));
    }
    void set_value(ss::row_t row, ss::col_t col, double value) override {
        Put(row, col, NumberText(value));
    }
    void set_bool(ss::row_t row, ss::col_t col, bool value) override {
        Put(row, col, value ? "da" : "ne");
    }
    void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int, int,
                       double) override {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
        Put(row, col, buffer);
    }
    void set_format(ss::row_t, ss::col_t, std::size_t) override {}
    void set_format(ss::row_t, ss::col_t, ss::row_t, ss::col_t, std::size_t) override {}
    void fill_down_cells(ss::row_t, ss::col_t, ss::row_t) override {}
    ss::range_size_t get_sheet_size() const override { return {kMaxRows, kMaxColumns}; }

private:
    // A formula cell counts by the result the file keeps for it.
    void set_position(ss::row_t row, ss::col_t col) override {
        formulaRow_ = row;
        formulaCol_ = col;
        formulaResult_.clear();
    }
    void set_formula(ss::formula_grammar_t, std::string_view) override {}
    void set_shared_formula_index(std::size_t) override {}
    void set_result_string(std::string_view value) override { formulaResult_ = value; }
    void set_result_value(double value) override { formulaResult_ = NumberText(value); }
    void set_result_bool(bool value) override { formulaResult_ = value ? "da" : "ne"; }
    void set_result_empty() override { formulaResult_.clear(); }
    void commit() override { Put(formulaRow_, formulaCol_, formulaResult_); }

    void Put(ss::row_t row, ss::col_t col, std::string_view value) {
        if (grid_ == nullptr) {
            return;
        }
        if (row < 0 || col < 0 || row >= kMaxRows || col >= kMaxColumns) {
            throw WorkbookError("Radna knjiga ima ćeliju izvan lista.");
        }
        const auto r = static_cast<std::size_t>(row);
        const auto c = static_cast<std::size_t>(col);
        if (value.empty() && (r >= grid_->size() || c >= (*grid_)[r].size())) {
            return;  // an empty cell past the filled ones adds nothing
        }
        if (r >= grid_->size()) {
            grid_->resize(r + 1);
        }
        auto& cells = (*grid_)[r];
        if (c >= cells.size()) {
            cells.resize(c + 1);
        }
        cells[c] = value;
    }

    const SharedStrings& strings_;
    Grid* grid_;
    ss::row_t formulaRow_ = 0;
    ss::col_t formulaCol_ = 0;
    std::string formulaResult_;
};

// Cell addresses in A1 form ("B7", "$B$7", "List1!B7"; ranges "A1:H9") as the xlsx reader asks
// for them: zero-based row and column on sheet 0.
class A1Resolver : public ss::iface::import_reference_resolver {
public:
    ss::src_address_t resolve_address(std::string_view address) override {
        if (const auto bang = address.rfind('!'); bang != std::string_view::npos) {
            address.remove_prefix(bang + 1);
        }
        long column = 0;
        long row = 0;
        std::size_t i = 0;
        const auto skipDollar = [&] {
            if (i < address.size() && address[i] == '$') {
                ++i;
            }
        };
        skipDollar();
        for (; i < address.size() && address[i] >= 'A' && address[i] <= 'Z'; ++i) {
            column = column * 26 + (address[i] - 'A' + 1);
            if (column > kMaxColumns) {
                throw WorkbookError("Radna knjiga ima ćeliju izvan lista.");
            }
        }
        skipDollar();
        for (; i < address.size() && address[i] >= '0' && address[i] <= '9'; ++i) {
            row = row * 10 + (address[i] - '0');
            if (row > kMaxRows) {
                throw WorkbookError("Radna knjiga ima ćeliju izvan lista.");
            }
        }
        if (i != address.size() || column == 0 || row == 0) {
            throw WorkbookError("Radna knjiga ima neispravnu adresu ćelije.");
        }
        return {0, static_cast<ss::row_t>(row - 1), static_cast<ss::col_t>(column - 1)};
    }
    ss::src_range_t resolve_range(std::string_view range) override {
        const std::size_t colon = range.find(':');
        if (colon == std::string_view::npos) {
            const ss::src_address_t cell = resolve_address(range);
            return {cell, cell};
        }
        return {resolve_address(range.substr(0, colon)), resolve_address(range.substr(colon + 1))};
    }
};

// Keeps the cells of the first sheet only; every later sheet is read into nothing.
class FirstSheetFactory : public ss::iface::import_factory {
public:
    explicit FirstSheetFactory(Grid& grid) : grid_(grid) {}

    ss::iface::import_shared_strings* get_shared_strings() override { return &strings_; }
    ss::iface::import_reference_resolver* get_reference_resolver(
        ss::formula_ref_context_t) override {
        return &resolver_;
    }
    ss::iface::import_sheet* append_sheet(ss::sheet_t index, std::string_view name) override {
        sheets_.emplace_back(strings_, index == 0 && sheets_.empty() ? &grid_ : nullptr);
        names_.emplace_back(name);
        return &sheets_.back();
    }
    ss::iface::import_sheet* get_sheet(std::string_view name) override {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (names_[i] == name) {
                return &sheets_[i];
            }
        }
        return nullptr;
    }
    ss::iface::import_sheet* get_sheet(ss::sheet_t index) override {
        return index >= 0 && static_cast<std::size_t>(index) < sheets_.size()
                   ? &sheets_[static_cast<std::size_t>(index)]
                   : nullptr;
    }
    void finalize() override {}

private:
    Grid& grid_;
    SharedStrings strings_;
    A1Resolver resolver_;
    std::deque<Sheet> sheets_;  // stable addresses while sheets are added
    std::vector<std::string> names_;
};

}  // namespace

WorkbookGrid ParseWorkbook(std::string_view bytes) {
    const auto* blob = reinterpret_cast<const unsigned char*>(bytes.data());
    Grid grid;
    FirstSheetFactory factory(grid);
    try {
        if (orcus::orcus_xlsx::detect(blob, bytes.size())) {
            orcus::orcus_xlsx(&factory).read_stream(bytes);
        } else if (orcus::orcus_ods::detect(blob, bytes.size())) {
            orcus::orcus_ods(&factory).read_stream(bytes);
        } else {
            throw WorkbookError(std::string(kNotWorkbookText));
        }
    } catch (const WorkbookError&) {
        throw;
    } catch (const std::exception&) {
        // The library's own message is English and may quote the file's bytes.
        throw WorkbookError(std::string(kNotWorkbookText));
    }
    return grid;
}

}  // namespace project
