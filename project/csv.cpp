/*
 * Reads and writes CSV text. RecordReader::Next resumes at at_ in the viewed text and builds one
 * record. It appends whole quoted stretches and runs of plain bytes at a time, and leaves at_ just
 * past the record's line break. ReadRecords repeats Next to the end. AppendField quotes a field
 * only when it must, and FormatField wraps it into a string. DecimalComma and IsValidUtf8 are
 * standalone checks on cell text.
 */
#include "project/csv.h"

namespace project::csv {

bool RecordReader::Next(std::vector<std::string>& record) {
    record.clear();
    const std::size_t size = text_.size();
    // After "a\n" the break leaves at_ at the size, so a final break yields no extra record.
    if (at_ >= size) {
        return false;
    }
    std::string field;
    bool quoted = false;
    bool fieldStarted = false;  // the record has a field or separator so far
    const auto endField = [&] {
        record.push_back(std::move(field));
        field.clear();
    };
    while (at_ < size) {
        const char c = text_[at_];
        // The stretch up to the next quote is taken in one step; with no further quote, the rest
        // of the text joins the field.
        if (quoted) {
            // Up to the next quote at once: a doubled one is a quote, a single one ends it.
            const std::size_t quote = text_.find('"', at_);
            if (quote == std::string_view::npos) {
                field.append(text_.substr(at_));
                at_ = size;
                break;
            }
            field.append(text_.substr(at_, quote - at_));
            // A doubled quote adds one quote and stays quoted. A single quote ends quoting, but
            // the field goes on, so "ab"c reads as abc.
            if (quote + 1 < size && text_[quote + 1] == '"') {
                field += '"';
                at_ = quote + 2;
            } else {
                quoted = false;
                at_ = quote + 1;
            }
            continue;
        }
        // A quote opens quoting only at a field's start. Inside a plain field it falls into the
        // plain-run branch and is kept, so a"b reads as a"b.
        if (c == '"' && field.empty()) {
            quoted = true;
            fieldStarted = true;
            ++at_;
        } else if (c == separator_) {
            endField();
            fieldStarted = true;
            ++at_;
        } else if (c == '\r' || c == '\n') {
            // CR LF is consumed as one break; a lone CR or LF counts as one.
            at_ += c == '\r' && at_ + 1 < size && text_[at_ + 1] == '\n' ? 2u : 1u;
            // An empty line therefore gives a record with one empty field.
            endField();
            return true;
        } else {
            // A run of plain bytes at once.
            std::size_t end = at_ + 1;
            while (end < size && text_[end] != separator_ && text_[end] != '\r' &&
                   text_[end] != '\n' && text_[end] != '"') {
                ++end;
            }
            field.append(text_.substr(at_, end - at_));
            fieldStarted = true;
            at_ = end;
        }
    }
    // The text ends without a line break: the last record, when it holds anything.
    if (fieldStarted || !field.empty() || !record.empty()) {
        endField();
        return true;
    }
    return false;
}

std::vector<std::vector<std::string>> ReadRecords(std::string_view text, char separator) {
    std::vector<std::vector<std::string>> records;
    RecordReader reader(text, separator);
    // The same vector is reused: Next clears it after each move.
    for (std::vector<std::string> record; reader.Next(record);) {
        records.push_back(std::move(record));
    }
    return records;
}

std::string FormatField(std::string_view field, char separator) {
    std::string out;
    AppendField(out, field, separator);
    return out;
}

void AppendField(std::string& out, std::string_view field, char separator) {
    // The array has no terminator, so sizeof gives exactly these four characters.
    const char special[] = {separator, '"', '\r', '\n'};
    const bool needsQuotes =
        field.find_first_of(std::string_view(special, sizeof special)) != std::string_view::npos ||
        (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!needsQuotes) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

// "15.7" gives "15,7" and "-0.5" gives "-0,5". "1.2.3" is unchanged because the part after the
// first point is not all digits. ".5", "-.5" and "15" are also unchanged.
std::string DecimalComma(std::string_view cell) {
    const std::size_t point = cell.find('.');
    const std::string_view whole = cell.substr(0, point);
    const auto digits = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (point == std::string_view::npos ||
        !digits(whole.substr(!whole.empty() && whole.front() == '-' ? 1 : 0)) ||
        !digits(cell.substr(point + 1))) {
        return std::string(cell);
    }
    std::string comma(cell);
    comma[point] = ',';
    return comma;
}

bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        std::size_t len = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        }
        // Continuation bytes 80..BF, C0, C1 and F5..FF are rejected as lead bytes. C0 and C1 could
        // only begin overlong forms, and F5 and above exceed U+10FFFF.
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
            cp = b & 0x1Fu;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            cp = b & 0x0Fu;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            cp = b & 0x07u;
        } else {
            return false;
        }
        // A sequence cut off by the end of the bytes is malformed.
        if (i + len > bytes.size()) {
            return false;
        }
        for (std::size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // E0 80 80 decodes to 0, below 0x800, so it is rejected as overlong. F4 90 80 80 exceeds
        // 0x10FFFF, and ED A0 80 falls among the surrogates.
        const char32_t minimum = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += len;
    }
    return true;
}

}  // namespace project::csv
