#pragma once

// A base for automation servers: members are registered by name with a handler, and the
// lookup and the dispatch by identifier are done here. Plain C++.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "automation/automation.h"

namespace automation {

class DispatchObject : public Dispatch {
public:
    using Handler = std::function<Variant(InvokeKind, std::span<const Variant>)>;

    DispatchObject() = default;
    // Handlers hold the object they belong to, so an object is never copied.
    DispatchObject(const DispatchObject&) = delete;
    DispatchObject& operator=(const DispatchObject&) = delete;

    // Unknown name: AutomationError(UnknownName). Names are matched exactly.
    DispId GetIDsOfNames(std::string_view name) override;

    // An identifier that GetIDsOfNames did not give: AutomationError(UnknownName).
    Variant Invoke(DispId member, InvokeKind kind, std::span<const Variant> args) override;

protected:
    // Adds a member; its handler checks the kind of call and the arguments itself.
    void AddMember(std::string name, Handler handler);

private:
    struct Member {
        std::string name;
        Handler handler;
    };
    std::vector<Member> members_;
};

// Throws AutomationError(BadArguments) unless args.size() lies in [least, most].
void RequireArgumentCount(std::span<const Variant> args, std::size_t least, std::size_t most);

// Throws AutomationError(BadArguments) unless kind is one of the kinds a method accepts
// (Method or MethodOrPropertyGet).
void RequireMethodCall(InvokeKind kind);

}  // namespace automation
