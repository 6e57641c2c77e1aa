#include "project/member_calculator.h"

#include "text/trim.h"

namespace project {
namespace {

// Every cell of a member but its name is in the key below: a column added to Member must join it
// (else two members differing only there would share an outcome).
static_assert(sizeof(Member) ==
                  21 * sizeof(std::string) + sizeof(CellNotes) + sizeof(std::vector<std::string>),
              "a new member column: add it to CalculationKey");

// The cells the calculation reads, each after its length, with whether the name is empty: equal
// keys give equal outcomes.
std::string CalculationKey(const Member& m) {
    std::string key(text::TrimControl(m.oznaka).empty() ? "0" : "1");
    for (const std::string* cell :
         {&m.razredi,    &m.promjer,  &m.odstupanje, &m.vijek100, &m.smanjenje,
          &m.prednapeto, &m.temelj,   &m.ploca,      &m.kontrola, &m.neravno,
          &m.snop,       &m.agregat,  &m.kabel,      &m.natega,   &m.dcDurGama,
          &m.dcDurSt,    &m.dcDurAdd, &m.spone,      &m.erc,      &m.vijek}) {
        key += std::to_string(cell->size());
        key += ':';
        key += *cell;
    }
    return key;
}

}  // namespace

const MemberResult& MemberCalculator::Calculate(const Member& member) {
    if (!member.notes.empty()) {
        last_ = CalculateMember(member, parameters_);
        return last_;
    }
    std::string key = CalculationKey(member);
    if (const auto found = remembered_.find(key); found != remembered_.end()) {
        return found->second;
    }
    if (remembered_.size() >= kRemembered) {
        last_ = CalculateMember(member, parameters_);
        return last_;
    }
    return remembered_.emplace(std::move(key), CalculateMember(member, parameters_)).first->second;
}

void ForgetTrace(MemberResult& result) {
    std::string().swap(result.record.Postupak);
    calc::Trace().swap(result.record.Koraci);
    std::string().swap(result.record.Opis);
}

}  // namespace project
