/*
 * Turns a number and an .xlsx number format code into the text a spreadsheet shows, but only when
 * that text carries more than the number. Tokenise splits the code into ';'-separated sections of
 * typed tokens. ShownNumberText asks ShowsMore whether any section says more than digits, picks
 * the section for the value's sign, and hands it to ShowDate for dates and times or to ShowNumber
 * otherwise. GeneralNumberText is both the caller's fallback and the text of a General token, and
 * BuiltInNumberFormat gives the codes styles refer to by id.
 */
#include "project/number_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace project {
namespace {

enum class Kind {
    Literal,   // text shown as it stands
    Digit,     // 0, # or ?
    Point,     // the decimal point
    Comma,     // thousands separator (between digits) or a scale by 1000 (after them)
    Percent,   // shown as "%", the value taken 100 times
    Exponent,  // E+ / E-: scientific notation
    General,   // the number as a general cell shows it
    Date,      // a run of y, m, d, h or s
    Elapsed,   // [h], [mm], [ss]: time counted past days and hours
    AmPm,      // AM/PM or A/P
    Text,      // @: the cell's text (nothing for a number)
};

// `text` holds the literal for Literal, the placeholder for Digit, the lower-cased run for Date
// and Elapsed ("yyyy", "hh") and the code's own spelling for AmPm; ShowDate and IsMinutes read its
// first letter and its length.
struct Token {
    Kind kind;
    std::string text;
    bool tells = false;  // a literal that says something (a currency, a unit), not a blank
};

using Section = std::vector<Token>;

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (Lower(text[i]) != Lower(prefix[i])) {
            return false;
        }
    }
    return true;
}

// The length of the UTF-8 letter starting at text[at] (1 for a broken byte).
std::size_t LetterLength(std::string_view text, std::size_t at) {
    const auto c = static_cast<unsigned char>(text[at]);
    // The lead byte alone sets the length (0xC3 gives 2, 0xE2 gives 3, a continuation byte 1), cut
    // at the text's end so a truncated letter never reads past it.
    const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return std::min(length, text.size() - at);
}

bool Tells(std::string_view literal) {
    // A literal tells when it has any character other than a blank, signs, brackets, slash, colon,
    // point or comma: "kn" tells, " " or "(" does not.
    return literal.find_first_not_of(" -+()/:.,") != std::string_view::npos;
}

void AddLiteral(Section& section, std::string text) {
    const bool tells = Tells(text);
    section.push_back({Kind::Literal, std::move(text), tells});
}

// "[...]" of a format: a currency "[$€-41A]" is shown, elapsed time counted, anything else (a
// colour, a condition, a locale) passed over.
void AddBracket(Section& section, std::string_view inside) {
    if (!inside.empty() && inside.front() == '$') {
        // The symbol runs from after '$' to the first '-'; with no '-', find gives npos and npos -
        // 1 still reaches past the end, so "[$USD]" gives USD, while "[$-41A]" gives an empty
        // symbol and adds nothing.
        const std::string_view symbol = inside.substr(1, inside.find('-') - 1);
        if (!symbol.empty()) {
            AddLiteral(section, std::string(symbol));
        }
        return;
    }
    std::string lower;
    for (const char c : inside) {
        lower += Lower(c);
    }
    // Only a run of one letter out of h, m and s, such as "[hh]" or "[mm]", becomes Elapsed;
    // "[Red]" or "[>100]" add nothing.
    if (!lower.empty() && lower.find_first_not_of(lower.front()) == std::string::npos &&
        (lower.front() == 'h' || lower.front() == 'm' || lower.front() == 's')) {
        section.push_back({Kind::Elapsed, lower});
    }
}

// The format split into its sections (positive; negative; zero; text), each into tokens.
std::vector<Section> Tokenise(std::string_view code) {
    // Starting with one section means a code without ';' yields exactly one; a trailing ';' leaves
    // an empty section, which ShownNumberText treats as absent.
    std::vector<Section> sections(1);
    std::size_t at = 0;
    while (at < code.size()) {
        Section& section = sections.back();
        const char c = code[at];
        const char lower = Lower(c);
        if (c == ';') {
            sections.emplace_back();
            ++at;
        } else if (c == '"') {
            const std::size_t close = code.find('"', at + 1);
            const std::size_t end = close == std::string_view::npos ? code.size() : close;
            AddLiteral(section, std::string(code.substr(at + 1, end - at - 1)));
            at = end + 1;
        } else if (c == '\\' && at + 1 < code.size()) {
            const std::size_t length = LetterLength(code, at + 1);
            AddLiteral(section, std::string(code.substr(at + 1, length)));
            at += 1 + length;
        } else if ((c == '_' || c == '*') && at + 1 < code.size()) {
            // '*' repeats the next letter to fill the cell's width, which has no meaning here, so
            // it and its letter are dropped.
            if (c == '_') {
                AddLiteral(section, " ");  // a blank as wide as the next letter
            }
            at += 1 + LetterLength(code, at + 1);
        } else if (c == '[') {
            const std::size_t close = code.find(']', at);
            const std::size_t end = close == std::string_view::npos ? code.size() : close;
            AddBracket(section, code.substr(at + 1, end - at - 1));
            at = end + 1;
        } else if (StartsWithNoCase(code.substr(at), "general")) {
            section.push_back({Kind::General, {}});
            at += 7;
        } else if (StartsWithNoCase(code.substr(at), "am/pm") ||
                   StartsWithNoCase(code.substr(at), "a/p")) {
            // The second letter tells the spellings apart: "AM/PM" has 'm' there and takes 5
            // bytes, "A/P" has '/' and takes 3, and ShowDate later reads that length.
            const std::size_t length = Lower(code[at + 1]) == 'm' ? 5 : 3;
            section.push_back({Kind::AmPm, std::string(code.substr(at, length))});
            at += length;
        } else if (lower == 'e' && at + 1 < code.size() &&
                   (code[at + 1] == '+' || code[at + 1] == '-')) {
            section.push_back({Kind::Exponent, {}});
            at += 2;
        } else if (lower == 'y' || lower == 'm' || lower == 'd' || lower == 'h' || lower == 's') {
            std::size_t end = at;
            // A run of one letter in any case becomes one token, so "MMM" and "mmm" both give
            // "mmm"; whether an m run means month or minutes is left to IsMinutes.
            while (end < code.size() && Lower(code[end]) == lower) {
                ++end;
            }
            section.push_back({Kind::Date, std::string(end - at, lower)});
            at = end;
        } else if (c == '0' || c == '#' || c == '?') {
            section.push_back({Kind::Digit, std::string(1, c)});
            ++at;
        } else if (c == '.') {
            section.push_back({Kind::Point, "."});
            ++at;
        } else if (c == ',') {
            section.push_back({Kind::Comma, ","});
            ++at;
        } else if (c == '%') {
            section.push_back({Kind::Percent, "%"});
            ++at;
        } else if (c == '@') {
            section.push_back({Kind::Text, {}});
            ++at;
        } else {
            const std::size_t length = LetterLength(code, at);
            AddLiteral(section, std::string(code.substr(at, length)));
            at += length;
        }
    }
    return sections;
}

bool Has(const Section& section, Kind kind) {
    for (const Token& token : section) {
        if (token.kind == kind) {
            return true;
        }
    }
    return false;
}

bool IsDateSection(const Section& section) {
    return Has(section, Kind::Date) || Has(section, Kind::Elapsed) || Has(section, Kind::AmPm);
}

// Whether a section shows more than a number: a date or time, a percentage, a currency or text.
bool ShowsMore(const Section& section) {
    if (IsDateSection(section) || Has(section, Kind::Percent)) {
        return true;
    }
    for (const Token& token : section) {
        if (token.kind == Kind::Literal && token.tells) {
            return true;
        }
    }
    return false;
}

std::string TwoDigits(long long value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", value);
    return buffer;
}

// Year, month and day of a day counted from 1970-01-01 (the proleptic Gregorian calendar).
struct CivilDate {
    long long year;
    int month;
    int day;
};

CivilDate FromDays(long long days) {
    // The count is shifted to start at 0000-03-01 and split into 400-year eras of 146097 days, so
    // the leap day falls last in each year; negative days round the era down. Days 0 gives era 1,
    // dayOfEra 573371, yearOfEra 1569, dayOfYear 306, shifted 10, then day 1, month 1, year 1970.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shifted = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    const int month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};
constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

// Whether the "m" run at `index` counts minutes: right after an hour or right before seconds.
bool IsMinutes(const Section& section, std::size_t index) {
    // The nearest date token before the run makes it minutes if it is an hour, and any other one
    // stops the search; otherwise the next one after it decides by being seconds. "h:mm" and
    // "mm:ss" give minutes, "dd.mm.yyyy" gives a month.
    for (std::size_t i = index; i-- > 0;) {
        const Token& token = section[i];
        if (token.kind == Kind::Date || token.kind == Kind::Elapsed) {
            if (token.text.front() == 'h') {
                return true;
            }
            break;
        }
    }
    for (std::size_t i = index + 1; i < section.size(); ++i) {
        const Token& token = section[i];
        if (token.kind == Kind::Date || token.kind == Kind::Elapsed) {
            return token.text.front() == 's';
        }
    }
    return false;
}

std::optional<std::string> ShowDate(double value, const Section& section, bool date1904) {
    // In 1904 mode, value 0 becomes serial 1462 and later 1462 - 25569 = -24107 days from 1970,
    // which is 1904-01-01.
    const double serial = value + (date1904 ? 1462.0 : 0.0);
    if (!(serial >= 0.0) || serial > 2958465.0) {  // beyond 9999-12-31: not a date
        return std::nullopt;
    }
    // Rounding to whole seconds first makes 0.9999999 day show as the next day at 00:00:00, not
    // 23:59:59; value 1.5 gives 129600 s, so serialDays 1 and seconds 43200 (12:00).
    const auto totalSeconds = static_cast<long long>(std::llround(serial * 86400.0));
    const long long serialDays = totalSeconds / 86400;
    const long long seconds = totalSeconds % 86400;
    // Excel's 1900 calendar counts a 29 February 1900 that never was (serial 60).
    CivilDate date{1900, 2, 29};
    if (serialDays != 60 || date1904) {
        const long long fromEpoch =
            serialDays < 60 && !date1904 ? serialDays - 25568 : serialDays - 25569;
        date = FromDays(fromEpoch);
    }
    const long long weekday = ((serialDays - 25569) % 7 + 7 + 4) % 7;
    const long long hour = seconds / 3600;
    const bool twelve = Has(section, Kind::AmPm);
    std::string out;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const Token& token = section[i];
        const std::size_t n = token.text.size();
        switch (token.kind) {
            case Kind::Date:
                switch (token.text.front()) {
                    case 'y':
                        out += n <= 2 ? TwoDigits(date.year % 100) : std::to_string(date.year);
                        break;
                    case 'm':
                        if (n <= 2 && IsMinutes(section, i)) {
                            const long long minute = seconds / 60 % 60;
                            out += n == 1 ? std::to_string(minute) : TwoDigits(minute);
                        } else if (n <= 2) {
                            out += n == 1 ? std::to_string(date.month) : TwoDigits(date.month);
                        } else {
                            const std::string_view name =
                                kMonths[static_cast<std::size_t>(date.month - 1)];
                            // Three m's give "Jan", four give "January", five or more give "J".
                            out.append(name.substr(0, n == 3 ? 3 : n == 4 ? name.size() : 1));
                        }
                        break;
                    case 'd':
                        if (n <= 2) {
                            out += n == 1 ? std::to_string(date.day) : TwoDigits(date.day);
                        } else {
                            const std::string_view name =
                                kWeekdays[static_cast<std::size_t>(weekday)];
                            out.append(name.substr(0, n == 3 ? 3 : name.size()));
                        }
                        break;
                    case 'h': {
                        // With AM/PM in the section, hours run from 1 to 12: hour 0 shows 12, hour
                        // 13 shows 1.
                        const long long shown = twelve ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
                        out += n == 1 ? std::to_string(shown) : TwoDigits(shown);
                        break;
                    }
                    default: {  // 's'
                        const long long second = seconds % 60;
                        out += n == 1 ? std::to_string(second) : TwoDigits(second);
                        break;
                    }
                }
                break;
            case Kind::Elapsed: {
                // Elapsed time counts the whole serial, days included: value 1.25 is 108000 s, so
                // [h] gives 30 and [mm] gives 1800.
                const long long total = serialDays * 86400 + seconds;
                const long long shown = token.text.front() == 'h'   ? total / 3600
                                        : token.text.front() == 'm' ? total / 60
                                                                    : total;
                out += token.text.size() == 1 ? std::to_string(shown) : TwoDigits(shown);
                break;
            }
            case Kind::AmPm:
                out += token.text.size() == 5 ? (hour < 12 ? "AM" : "PM") : (hour < 12 ? "A" : "P");
                break;
            case Kind::Literal:
            case Kind::Point:
            case Kind::Comma:
            case Kind::Percent:
                out += token.text;
                break;
            case Kind::Digit:
                // A '0' placeholder, as in "mmss.0", keeps a literal 0 in its place, while '#' and
                // '?' add nothing.
                out += token.text == "0" ? "0" : "";  // fractions of a second: not kept
                break;
            default:
                break;
        }
    }
    return out;
}

// Digits of the whole part with "," every three places.
std::string Grouped(std::string_view digits) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that has a multiple of three digits after it: "1234567"
        // gives 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return out;
}

std::optional<std::string> ShowNumber(double value, const Section& section, bool sign) {
    if (Has(section, Kind::Exponent)) {
        return std::nullopt;
    }
    int wholeZeros = 0;
    int decimals = 0;
    int decimalZeros = 0;
    bool grouped = false;
    bool afterPoint = false;
    int lastDigit = -1;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const Token& token = section[i];
        if (token.kind == Kind::Percent) {
            value *= 100.0;
        } else if (token.kind == Kind::Point) {
            afterPoint = true;
        } else if (token.kind == Kind::Digit) {
            lastDigit = static_cast<int>(i);
            if (afterPoint) {
                ++decimals;
                decimalZeros += token.text == "0" ? 1 : 0;
            } else {
                wholeZeros += token.text == "0" ? 1 : 0;
            }
        } else if (token.kind == Kind::Comma && !afterPoint && lastDigit >= 0 &&
                   i + 1 < section.size() && section[i + 1].kind == Kind::Digit) {
            // Grouping needs a comma before the point with a digit on each side, as in "#,##0".
            grouped = true;
        }
    }
    // Commas right after the last digit scale the number by 1000 each.
    for (std::size_t i = static_cast<std::size_t>(lastDigit + 1);
         lastDigit >= 0 && i < section.size() && section[i].kind == Kind::Comma; ++i) {
        // With "0.0,," the two trailing commas divide by 1000 twice, so 2500000 shows as 2.5.
        value /= 1000.0;
    }
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
    std::string number = buffer;
    const std::size_t point = number.find('.');
    std::string whole = number.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : number.substr(point + 1);
    // Optional places are trimmed back to the count of '0' placeholders: under "0.0#", 1.5 prints
    // as "1.50" and shows as 1.5, while 1.25 stays 1.25.
    while (static_cast<int>(fraction.size()) > decimalZeros && fraction.back() == '0') {
        fraction.pop_back();
    }
    // A whole part with no '0' placeholder drops a lone zero: "#.00" shows 0.5 as .50.
    if (whole == "0" && wholeZeros == 0) {
        whole.clear();
    }
    // A section without digits counts as nonzero; otherwise the minus appears only when a shown
    // digit is nonzero, so -0.001 under "0.00" gives 0.00.
    const bool shownNonZero = lastDigit < 0 || whole.find_first_not_of('0') != std::string::npos ||
                              fraction.find_first_not_of('0') != std::string::npos;
    const bool negative = sign && value < 0 && shownNonZero;
    std::string shown = grouped ? Grouped(whole) : whole;
    if (!fraction.empty()) {
        shown += "." + fraction;
    }
    // The minus goes before everything, literals included, so a leading currency literal shows -5
    // as -€5.
    std::string out = negative ? "-" : "";
    bool numberWritten = false;
    for (const Token& token : section) {
        switch (token.kind) {
            case Kind::Digit:
            case Kind::Point:
                // The whole number is written at the first digit or point, and later placeholders
                // add nothing, so a literal between placeholders ends up after the number.
                if (!numberWritten) {
                    out += shown;
                    numberWritten = true;
                }
                break;
            case Kind::General:
                out += GeneralNumberText(std::fabs(value));
                break;
            case Kind::Literal:
            case Kind::Percent:
                out += token.text;
                break;
            default:
                break;
        }
    }
    return out;
}

}  // namespace

std::string GeneralNumberText(double value) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

std::string_view BuiltInNumberFormat(int id) {
    switch (id) {
        case 0:
            return "General";
        case 1:
            return "0";
        case 2:
            return "0.00";
        case 3:
            return "#,##0";
        case 4:
            return "#,##0.00";
        case 9:
            return "0%";
        case 10:
            return "0.00%";
        case 11:
            return "0.00E+00";
        case 12:
            return "# ?/?";  // fractions: shown as plain numbers
        case 13:
            return "# ?\?/?\?";
        case 14:
            return "dd.mm.yyyy";
        case 15:
            return "d-mmm-yy";
        case 16:
            return "d-mmm";
        case 17:
            return "mmm-yy";
        case 18:
            return "h:mm AM/PM";
        case 19:
            return "h:mm:ss AM/PM";
        case 20:
            return "h:mm";
        case 21:
            return "h:mm:ss";
        case 22:
            return "dd.mm.yyyy h:mm";
        case 37:
            // None of the characters in ids 37 to 40 tell, so ShownNumberText gives nullopt for
            // them and the caller shows the general text.
            return "#,##0 ;(#,##0)";
        case 38:
            return "#,##0 ;[Red](#,##0)";
        case 39:
            return "#,##0.00;(#,##0.00)";
        case 40:
            return "#,##0.00;[Red](#,##0.00)";
        case 45:
            return "mm:ss";
        case 46:
            return "[h]:mm:ss";
        case 47:
            return "mmss.0";
        case 48:
            return "##0.0E+0";
        case 49:
            return "@";
        default:
            return {};
    }
}

std::optional<std::string> ShownNumberText(double value, std::string_view code, bool date1904) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const std::vector<Section> sections = Tokenise(code);
    bool more = false;
    for (const Section& section : sections) {
        // One telling section makes the whole code count, so a negative or zero section with a
        // unit still applies to values of that sign.
        more = more || ShowsMore(section);
    }
    if (!more) {
        return std::nullopt;
    }
    // Positive; negative (shown without its sign); zero. One section serves every number.
    std::size_t chosen = 0;
    // An empty section, as in "0;;0", counts as absent and the value falls back to section 0; a
    // zero under only two sections also uses section 0.
    if (value < 0 && sections.size() >= 2 && !sections[1].empty()) {
        chosen = 1;
    } else if (value == 0 && sections.size() >= 3 && !sections[2].empty()) {
        chosen = 2;
    }
    const Section& section = sections[chosen];
    // The signed value goes to the date path, so in the 1900 calendar a negative value falls below
    // serial 0 and gives nullopt.
    if (IsDateSection(section)) {
        return ShowDate(value, section, date1904);
    }
    if (chosen == 0 && !ShowsMore(section)) {
        return std::nullopt;  // a positive number plain, its negative section in brackets
    }
    // Only section 0 writes a minus; a negative section shows the magnitude with its own signs or
    // brackets.
    return ShowNumber(value, section, chosen == 0);
}

}  // namespace project
