#pragma once

// The members of a building repeat: a storey's walls, slabs and columns differ in their names,
// seldom in what is calculated. A calculator for one run (one parameter set) calculates each
// distinct set of cells once and gives the same outcome for its repeats.

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "calc/parameters.h"
#include "project/member.h"

namespace project {

class MemberCalculator {
public:
    // parameters: the run's set (null: the built-in set), as for CalculateMember.
    explicit MemberCalculator(std::shared_ptr<const calc::DesignParameters> parameters = nullptr)
        : parameters_(std::move(parameters)) {}

    // Exactly CalculateMember(member, parameters): the name is no input of the calculation but
    // for being empty, so a member whose other cells were calculated before gets that outcome.
    // A member with reader's notes (cell_notes.h) is always calculated. At most kRemembered
    // outcomes are kept; past that, new cells are calculated without being kept.
    const MemberResult& Calculate(const Member& member);

    static constexpr std::size_t kRemembered = 4096;

private:
    std::shared_ptr<const calc::DesignParameters> parameters_;
    std::unordered_map<std::string, MemberResult> remembered_;
    MemberResult last_;
};

// Empties the result's trace and class description (record.Postupak, record.Opis) and gives
// their memory back: what a list of many members' whole results keeps of each. A report of the
// member, which needs them, calculates it again (CalculateMember gives the same record with
// them).
void ForgetTrace(MemberResult& result);

}  // namespace project
