/*
 * Packs a member's full result into the small CompactResult a large table keeps, and rebuilds just
 * enough of a result from it to word one of the window's result cells. Compact copies the ok flag,
 * the record's numbers, the governing class as an index and the edition covers. It moves the
 * rarely needed texts into a shared Texts block, which stays null when every one of them is empty.
 * The accessors fall back to one static empty string. WindowResultCell refills a MemberResult from
 * the kept fields, so ResultFieldCell words the cell as it would for the whole result.
 */
#include "project/compact_result.h"

#include "calc/governing.h"

namespace project {
namespace {

// The string Column() and Message() return by reference when texts is null, so the reference
// outlives the call.
const std::string kNone;

// The texts the compact result keeps apart, or null when all of them are empty.
std::shared_ptr<const CompactResult::Texts> TextsOf(const MemberResult& r, bool governingListed) {
    // A failed member keeps its column and message. A calculated one keeps its governing text only
    // when its index does not carry it. Edition errors are kept in either case.
    CompactResult::Texts texts;
    if (!r.ok) {
        texts.column = r.column;
        texts.message = r.message;
    } else if (!governingListed) {
        texts.governing = r.governing;
    }
    if (r.izdanja) {
        texts.error2004 = r.izdanja->error2004;
        texts.error2023 = r.izdanja->error2023;
    }
    // Returning null rather than an all-empty block means a member with no texts carries only a
    // null pointer, and the accessors give kNone.
    if (texts.column.empty() && texts.message.empty() && texts.error2004.empty() &&
        texts.error2023.empty() && texts.governing.empty()) {
        return nullptr;
    }
    return std::make_shared<const CompactResult::Texts>(std::move(texts));
}

}  // namespace

const std::string& CompactResult::Column() const {
    return texts ? texts->column : kNone;
}

const std::string& CompactResult::Message() const {
    return texts ? texts->message : kNone;
}

std::optional<EditionCovers> CompactResult::Izdanja() const {
    if (!compared) {
        return std::nullopt;
    }
    EditionCovers covers;
    // Each c_nom is set only under its has-flag, because Compact stores 0 for an edition that has
    // no value. An absent value is therefore never read back as 0 mm.
    if (has2004) {
        covers.cnom2004 = cnom2004;
    }
    if (has2023) {
        covers.cnom2023 = cnom2023;
    }
    if (texts) {
        covers.error2004 = texts->error2004;
        covers.error2023 = texts->error2023;
    }
    return covers;
}

void CompactResult::ForgetComparison() {
    compared = has2004 = has2023 = false;
    cnom2004 = cnom2023 = 0;
    // The shared block is const, so it is copied, its edition errors are cleared, and it drops to
    // null when nothing else remains. This keeps the null-when-empty rule TextsOf follows.
    if (texts && (!texts->error2004.empty() || !texts->error2023.empty())) {
        Texts kept = *texts;
        kept.error2004.clear();
        kept.error2023.clear();
        texts = kept.column.empty() && kept.message.empty() && kept.governing.empty()
                    ? nullptr
                    : std::make_shared<const Texts>(std::move(kept));
    }
}

CompactResult Compact(const MemberResult& r) {
    CompactResult c;
    c.ok = r.ok;
    // A failed member stores -1. For a calculated one, a negative index with a non-empty governing
    // text makes TextsOf keep the text itself.
    const int governing = r.ok ? calc::ClassCodeIndex(r.governing) : -1;
    c.governing = static_cast<std::int8_t>(governing);
    if (r.ok) {
        const TRezultatProracuna& rec = r.record;
        c.razredKonstrukcije = static_cast<std::int8_t>(rec.RazredKonstrukcije);
        c.cminDur = rec.CminDur;
        c.cminB = rec.CminB;
        c.cmin = rec.Cmin;
        c.cnom = rec.Cnom;
        c.promjerSpone = rec.PromjerSpone;
        c.cnomSpone = rec.CnomSpone;
        c.potrebniRazredBetona = rec.PotrebniRazredBetona;
    }
    if (r.izdanja) {
        c.compared = true;
        c.has2004 = r.izdanja->cnom2004.has_value();
        c.has2023 = r.izdanja->cnom2023.has_value();
        // Paired with has2004 and has2023, which tell a real value from this 0.
        c.cnom2004 = r.izdanja->cnom2004.value_or(0);
        c.cnom2023 = r.izdanja->cnom2023.value_or(0);
    }
    // The text is dropped when the index already names the class, or when there is no text to
    // keep.
    c.texts = TextsOf(r, governing >= 0 || r.governing.empty());
    return c;
}

ResultCell WindowResultCell(const ResultField& column, const CompactResult& c) {
    // A result carrying just the fields the window's columns read, worded by the one list of
    // fields as the results table words them.
    MemberResult shown;
    shown.ok = c.ok;
    // The class code is taken from the list by index, else the text kept in the block, else an
    // empty string.
    shown.governing = c.governing >= 0 ? std::string(calc::ClassCodeAt(c.governing))
                      : c.texts        ? c.texts->governing
                                       : std::string();
    // Only the record fields the compact result kept are filled; the record's other fields keep
    // their defaults.
    TRezultatProracuna& rec = shown.record;
    rec.RazredKonstrukcije = c.razredKonstrukcije;
    rec.CminDur = c.cminDur;
    rec.CminB = c.cminB;
    rec.Cmin = c.cmin;
    rec.Cnom = c.cnom;
    rec.PromjerSpone = c.promjerSpone;
    rec.CnomSpone = c.cnomSpone;
    rec.PotrebniRazredBetona = c.potrebniRazredBetona;
    return ResultFieldCell(column, shown);
}

}  // namespace project
