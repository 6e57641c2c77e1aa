/*
 * Parses a STEP parameter list into Value trees and reads typed data back out of them. Parser is a
 * recursive-descent reader with one cursor, at_. List reads parenthesised items, One dispatches on
 * each item's first byte and Number reads numerals. Every error throws ValueSyntaxError at the
 * cursor's offset. Values hold views into the parsed bytes, so those bytes must outlive them.
 * AsText, AsNumber and AsEnum first look through one typed wrapper via Inner.
 */
#include "ifc/step_value.h"

#include <charconv>

#include "ifc/step_lexer.h"
#include "ifc/step_string.h"

namespace ifc {
namespace {

bool IsNameLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

class Parser {
public:
    explicit Parser(std::string_view s) : s_(s) {}

    // Blanks and comments may follow the closing parenthesis; any other byte throws.
    std::vector<Value> WholeList() {
        std::vector<Value> items = List();
        Skip();
        if (at_ != s_.size()) {
            throw ValueSyntaxError(at_);
        }
        return items;
    }

private:
    void Skip() { at_ = SkipBlanks(s_, at_); }

    [[noreturn]] void Fail() const { throw ValueSyntaxError(at_); }

    std::vector<Value> List() {
        Skip();
        if (at_ >= s_.size() || s_[at_] != '(') {
            Fail();
        }
        ++at_;
        std::vector<Value> items;
        Skip();
        // Skip runs before every test, so blanks may surround items and commas. "()" gives no
        // items, while a trailing comma fails because One then meets ')'.
        if (at_ < s_.size() && s_[at_] == ')') {
            ++at_;
            return items;
        }
        while (true) {
            items.push_back(One());
            Skip();
            if (at_ >= s_.size()) {
                Fail();
            }
            if (s_[at_] == ')') {
                ++at_;
                return items;
            }
            if (s_[at_] != ',') {
                Fail();
            }
            ++at_;
        }
    }

    Value One() {
        Skip();
        if (at_ >= s_.size()) {
            Fail();
        }
        const std::size_t start = at_;
        Value v;
        const char c = s_[at_];
        if (c == '$' || c == '*') {
            v.kind = c == '$' ? Value::Kind::Null : Value::Kind::Derived;
            ++at_;
        } else if (c == '\'') {
            v.kind = Value::Kind::String;
            // EndOfString gives the position after the closing quote, so text drops one byte at
            // each end: 'ab' at 0 ends at 4, giving substr(1, 2). Escapes stay encoded until
            // AsText decodes them.
            const std::size_t end = EndOfString(s_, at_);
            if (end == std::string_view::npos) {
                Fail();
            }
            v.text = s_.substr(at_ + 1, end - at_ - 2);
            at_ = end;
        } else if (c == '"') {
            v.kind = Value::Kind::Binary;
            const std::size_t end = s_.find('"', at_ + 1);
            if (end == std::string_view::npos) {
                Fail();
            }
            v.text = s_.substr(at_ + 1, end - at_ - 1);
            at_ = end + 1;
        } else if (c == '.') {
            v.kind = Value::Kind::Enum;
            const std::size_t end = s_.find('.', at_ + 1);
            // Needs at least one byte between the dots, each a letter, digit, '_' or '-'.
            if (end == std::string_view::npos || end == at_ + 1) {
                Fail();
            }
            v.text = s_.substr(at_ + 1, end - at_ - 1);
            for (const char letter : v.text) {
                if (!IsNameLetter(letter)) {
                    Fail();
                }
            }
            at_ = end + 1;
        } else if (c == '#') {
            v.kind = Value::Kind::Ref;
            ++at_;
            // A value that does not fit in 64 bits, or a '#' with no digit, throws.
            const auto [end, ec] = std::from_chars(s_.data() + at_, s_.data() + s_.size(), v.ref);
            if (ec != std::errc() || end == s_.data() + at_) {
                Fail();
            }
            at_ = static_cast<std::size_t>(end - s_.data());
        } else if (c == '(') {
            v.kind = Value::Kind::List;
            v.items = List();
        } else if (IsDigit(c) || c == '-' || c == '+') {
            Number(v);
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '!') {
            v.kind = Value::Kind::Typed;
            ++at_;
            while (at_ < s_.size() && IsNameLetter(s_[at_])) {
                ++at_;
            }
            v.text = s_.substr(start, at_ - start);
            v.items = List();
        } else {
            Fail();
        }
        v.raw = s_.substr(start, at_ - start);
        return v;
    }

    void Number(Value& v) {
        const std::size_t start = at_;
        // Accepts an optional sign and at least one digit. A point makes the value Real even with
        // no digits after it ("3."), and an exponent is read only after a point and needs digits.
        // text keeps the sign.
        if (s_[at_] == '-' || s_[at_] == '+') {
            ++at_;
        }
        const std::size_t digits = at_;
        while (at_ < s_.size() && IsDigit(s_[at_])) {
            ++at_;
        }
        if (at_ == digits) {
            Fail();
        }
        v.kind = Value::Kind::Integer;
        if (at_ < s_.size() && s_[at_] == '.') {
            v.kind = Value::Kind::Real;
            ++at_;
            while (at_ < s_.size() && IsDigit(s_[at_])) {
                ++at_;
            }
            if (at_ < s_.size() && (s_[at_] == 'E' || s_[at_] == 'e')) {
                ++at_;
                if (at_ < s_.size() && (s_[at_] == '-' || s_[at_] == '+')) {
                    ++at_;
                }
                const std::size_t exponent = at_;
                while (at_ < s_.size() && IsDigit(s_[at_])) {
                    ++at_;
                }
                if (at_ == exponent) {
                    Fail();
                }
            }
        }
        v.text = s_.substr(start, at_ - start);
    }

    std::string_view s_;
    std::size_t at_ = 0;
};

const Value* Inner(const Value& v) {
    // Unwraps exactly one level, and only a typed value with a single item, as in IFCLABEL('x').
    if (v.kind == Value::Kind::Typed && v.items.size() == 1) {
        return &v.items.front();
    }
    return &v;
}

}  // namespace

std::vector<Value> ParseParameters(std::string_view list) {
    return Parser(list).WholeList();
}

std::optional<std::string> AsText(const Value& v) {
    const Value& inner = *Inner(v);
    if (inner.kind != Value::Kind::String) {
        return std::nullopt;
    }
    return DecodeStepString(inner.text);
}

std::optional<double> AsNumber(const Value& v) {
    const Value& inner = *Inner(v);
    if (inner.kind != Value::Kind::Integer && inner.kind != Value::Kind::Real) {
        return std::nullopt;
    }
    std::string_view digits = inner.text;
    // std::from_chars rejects a leading '+', so it is dropped here; a '-' stays and is parsed.
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
    }
    double number = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Text that from_chars cannot consume fully, or that is out of range, gives nothing.
    if (ec != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return number;
}

std::optional<std::string_view> AsEnum(const Value& v) {
    const Value& inner = *Inner(v);
    if (inner.kind != Value::Kind::Enum) {
        return std::nullopt;
    }
    return inner.text;
}

std::optional<std::uint64_t> AsRef(const Value& v) {
    // Unlike the text, number and enum readers, this does not look through a typed wrapper.
    if (v.kind != Value::Kind::Ref) {
        return std::nullopt;
    }
    return v.ref;
}

std::vector<std::uint64_t> AsRefs(const Value& v) {
    std::vector<std::uint64_t> refs;
    // Anything but a List gives an empty vector; items that are not references, such as $, are
    // skipped.
    if (v.kind == Value::Kind::List) {
        for (const Value& item : v.items) {
            if (item.kind == Value::Kind::Ref) {
                refs.push_back(item.ref);
            }
        }
    }
    return refs;
}

const Value* At(const std::vector<Value>& params, std::size_t index) {
    return index < params.size() ? &params[index] : nullptr;
}

}  // namespace ifc
